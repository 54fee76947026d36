#include "threads.h"

#include "foundation/globals.h"

namespace corvand {

TScan::TScan(std::vector<Group>& groups, ScanSettings settings) : groups_(groups), settings_(std::move(settings)) {}

TScan::~TScan() {
  Terminate();
  WaitFor();
}

void TScan::Execute() {
  outcome_ = ScanSections(
      settings_, StopToken(), progress_,
      [this](Group group) {
        Queue([this, group = std::move(group)]() mutable { groups_.push_back(std::move(group)); });
      },
      &unreadable_);
  if (Terminated()) {
    progress_.section.Freeze();
    progress_.key.Freeze();
  }
}

TCleaning::TCleaning(std::vector<Group>& groups, RepairOptions options)
    : groups_(groups), options_(std::move(options)) {}

TCleaning::~TCleaning() {
  Terminate();
  WaitFor();
}

void TCleaning::Execute() { report_ = RepairGroups(groups_, options_, StopToken(), progress_); }

TPrepare::~TPrepare() {
  Terminate();
  WaitFor();
}

void TPrepare::Execute() {
  const foundation::GlobalVars& globals = foundation::Globals();
  if (globals.backupsDir.empty()) return;
  const engines::Catalogue catalogue(globals.backupsDir);
  std::vector<engines::OldBackupFolder> folders = engines::OldBackupFolders(globals.appDataDir);
  std::erase_if(folders, [](const engines::OldBackupFolder& folder) {
    return folder.type != engines::backup_type::kRegistryCleaner;
  });
  const Status migrated = engines::MigrateOldBackups(catalogue, folders);
  const Status pruned = engines::PruneBackups(
      catalogue, {.backupsMax = globals.backupsMax, .backupsDelete = globals.backupsDelete, .minimumDays = 90},
      engines::NowAsDays(), StopToken());
  outcome_ = migrated ? pruned : migrated;
}

}  // namespace corvand
