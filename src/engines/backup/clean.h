// What the registry, spyware, shortcut and startup cleans share: their options, the backup they take before the
// first change, what they tell their caller, and the thin thread around each of them.
#pragma once

#include <cstddef>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "engines/backup/backup_writer.h"
#include "formats/result.h"
#include "formats/strings.h"
#include "platform/progress.h"
#include "platform/thread.h"

namespace engines {

struct CleanOptions {
  // The module's backup setting. While it is on, nothing is changed that is not in a whole backup first.
  bool backup = true;
  std::wstring backupsDir;
  // The catalogue section that the backup is listed in, under the clean's key.
  std::wstring session;

  // The one-click repair's: its module setting, the Backups folder and the current session. For the GUI thread.
  static CleanOptions OneClick();
};

struct CleanFailure {
  // The item's place in the list that the clean was given, and what it names.
  size_t index = 0;
  std::wstring item;
  Status why;
  // The item could not be saved in the backup, so it was not touched.
  bool notSaved = false;
};

struct CleanReport {
  // Why the backup could not be made whole; then nothing at all was changed.
  Status backup;
  // The backup's time name, once it is listed.
  std::wstring backupName;
  size_t changed = 0;
  std::vector<CleanFailure> failed;
  bool stopped = false;

  bool Complete() const { return backup && failed.empty() && !stopped; }
  // One text per failure, for the user.
  formats::Strings Messages() const;
};

// A registry key path that names a key of its own: not empty, no empty part, not ending with a backslash. Anything
// else would reach a parent or the root itself.
bool IsSafeRegistryKey(std::wstring_view path);
// A full path of a file or folder below a drive or share, never the drive or share itself.
bool IsFullItemPath(std::wstring_view path);

// The backup of a clean, listed under `key` of the options' session.
Result<BackupWriter> OpenCleanBackup(const CleanOptions& options, BackupKind kind, std::wstring_view key);

// Lists the clean's backup once it is whole; one that holds nothing is dropped unlisted. False, with the reason in the
// report, when it could not be made whole: then the clean changes nothing.
bool CommitCleanBackup(BackupWriter& writer, CleanReport& report);

// The pass that every clean ends with. Each ticked item that the checks and the backup allowed is changed by
// `change(item, status)`, which also gives the status text shown for it; an item that is gone already counts as
// neither changed nor failed, and a failure is reported under `name(item)` while the pass goes on.
template <class Item, class Change, class Name>
void ChangeAllowedItems(std::span<const Item> items, const std::vector<bool>& allowed, std::stop_token stop,
                        platform::Progress& progress, CleanReport& report, Change change, Name name) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (stop.stop_requested()) {
      report.stopped = true;
      break;
    }
    const Item& item = items[i];
    if (!item.checked) continue;
    std::wstring status;
    if (allowed[i]) {
      const Status changed = change(item, status);
      if (changed) {
        ++report.changed;
      } else if (!changed.NotFound()) {
        report.failed.push_back({i, name(item), changed, false});
      }
    }
    progress.Set(static_cast<int>((i + 1) * 100 / items.size()), status);
  }
}

// The thread shell of a clean: it owns the items it works through, the options, the progress that the window
// samples and the report that the window reads once OnTerminate has run.
template <class Item>
class CleanWorker : public platform::Worker {
 public:
  CleanWorker(std::vector<Item> items, CleanOptions options) : items_(std::move(items)), options_(std::move(options)) {}
  platform::Progress& Progress() { return progress_; }
  const CleanReport& Report() const { return report_; }
  const std::vector<Item>& Items() const { return items_; }

 protected:
  std::vector<Item> items_;
  CleanOptions options_;
  platform::Progress progress_;
  CleanReport report_;
};

}  // namespace engines
