// The four pages that collect what to search (drives or folders), how files are matched, which folders are left
// out, and then run the search.
#pragma once

#include <memory>

#include "checked_list.h"
#include "dialogs/drive_picker.h"
#include "duplicate_scan.h"
#include "platform/progress.h"
#include "scan_thread.h"
#include "settings.h"
#include "ui/form.h"
#include "ui/pages.h"
#include "ui/progress_view.h"

namespace geminor {

class TfrmWizard : public ui::Form {
 public:
  enum Page { kWhere, kCriteria, kExclude, kScan };
  // `results` receives the groups when the user finishes after a search.
  TfrmWizard(ui::Window* owner, ResultList& results);
  ~TfrmWizard() override;

  // Only while no search runs: which drives are offered.
  void SetDrives(std::vector<dialogs::DriveInfo> drives);
  int CurrentPage() const { return pages.Current(); }
  bool Scanning() const { return scan_ && !scan_->Finished(); }
  // The options that the next search would use; the folders of the rule lists and of Windows are added here.
  DuplicateOptions Options() const;
  // The counts of the search that ended; its lines have gone to `results`.
  const DuplicateScan* LastScan() const { return lastScan_.get(); }

  ui::Heading heading;
  ui::Pages pages;
  ui::RadioButton rbDrives, rbFolders;
  dialogs::DrivePicker ctDrives;
  ui::ListBox lvFolders;
  ui::Button btnAddFolder, btnRemoveFolder;
  ui::CheckBox cbSameName, cbSameSize, cbSameTime, cbIgnoreSmall;
  ui::Edit edIgnoreSize;
  ui::Label lblMegabytes;
  ui::RadioButton rbAllTypes, rbListedTypes;
  CheckedList lvFileExts;
  ui::Button btnAddMask, btnRemoveMask;
  ui::Label lblNotCompared;
  CheckedList lvExclude;
  ui::Button btnAddExclude, btnRemoveExclude;
  ui::Label lblProgress, lblFound;
  ui::Button btnStop;
  ui::Rule rule;
  ui::Button btnHelp, btnBack, btnNext, btnCancel;

 private:
  void ShowPage(int page);
  void ShowWhere();
  void NextClick();
  void BackClick();
  void StartScan();
  void ScanEnded();
  void AddFolder();
  void AddMask();
  void AddExclude();
  Settings Collected() const;
  void Warn(foundation::TextId message);

  ResultList& results_;
  Settings settings_;
  formats::Strings ruleFolders_, ignoreMasks_;
  platform::Progress progress_;
  std::unique_ptr<ui::ProgressView> progressView_;
  std::unique_ptr<ScanThread> scan_;
  std::unique_ptr<DuplicateScan> lastScan_;
};

}  // namespace geminor
