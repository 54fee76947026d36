// The disk cleaner's scan and clean: the Recycle Bins of the chosen drives, the browser's URL cache, junk files
// (names that match the chosen masks, and the deletable files of the include and temp folders) and empty files.
#pragma once

#include <atomic>
#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

#include "engines/backup/catalogue.h"
#include "formats/result.h"
#include "formats/strings.h"
#include "platform/progress.h"
#include "platform/thread.h"

namespace scarrow {

// The kind is also the row's image in the window's image list.
enum class JunkKind { kRecycleBin = 3, kInternetCache = 4, kJunkFiles = 5, kEmptyFiles = 6 };
enum class GroupCheck { kUnchecked, kChecked, kMixed };

// One row of the results.
struct JunkGroup {
  std::wstring name, description;
  int64_t fileCount = 0, checkedCount = 0;
  int64_t totalSize = 0, checkedSize = 0;
  bool backup = false;
  JunkKind kind = JunkKind::kRecycleBin;
  GroupCheck check = GroupCheck::kChecked;
};

// One file of the junk or empty files.
struct JunkFile {
  std::wstring path, name, folder;
  int64_t size = 0;
  int iconIndex = -1;
  bool saved = false, checked = true, viewChecked = true;
};

struct ScanDrive {
  std::wstring root;  // "C:\"
  // Used space, the basis of the bar; 0 for an empty drive.
  double usedKilobytes = 0;
};

struct JunkRules {
  formats::Strings masks;
  // Folder masks, without trailing backslash; the temp folders are among both.
  formats::Strings excluded, included;
  // Lower-case path tails that are never reported.
  formats::Strings protectedPatterns;
  // The browser cache's folder; empty when there is none.
  std::wstring cacheFolder;
  // The group texts, and the status while the scan gets ready for a drive.
  std::wstring names[4], descriptions[4], preparing;

  // The rules as the settings, "data\junk.dat" and the known folders give them.
  static Result<JunkRules> Load(std::wstring_view programFolder);
};

// The lines of "data\junk.dat": trimmed, without comments ("; ..." and "/ ..."), each cut at its first "/".
formats::Strings ParseProtectedPatterns(const formats::Strings& lines);

struct JunkScanResult {
  std::vector<JunkGroup> groups;
  std::vector<JunkFile> junkFiles, emptyFiles;
};

// Which drive row the scan is at: -1 before the first, then 0, 1, ...; the window marks the rows.
using DriveIndex = std::atomic<int>;

// Fills `result` in the order Recycle Bin, Internet cache, junk files, empty files. Folders that cannot be listed
// are passed over; links are never entered nor reported.
Status ScanDiskJunk(const std::vector<ScanDrive>& drives, const JunkRules& rules, std::stop_token stop,
                    platform::Progress& progress, DriveIndex& drive, JunkScanResult& result);

class TScanJunk : public platform::Worker {
 public:
  TScanJunk(std::vector<ScanDrive> drives, JunkRules rules) : drives_(std::move(drives)), rules_(std::move(rules)) {}
  ~TScanJunk() override;
  platform::Progress& Progress() { return progress_; }
  const DriveIndex& Drive() const { return drive_; }
  // Once it has ended.
  JunkScanResult& Result() { return result_; }

 protected:
  void Execute() override;

 private:
  std::vector<ScanDrive> drives_;
  JunkRules rules_;
  platform::Progress progress_;
  DriveIndex drive_{-1};
  JunkScanResult result_;
};

// What the clean did, for the finish texts.
struct JunkCleanFailure {
  std::wstring item;
  Status why;
};
struct JunkCleanReport {
  size_t deleted = 0;
  // The backup was taken and is listed in the catalogue.
  bool backedUp = false;
  // Why no backup could be made; then nothing that was to be saved was deleted.
  Status backupFailure;
  // Files that could not be saved, and so were left on disk.
  std::vector<JunkCleanFailure> notSaved;
  // Files, bins and cache entries that could not be removed.
  std::vector<JunkCleanFailure> notDeleted;
  bool stopped = false;

  bool Complete() const { return !stopped && backupFailure == Status() && notSaved.empty() && notDeleted.empty(); }
};

struct JunkCleanJob {
  std::vector<JunkGroup>* groups;
  std::vector<JunkFile>* junkFiles;
  std::vector<JunkFile>* emptyFiles;
  formats::Strings roots;
  // Whether the module's backup is on.
  bool protect = true;
  // The status texts of the four steps.
  std::wstring steps[4];
};

// Saves the checked files of the groups with Backup set into one archive, whole on disk before the first deletion,
// then removes what is checked: a file is deleted only when it was saved, where it was to be. The lists say which
// files went (they leave them) and which stayed. `progress` names the item at hand, `step` the step's text.
JunkCleanReport CleanDiskJunk(const JunkCleanJob& job, const engines::Catalogue& catalogue, std::stop_token stop,
                              platform::Progress& progress, platform::Progress* step = nullptr);

class TJunkClean : public platform::Worker {
 public:
  // The window leaves the job's lists alone until the clean has ended.
  TJunkClean(JunkCleanJob job, engines::Catalogue catalogue) : job_(std::move(job)), catalogue_(std::move(catalogue)) {}
  ~TJunkClean() override;
  platform::Progress& Progress() { return progress_; }
  platform::Progress& Step() { return step_; }
  const JunkCleanReport& Report() const { return report_; }

 protected:
  void Execute() override;

 private:
  JunkCleanJob job_;
  engines::Catalogue catalogue_;
  platform::Progress progress_, step_;
  JunkCleanReport report_;
};

}  // namespace scarrow
