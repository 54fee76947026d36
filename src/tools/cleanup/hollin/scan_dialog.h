// Hollin's scan dialog: the drives or one folder to search, and the search itself.
#pragma once

#include <memory>

#include "dialogs/drive_picker.h"
#include "empty_folders.h"
#include "ui/form.h"
#include "ui/progress_view.h"

namespace hollin {

class Tfrmscan : public ui::Form {
 public:
  // With a `folder`, "A Folder" is chosen with it and the search starts as the dialog shows.
  Tfrmscan(ui::Window* owner, std::vector<EmptyFolder>& found, std::wstring folder = {});
  ~Tfrmscan() override;

  void actscanExecute();
  void Cancel();
  bool Scanning() const { return scanning_; }
  void ChooseFolder(std::wstring_view folder);
  dialogs::DrivePicker& Drives() { return ctdrives_; }

 private:
  void ModeChanged();
  void ScanFinished();

  std::vector<EmptyFolder>& found_;
  formats::Strings ignoreMasks_;
  std::unique_ptr<TScan> scan_;
  std::unique_ptr<ui::ProgressView> progress_;
  bool scanning_ = false, startAtShow_ = false;
  ui::Heading heading_;
  ui::RadioButton rbDrives_;
  dialogs::DrivePicker ctdrives_;
  ui::RadioButton rbFolder_;
  ui::Edit edFolder_;
  ui::Button btnBrowse_;
  ui::Label lblfolder_;
  ui::Action actscan_;
  ui::Button btnScan_, btnCancel_;
};

}  // namespace hollin
