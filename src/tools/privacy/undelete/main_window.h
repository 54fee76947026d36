// undelete's main window: choose a drive or folder, search it for deleted files, browse them by folder and by type,
// filter and tick them, and restore the ticked ones to a folder.
#pragma once

#include <functional>
#include <string>

#include "disk/log.h"
#include "found_models.h"
#include "recovery.h"
#include "ui/form.h"
#include "ui/splitter.h"
#include "ui/status_bar.h"
#include "ui/tabs.h"
#include "ui/tree_grid.h"

namespace undelete {

class TfrmMain : public ui::Form {
 public:
  // `open` reaches the drives' volumes; the program's own are the raw volumes.
  explicit TfrmMain(OpenVolume open = OpenRawVolume);
  ~TfrmMain() override;

  // The folder dialog: the title, the folder it starts on and whether it has the new style; empty when cancelled.
  std::function<std::wstring(HWND owner, std::wstring_view title, std::wstring_view initial, bool newStyle)>
      browseForFolder;

  TRecovery& Engine() { return engine_; }
  ui::TreeGrid& Results() { return vtreeResults_; }
  ResultsModel& ResultRows() { return results_; }
  ui::StatusBar& Status() { return statusBar_; }

 private:
  void tmrDrivesTimer();
  void actBrowseExecute();
  void actSearchExecute();
  void actFilterExecute();
  void actRestoreExecute();
  void FileFound(size_t first);
  void ApplyFilter(const Filter& filter, bool active);
  void ViewChanged();
  void UpdateTicks();
  void edFindChange();
  void ShowClearButton(bool shown);
  void tvdirsChange();
  void tvTypesChange();
  void chkSelectAllClick();
  void ClearResults();
  void ShowSearchFailures();
  void ShowRecoveryResult(const std::wstring& folder);
  // The search's folder: the typed or browsed one, or the root of the chosen drive.
  std::wstring SearchFolder() const;

  Logger logger_;
  TRecovery engine_;
  FoundView view_;
  ResultsModel results_;
  FolderTreeModel folders_;
  TypesModel types_;
  Filter filter_;
  std::wstring lastOutput_;
  bool quiet_ = false;

  ui::Heading heading_;
  ui::Label lblDrive_;
  ui::ComboBox cbodrives_;
  ui::Button btnBrowse_, btnSearch_, btnFilter_;
  ui::TreeGrid tvdirs_, tvTypes_;
  ui::Tabs tabs_;
  ui::Label lblFind_;
  ui::Edit edFind_;
  ui::Button btnFind_;
  ui::TreeGrid vtreeResults_;
  ui::Splitter splitter_;
  ui::CheckBox chkSelectAll_;
  ui::Button btnHelp_, btnRestore_;
  ui::StatusBar statusBar_;
  ui::Action actSearch_, actFilter_, actRestore_;
};

}  // namespace undelete
