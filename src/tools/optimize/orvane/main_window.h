// Orvane's main window: the folder tree with the share of each folder, the totals by extension with the files of
// the chosen one, and the largest files; it opens, shows and deletes what is selected.
#pragma once

#include <memory>

#include "disk_model.h"
#include "platform/progress.h"
#include "platform/system.h"
#include "scan_threads.h"
#include "settings.h"
#include "ui/form.h"
#include "ui/splitter.h"
#include "ui/status_bar.h"
#include "ui/toolbar.h"
#include "ui/tree_grid.h"
#include "views.h"

namespace orvane {

class TfrmMain : public ui::Form {
 public:
  // `argument`: the roots to scan at once, as the command line gives them; empty to ask.
  explicit TfrmMain(std::wstring argument = {});
  ~TfrmMain() override;

  // Scans these roots as the selection dialog or the command line chose them.
  void StartScan(std::vector<std::wstring> roots, bool drives);
  // The threads stay until the next scan, as each ends in a handler that runs while it waits.
  bool Scanning() const { return (scan_ && !scan_->Finished()) || (statistics_ && !statistics_->Finished()); }
  void Refresh();
  // The path that the actions work on, and the view that it comes from.
  std::wstring SelectedPath() const;
  void DeleteSelected();

  DiskModel model;
  FolderTree folderTree;
  ExtensionList extensionList;
  FileList extensionFiles, largestFiles;

  ui::ToolBar toolbar;
  ui::Heading heading;
  ui::TreeGrid vtreeFolders, vtreeExtensions, vtreeExtensionFiles, vtreeLargest;
  ui::Splitter splitterFolders, splitterLargest;
  ui::Button btnScan;
  ui::StatusBar status;
  ui::Action actScan, actStop, actExit, actRefresh, actExplorer, actCommand, actDelete, actProperties, actViewToolbar,
      actViewStatusbar, actViewExts, actViewFiles, actOpen, actHelp;
  ui::Menu menuBar{true}, menuFile, menuEdit, menuView, menuHelp, popup;

 private:
  enum class Focus { kFolders, kExtensionFiles, kLargest };
  void SetUpViews();
  void ScanEnded();
  void StatisticsEnded();
  void ShowRecords();
  // After a delete: no view lists what went, and every total is without it.
  void ShowWithoutRemoved();
  // The files and folders that the scan found and that are still there.
  void ShowTotals();
  void StopScan();
  void ApplyVisibility();
  void SelectionChanged(Focus view);
  bool PaintCell(ui::TreeGridCell& cell, int view);
  // The view that has the focus, or else the last one whose selection changed.
  Focus Focused() const;
  std::wstring FolderForm() const;
  bool PathUsable() const;

  std::wstring argument_;
  ViewSettings settings_;
  platform::RedirectionOff redirection_;
  platform::Progress progress_;
  std::unique_ptr<ScanThread> scan_;
  std::unique_ptr<StatisticsThread> statistics_;
  Focus focus_ = Focus::kFolders;
};

}  // namespace orvane
