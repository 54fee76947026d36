#include "engines/shortcuts/shortcuts_clean.h"

#include "engines/backup/catalogue.h"
#include "engines/backup/texts.h"
#include "platform/files.h"

namespace engines {

CleanReport CleanShortcuts(std::span<const foundation::ShortcutsData> items, const CleanOptions& options,
                           std::stop_token stop, platform::Progress& progress) {
  CleanReport report;
  std::vector<bool> allowed(items.size(), true);
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i].checked || IsFullItemPath(items[i].path)) continue;
    allowed[i] = false;
    report.failed.push_back({i, items[i].path, error::InvalidName, false});
  }
  if (options.backup) {
    auto writer = OpenCleanBackup(options, BackupKind::kArchive, backup_key::kShortcuts);
    if (!writer) {
      report.backup = writer.Error();
      return report;
    }
    for (size_t i = 0; i < items.size(); ++i) {
      const foundation::ShortcutsData& item = items[i];
      if (!item.checked || !allowed[i]) continue;
      const Status saved = item.isFolder ? writer->AddFolder(item.path, i) : writer->AddFile(item.path, i);
      if (saved || saved.NotFound()) continue;
      allowed[i] = false;
      report.failed.push_back({i, item.path, saved, true});
    }
    if (!CommitCleanBackup(*writer, report)) return report;
  }
  ChangeAllowedItems(
      items, allowed, stop, progress, report,
      [](const foundation::ShortcutsData& item, std::wstring& status) {
        status = foundation::Text(text::Removing) + L" " + item.path;
        // RemoveDirectory takes a link to a folder away without entering it, and only an empty real folder.
        return item.isFolder ? platform::RemoveFolder(item.path) : platform::DeleteFileOrLink(item.path);
      },
      [](const foundation::ShortcutsData& item) { return item.path; });
  return report;
}

void TShortcutsClean::Execute() { report_ = CleanShortcuts(items_, options_, StopToken(), progress_); }

}  // namespace engines
