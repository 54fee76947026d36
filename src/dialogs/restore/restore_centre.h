// The restore centre: every entry of the backup catalogue, whichever program wrote it, restored by its Type or
// deleted with its files; and Windows' restore points, listed, created and returned to.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dialogs/restore/system_restore.h"
#include "dialogs/table_model.h"
#include "engines/backup/restorer.h"
#include "ui/form.h"
#include "ui/tabs.h"
#include "ui/tree_grid.h"

namespace dialogs {

struct RestoreCentreServices {
  // The Backups folder with a trailing backslash; empty for the one of the settings record.
  std::wstring backupsDir;
  // Null for Windows' own.
  std::shared_ptr<SystemRestore> systemRestore;
  std::shared_ptr<Restarter> restarter;
  // Opens the settings on their backup page; without it the window has no settings button.
  std::function<void(ui::Window& owner)> openSettings;
};

class TfrmRestore : public ui::Form {
 public:
  enum Page { kBackups, kPoints };
  explicit TfrmRestore(ui::Window* owner, RestoreCentreServices services = {});

  // Lists the catalogue again.
  void btnRefreshClick();
  void btnRestoreClick();
  void btndeleteClick();
  void btnSysRefreshClick();
  void btnCreatePointsClick();
  void btnSysRestoreClick();

  // For the owner and tests: the lists as shown, and the page.
  ui::TreeGrid& Backups() { return lvBackups_; }
  ui::TreeGrid& Points() { return lvPoints_; }
  TableModel& BackupRows() { return backups_; }
  TableModel& PointRows() { return points_; }
  void ShowPage(Page page);

  // Hidden columns of a backup row.
  enum BackupCell { kCaption, kDate, kSize, kSection, kType };
  enum PointCell { kDescription, kCreated, kSequence, kSortKey };

 private:
  void pagesChange();
  void SetCaptions();

  RestoreCentreServices services_;
  engines::Catalogue catalogue_;
  ui::Heading heading_;
  ui::Tabs pages_;
  ui::Label lblBackups_, lblSystemRestore_;
  TableModel backups_, points_;
  ui::TreeGrid lvBackups_, lvPoints_;
  ui::Button btndelete_, btnRestore_, btnCreatePoints_, btnSysRestore_, btnSettings_, btnClose_;
};

// The failures of a restore as lines for a message: at most `shown` of them, then how many more there are.
std::wstring FailureLines(const engines::RestoreReport& report, size_t shown = 10);

}  // namespace dialogs
