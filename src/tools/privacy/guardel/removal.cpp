#include "removal.h"

#include <algorithm>

#include "engines/backup/catalogue.h"
#include "engines/spyware/spyware_clean.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace guardel {

namespace {
constexpr std::wstring_view kSpywareType = L"29606";
}

Result<engines::CleanOptions> OpenRemoval(std::wstring_view backupsDir, bool backup) {
  engines::CleanOptions options{backup, platform::IncludeTrailingSlash(backupsDir), {}};
  if (!backup) return options;
  auto session = engines::OpenBackupSession(engines::Catalogue(options.backupsDir), kSpywareType);
  if (!session) return session.Error();
  options.session = std::move(*session);
  return options;
}

Status CloseRemoval(const engines::CleanOptions& options, const engines::CleanReport& report) {
  if (options.session.empty() || !report.backupName.empty()) return {};
  return engines::Catalogue(options.backupsDir).EraseSection(options.session);
}

bool StillThere(const foundation::SpywareData& item) {
  if (item.kind == foundation::IssueKind::kKey) return platform::KeyExists(item.root, item.key);
  const auto key = platform::RegKey::Open(item.root, item.key);
  return key && key->HasValue(item.valueName);
}

void KeepRemaining(std::vector<foundation::SpywareData>& items, const engines::CleanReport& report) {
  std::vector<bool> failed(items.size(), false);
  for (const engines::CleanFailure& failure : report.failed) {
    if (failure.index < failed.size()) failed[failure.index] = true;
  }
  std::vector<foundation::SpywareData> remaining;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i].checked || failed[i] || StillThere(items[i])) remaining.push_back(std::move(items[i]));
  }
  items = std::move(remaining);
}

}  // namespace guardel
