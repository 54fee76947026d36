// The backup housekeeping that runs once per start of the dashboard: old per-tool backups move into the common
// catalogue, then backups beyond their age or beyond the most that are kept are removed, each with its files.
#pragma once

#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "engines/backup/catalogue.h"
#include "formats/result.h"
#include "platform/thread.h"

namespace engines {

struct OldBackupFolder {
  // With a trailing backslash; it holds an "index.ini" of its own and the backup files named by its sections.
  std::wstring folder;
  std::wstring type;
};
// The registry cleaner's and then the empty folder finder's old folders under the application-data folder.
std::vector<OldBackupFolder> OldBackupFolders(std::wstring_view appDataDir);

// Moves each old backup into the Backups folder and lists it there under its folder's Type. An entry whose file
// cannot be moved (or whose name is taken, or is not a plain file name) stays in the old catalogue, so that a later
// run can try again; the old catalogue goes once it lists nothing. The first failure, or success.
Status MigrateOldBackups(const Catalogue& catalogue, const std::vector<OldBackupFolder>& folders);

// Days that a backup is kept for the "BackupsDelete" choice 0 to 6; never for any other.
int DaysKept(int backupsDelete);

struct PruneLimits {
  // "BackupsMax": after pruning fewer than this many entries remain. A negative one is damaged and counts as the
  // default.
  int backupsMax = 60;
  int backupsDelete = 1;
  // A tool that keeps its backups longer than the common choice says.
  int minimumDays = 0;
};
// Removes each entry older than the age limit, then the oldest ones beyond the count, each with all the files that
// it names, the catalogue section first. Names are ordered as text, newest first. error::Cancelled when stopped;
// otherwise the first failure, or success.
Status PruneBackups(const Catalogue& catalogue, const PruneLimits& limits, double now, std::stop_token stop = {});

// Runs both over the settings record's folders. Construct it, set OnTerminate, then Start it.
class TPrepare : public platform::Worker {
 public:
  Status Outcome() const { return outcome_; }

 protected:
  void Execute() override;

 private:
  Status outcome_;
};

}  // namespace engines
