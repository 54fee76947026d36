#include "engines/startup/startup_clean.h"

#include "engines/backup/catalogue.h"
#include "engines/backup/texts.h"
#include "formats/zip.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace engines {

namespace {

std::wstring Describe(const foundation::StartupData& item) {
  if (item.kind == foundation::StartupKind::kFolder) return StartupFilePath(item);
  return platform::RootKeyToName(item.root) + L"\\" + std::wstring(platform::KeyPath(item.location)) + L" - " +
         item.name;
}

bool IsValid(const foundation::StartupData& item) {
  if (item.kind == foundation::StartupKind::kRegistry) return item.root && IsSafeRegistryKey(item.location);
  return IsFullItemPath(platform::ExcludeTrailingSlash(item.location)) && formats::zip::IsPlainName(item.fileName);
}

Status DisableValue(const foundation::StartupData& item) {
  auto live = platform::RegKey::Open(item.root, item.location, KEY_QUERY_VALUE | KEY_SET_VALUE);
  if (!live) return live.Error();
  const auto value = live->Read(item.name);
  if (!value) return value.Error();
  auto disabled = platform::RegKey::Create(item.root, DisabledLocation(item.location));
  if (!disabled) return disabled.Error();
  if (Status copied = disabled->Write(*value); !copied) return copied;
  return live->DeleteValue(item.name);
}

Status DisableFile(const foundation::StartupData& item) {
  const std::wstring from = StartupFilePath(item);
  if (const auto present = platform::Attributes(from); !present) return present.Error();
  const std::wstring folder = DisabledLocation(item.location);
  if (Status made = platform::CreateFolders(folder); !made) return made;
  if (!::SetFileAttributesW(platform::ExtendedPath(folder).c_str(), FILE_ATTRIBUTE_HIDDEN)) {
    return platform::LastError();
  }
  // The copy replaces an older one only once it is whole; the live file goes only after that.
  return platform::MovePath(from, platform::JoinPath(folder, item.fileName), true);
}

}  // namespace

std::wstring StartupFilePath(const foundation::StartupData& item) {
  return platform::IncludeTrailingSlash(item.location) + item.fileName;
}

std::wstring DisabledLocation(std::wstring_view location) {
  return platform::ExcludeTrailingSlash(location) + L"-Disabled";
}

CleanReport CleanStartupItems(std::span<const foundation::StartupData> items, const CleanOptions& options,
                              std::stop_token stop, platform::Progress& progress) {
  CleanReport report;
  std::vector<bool> allowed(items.size(), true);
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i].checked || IsValid(items[i])) continue;
    allowed[i] = false;
    report.failed.push_back({i, Describe(items[i]), error::InvalidName, false});
  }
  if (options.backup) {
    auto writer = OpenCleanBackup(options, BackupKind::kArchive, backup_key::kStartup);
    if (!writer) {
      report.backup = writer.Error();
      return report;
    }
    for (size_t i = 0; i < items.size(); ++i) {
      const foundation::StartupData& item = items[i];
      progress.Set(static_cast<int>((i + 1) * 100 / items.size()), L"Backuping " + item.name);
      if (!item.checked || !allowed[i]) continue;
      const Status saved = item.kind == foundation::StartupKind::kRegistry
                               ? writer->AddRegistryValue(item.root, item.location, item.name)
                               : writer->AddFile(StartupFilePath(item), i);
      if (saved || saved.NotFound()) continue;
      allowed[i] = false;
      report.failed.push_back({i, Describe(item), saved, true});
    }
    if (!CommitCleanBackup(*writer, report)) return report;
  }
  ChangeAllowedItems(
      items, allowed, stop, progress, report,
      [](const foundation::StartupData& item, std::wstring& status) {
        status = foundation::Text(text::Removing) + L" " + item.name;
        return item.kind == foundation::StartupKind::kRegistry ? DisableValue(item) : DisableFile(item);
      },
      Describe);
  return report;
}

void TStartupClean::Execute() { report_ = CleanStartupItems(items_, options_, StopToken(), progress_); }

}  // namespace engines
