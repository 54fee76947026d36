// The settings dialog: language and start options, the automatic care, backup protection and policy, and the
// registry ignore list. Its "General" and "Auto Care" tabs are hidden, as is the update group; their controls are
// still loaded, and OK still writes them.
#pragma once

#include <string>
#include <vector>

#include "languages.h"
#include "settings_values.h"
#include "shared.h"
#include "ui/form.h"
#include "ui/tabs.h"
#include "ui/tree_grid.h"

namespace integrator {

// Rows with a check box and one caption.
class CheckRows : public ui::ListModel {
 public:
  struct Row {
    std::wstring caption;
    bool ticked;
  };
  std::vector<Row> rows;
  std::size_t Count() override { return rows.size(); }
  std::wstring Text(ui::RowId row, int) override { return rows[row].caption; }
  ui::Check CheckOf(ui::RowId row) override { return rows[row].ticked ? ui::Check::kChecked : ui::Check::kUnchecked; }
  void SetCheck(ui::RowId row, ui::Check check) override { rows[row].ticked = check == ui::Check::kChecked; }
};

class TfrmSettings : public ui::Form {
 public:
  enum Page { kGeneral, kAutoCare, kRestoreCenter, kIgnoreList };
  TfrmSettings(ui::Window* owner, Shared& shared, std::wstring programFolder = {});

  void btnOkClick();
  void btnDeleteClick();
  // As the restore centre opens it: the backup policy alone.
  void ShowBackupPolicyOnly();

  ui::Tabs pages;
  // General.
  ui::Label lblLanguage;
  ui::ComboBox cboLanguage;
  ui::CheckBox cbAutoLoad, cbMinitotray, cbShowBalloonMinitotray;
  ui::GroupBox gbContextMenu;
  ui::Label lblContextMenu;
  CheckRows contextMenuRows;
  ui::TreeGrid lvContextMenu;
  ui::GroupBox gbUpdate;
  ui::CheckBox cbAutoUpdate;
  ui::Label lbupdate, lbupdateScheduleStr;
  ui::Button btnAutoUpdate;
  // Auto Care.
  ui::GroupBox gbTracks;
  ui::CheckBox cbTracks;
  ui::Button btnSelTracks;
  ui::GroupBox gbOneClick;
  ui::CheckBox cbAutooneclick;
  ui::Label lboneclick, lboneclickScheduleStr;
  ui::Button btnOneclick, btnOptions;
  // Restore Center.
  ui::GroupBox gbModules;
  ui::Label lblModules, lblModules2;
  CheckRows moduleRows;
  ui::TreeGrid lvRestore;
  ui::GroupBox gbPolicy;
  ui::Label lblDeleteBackups, lblBackupsMax, lblBackupsUnit;
  ui::ComboBox cboDeleteBackups;
  ui::Edit seBackupsmax;
  // Ignore List.
  ui::Label lblIgnoreList;
  CheckRows ignoreRows;
  ui::TreeGrid lvRegExclude;
  ui::Button btnDelete;
  ui::Button btnOk, btnCancel;

 private:
  void LoadCaptions();
  void ScheduleClick(ScheduledTask task, ui::CheckBox& box, ui::Label& label);
  void EditSchedule(ScheduledTask task, ui::Label& label);
  void ShowSchedule(ScheduledTask task, ui::CheckBox& box, ui::Label& label);

  Shared& shared_;
  std::wstring programFolder_;
  std::vector<LanguageFile> languages_;
  SettingsValues values_;
  // Which module each row of lvRestore stands for.
  std::vector<size_t> shownModules_;
};

}  // namespace integrator
