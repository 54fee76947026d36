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
    if (Status committed = writer->Commit(); !committed) {
      report.backup = committed;
      return report;
    }
    report.backupName = writer->Name();
  }
  for (size_t i = 0; i < items.size(); ++i) {
    if (stop.stop_requested()) {
      report.stopped = true;
      break;
    }
    const foundation::ShortcutsData& item = items[i];
    if (!item.checked) continue;
    if (allowed[i]) {
      // RemoveDirectory takes a link to a folder away without entering it, and only an empty real folder.
      const Status removed = item.isFolder ? platform::RemoveFolder(item.path) : platform::DeleteFileOrLink(item.path);
      if (removed) {
        ++report.changed;
      } else if (!removed.NotFound()) {
        report.failed.push_back({i, item.path, removed, false});
      }
    }
    progress.Set(static_cast<int>((i + 1) * 100 / items.size()), foundation::Text(text::Removing) + L" " + item.path);
  }
  return report;
}

void TShortcutsClean::Execute() { report_ = CleanShortcuts(items_, options_, StopToken(), progress_); }

}  // namespace engines
