// Geminor's main window: the groups of duplicates with a check box per file, ways to tick them, to open and show
// them, and to move the ticked ones to the Recycle Bin.
#pragma once

#include "duplicate_scan.h"
#include "ui/form.h"
#include "ui/status_bar.h"
#include "ui/tree_grid.h"

namespace geminor {

class ResultsModel : public ui::ListModel {
 public:
  explicit ResultsModel(ResultList& lines) : lines_(lines) {}
  enum Column { kName, kFolder, kSize, kDate };

  size_t Count() override { return lines_.size(); }
  std::wstring Text(ui::RowId row, int column) override;
  int Icon(ui::RowId row) override;
  ui::Check CheckOf(ui::RowId row) override;
  void SetCheck(ui::RowId row, ui::Check state) override;

 private:
  ResultList& lines_;
};

class TfrmMain : public ui::Form {
 public:
  TfrmMain();
  ~TfrmMain() override;

  ResultList& Lines() { return lines_; }
  // Shows the list again after it changed.
  void Rebuild();
  // The scan wizard, then the results.
  void Scan();
  void DeleteChecked();
  void ExcludeSelectedFolder();
  void CheckBy(int rule);
  std::wstring SelectedPath() const;
  // The wizard opens by itself a moment after the window is first shown; tests switch that off.
  bool autoScan = true;

  ui::Heading heading;
  ResultList lines_;
  ResultsModel model;
  ui::TreeGrid vtreeDuplicates;
  ui::Button btnScan, btnCheck, btnDelete;
  ui::StatusBar status;
  ui::Action actScan, actOpen, actOpenWith, actExplorer, actProperties, actReport, actExit, actDelete, actCheckAll,
      actCheckNone, actCheckInvert, actCheckFirstOfEach, actExcludeFolder, actHelp;
  ui::Menu menuBar{true}, menuFile, menuEdit, menuCheck, menuHelp, popup, popupCheck;

 private:
  void UpdateStatus();
  bool PaintCell(ui::TreeGridCell& cell);
  void OpenSelected(bool withDialog);
};

}  // namespace geminor
