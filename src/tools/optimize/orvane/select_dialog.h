// What to scan: all local drives, some of them, or one folder.
#pragma once

#include <string>
#include <vector>

#include "dialogs/drive_picker.h"
#include "settings.h"
#include "ui/form.h"

namespace orvane {

class TfrmSelectFolder : public ui::Form {
 public:
  explicit TfrmSelectFolder(ui::Window* owner);
  // Only before it is shown: which drives are offered.
  void SetDrives(std::vector<dialogs::DriveInfo> drives);

  // After OK: the roots, and whether they are drives.
  std::vector<std::wstring> roots;
  bool drives = true;

  ui::Heading heading;
  ui::RadioButton rbAll, rbIndividual, rbFolder;
  dialogs::DrivePicker ctDrives;
  ui::Edit edFolder;
  ui::Button btnBrowse;
  ui::Label lblProblem;
  ui::Rule rule;
  ui::Button btnOk, btnCancel;
  ui::Action actOk;

 private:
  void PreselectDrives();
  bool CanScan() const;
  void Accept();

  ScanChoice choice_;
};

}  // namespace orvane
