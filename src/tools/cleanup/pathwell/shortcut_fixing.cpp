#include "shortcut_fixing.h"

#include <shlobj.h>

#include "engines/backup/backup_writer.h"
#include "foundation/globals.h"
#include "foundation/shell_services.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"

namespace pathwell {
namespace {

std::wstring KeyPath() { return std::wstring(foundation::kSettingsRoot) + L"\\Pathwell"; }

// Anything in it, links included, makes a folder not empty; so does a folder that cannot be listed.
bool IsEmptyFolder(const std::wstring& path) {
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileW(platform::ExtendedPath(platform::JoinPath(path, L"*")).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool empty = true;
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") empty = false;
  } while (empty && ::FindNextFileW(search, &found));
  ::FindClose(search);
  return empty;
}

}  // namespace

PathwellSettings ReadSettings() {
  PathwellSettings settings;
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, KeyPath());
  if (!key) return settings;
  if (const auto value = key->ReadBool(L"ScanDrives")) {
    settings.scanDrives = *value;
  } else {
    Ignore(key->WriteBool(L"ScanDrives", settings.scanDrives));
  }
  if (const auto value = key->ReadBool(L"IncludeEmptyFolder")) {
    settings.includeEmptyFolder = *value;
  } else {
    Ignore(key->WriteBool(L"IncludeEmptyFolder", settings.includeEmptyFolder));
  }
  if (const auto value = key->ReadString(L"SelectedDrives")) {
    settings.selectedDrives = *value;
  } else {
    Ignore(key->WriteString(L"SelectedDrives", settings.selectedDrives));
  }
  return settings;
}

Status WriteSettings(const PathwellSettings& settings) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, KeyPath());
  if (!key) return key.Error();
  Status result = key->WriteBool(L"ScanDrives", settings.scanDrives);
  result.Merge(key->WriteBool(L"IncludeEmptyFolder", settings.includeEmptyFolder));
  result.Merge(key->WriteString(L"SelectedDrives", settings.selectedDrives));
  return result;
}

std::wstring Finding::Path() const { return platform::JoinPath(location, name); }

Finding Finding::From(const foundation::ShortcutsData& found) {
  const std::wstring path = platform::ExcludeTrailingSlash(found.path);
  Finding finding{.name = platform::FileNameOf(path),
                  .target = found.isFolder ? std::wstring() : found.target,
                  .location = platform::ExcludeTrailingSlash(platform::ParentFolder(path)),
                  .description = found.isFolder ? std::wstring() : found.description,
                  .iconIndex = found.iconIndex};
  // The shell gives no icon for a path beyond 260 characters; the icon of its type stands in.
  if (finding.iconIndex == -1 && !found.isFolder) finding.iconIndex = platform::TypeIconIndex(finding.name);
  return finding;
}

Result<std::wstring> FixShortcut(std::wstring_view shortcut, std::wstring_view target) {
  platform::ComScope com;
  return foundation::RetargetShortcut(shortcut, target);
}

DeleteReport DeleteFindings(std::vector<Finding>& findings, bool protect, const engines::Catalogue& catalogue,
                            const std::function<Status(const std::wstring&)>& recycle) {
  DeleteReport report;
  std::vector<bool> saved(findings.size(), !protect);
  if (protect) {
    auto writer = engines::BackupWriter::Open(catalogue, engines::BackupKind::kArchive,
                                              engines::BackupPlace::Own(engines::backup_type::kShortcutFixer));
    if (!writer) {
      report.backupFailure = writer.Error();
      return report;
    }
    // From the last row to the first, each under its row number, as the restore reads them.
    for (size_t i = findings.size(); i-- > 0;) {
      const Finding& finding = findings[i];
      if (!finding.checked) continue;
      const std::wstring path = finding.Path();
      const Status added = finding.IsFolder() ? writer->AddFolder(path, i) : writer->AddFile(path, i);
      if (added) {
        saved[i] = true;
      } else {
        report.notSaved.push_back({path, added});
      }
    }
    if (Status committed = writer->Commit(); !committed) {
      report.backupFailure = committed;
      report.notSaved.clear();
      return report;
    }
  }
  std::vector<Finding> kept;
  for (size_t i = 0; i < findings.size(); ++i) {
    Finding& finding = findings[i];
    if (!finding.checked || !saved[i]) {
      kept.push_back(std::move(finding));
      continue;
    }
    const std::wstring path = finding.Path();
    // A folder that holds something by now is not the empty one that was listed.
    if (finding.IsFolder() && !IsEmptyFolder(path)) {
      report.notDeleted.push_back({path, Status(ERROR_DIR_NOT_EMPTY)});
      kept.push_back(std::move(finding));
      continue;
    }
    if (const Status gone = recycle(path); gone) {
      ++report.deleted;
    } else {
      report.notDeleted.push_back({path, gone});
      kept.push_back(std::move(finding));
    }
  }
  findings = std::move(kept);
  return report;
}

}  // namespace pathwell
