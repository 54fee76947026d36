// Scarrow's window: a wizard that chooses drives, scans them, shows what it found and cleans it, and a second tab
// with Windows' components applet and the restore window.
#pragma once

#include <memory>

#include "dialogs/drive_picker.h"
#include "disk_junk.h"
#include "ui/form.h"
#include "ui/pages.h"
#include "ui/progress_view.h"
#include "ui/tabs.h"
#include "ui/tree_grid.h"

namespace scarrow {

// The bytes in megabytes with two decimals and grouped thousands, as the results show sizes.
std::wstring Megabytes(int64_t bytes);

class TfrmMainCleanup : public ui::Form {
 public:
  TfrmMainCleanup();
  ~TfrmMainCleanup() override;

  void btnNextClick();
  void btnBackClick();
  void btnOptionsClick();
  void btnRestoreClick();
  void btncomponentsClick();
  void actViewfilesExecute();
  int Page() const { return pages_.Current(); }
  bool Busy() const { return scan_ || clean_; }
  // For tests.
  dialogs::DrivePicker& Drives() { return drives_; }
  std::vector<JunkGroup>& Groups() { return groups_.groups; }
  JunkScanResult& Found() { return found_; }
  void SelectGroup(size_t row) { vtreeGroups_.Select(static_cast<ui::RowId>(row)); }
  void SetGroupChecked(size_t row, bool checked);
  std::wstring TotalText() const { return lbtotalsize_.Text(); }
  std::wstring SizeText() const { return lbsize_.Text(); }
  std::wstring FinishText() const { return lblclean1_.Text() + L"\n" + lblclean2_.Text(); }
  void SetBackup(bool backup) { chkbackup_.SetChecked(backup), chkbackupClick(); }
  void ShowTab(int tab) { tabs_.Select(tab); }
  // The components applet's command; tests point it elsewhere.
  std::wstring componentsCommand;

 private:
  struct GroupList : ui::ListModel {
    std::vector<JunkGroup> groups;
    std::vector<int> icons;
    size_t Count() override { return groups.size(); }
    std::wstring Text(ui::RowId row, int column) override;
    int Icon(ui::RowId row) override { return icons[row]; }
    ui::Check CheckOf(ui::RowId row) override;
    void SetCheck(ui::RowId row, ui::Check state) override;
  };
  struct ScanList : ui::ListModel {
    std::vector<std::wstring> captions, status;
    size_t Count() override { return captions.size(); }
    std::wstring Text(ui::RowId row, int column) override { return column == 0 ? captions[row] : status[row]; }
  };
  void SetCaptions();
  void GoToFirstPage();
  void ClearResults();
  // The views sample a thread's progress until they go, so they go before it.
  void StopViews();
  void ScanFinished();
  void CleanFinished();
  void ShowDriveStatus();
  void vtreeGroupsChange();
  void vtreeGroupsChecked(ui::RowId row);
  void chkbackupClick();
  void UpdateCheckedSize();

  std::vector<ScanDrive> scanned_;
  JunkScanResult found_;
  std::unique_ptr<TScanJunk> scan_;
  std::unique_ptr<TJunkClean> clean_;
  // The current item, and on the clean page the step too.
  std::unique_ptr<ui::ProgressView> progressView_, stepView_;
  bool cancelled_ = false;
  std::wstring rememberedDrives_;
  int shownDrive_ = -2;

  ui::Heading heading_;
  ui::Tabs tabs_;
  ui::Pages pages_;
  // Page 0: drives.
  ui::Label lblDrives_, lblDrivesLine_;
  dialogs::DrivePicker drives_;
  // Page 1: scan.
  ui::Label lblScanning_;
  ScanList scanList_;
  ui::TreeGrid lvSearch_;
  ui::Label lblfile_;
  ui::ProgressBar pbar_;
  // Page 2: results.
  ui::Label lblResults_, lbtotalsize_;
  GroupList groups_;
  ui::TreeGrid vtreeGroups_;
  ui::GroupBox gbDescription_;
  ui::Label lbldesc_;
  ui::CheckBox chkbackup_;
  ui::Action actViewfiles_;
  ui::Button btnViewFiles_;
  ui::Label lblToClean_, lbsize_;
  // Page 3: clean.
  ui::Label lblclean1_, lblclean2_;
  ui::ProgressBar pcleanbar_;
  ui::Label lblfinish_;
  // Second tab.
  ui::GroupBox gbComponents_;
  ui::Label lblComponents_;
  ui::Button btncomponents_;
  ui::GroupBox gbRestore_;
  ui::Label lblRestore_;
  ui::Button btnRestore_;
  // Bottom.
  ui::Button btnOptions_, btnHelp_, btnBack_, btnNext_, btnClose_;
};

}  // namespace scarrow
