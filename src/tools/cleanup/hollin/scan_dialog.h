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
  // `show` puts what a search found in the main window's tree in place of its rows: nothing as a search starts,
  // then, once it has ended (finished or stopped), the folders found, sorted by path. With a `folder`, "A Folder"
  // is chosen with it and the search starts as the dialog shows.
  using Show = std::function<void(std::vector<EmptyFolder>)>;
  Tfrmscan(ui::Window* owner, Show show, std::wstring folder = {});
  ~Tfrmscan() override;

  void actscanExecute();
  void Cancel();
  bool Scanning() const { return scanning_; }
  void ChooseFolder(std::wstring_view folder);
  dialogs::DrivePicker& Drives() { return ctdrives_; }

 private:
  void ModeChanged();
  void ScanFinished();
  // Hands what was found to the main window, sorted.
  void ShowFound();

  Show show_;
  std::vector<EmptyFolder> found_;
  // Lets a close handed to the GUI thread tell whether the dialog is still there.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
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
