// Pathwell's scan dialog: the Start menu and desktop, or whole drives, and the scan itself.
#pragma once

#include <memory>

#include "dialogs/drive_picker.h"
#include "engines/shortcuts/shortcuts_scan.h"
#include "shortcut_fixing.h"
#include "ui/form.h"
#include "ui/progress_view.h"

namespace pathwell {

class Tfrmscan : public ui::Form {
 public:
  // Fills `findings` with what the scan finds.
  Tfrmscan(ui::Window* owner, std::vector<Finding>& findings);
  ~Tfrmscan() override;

  void actscanExecute();
  void actcancelExecute();
  bool Scanning() const { return scanning_; }
  // For tests.
  void ChooseDrives(bool drives);
  dialogs::DrivePicker& Drives() { return ctdrives_; }
  // The roots of a scan: with `drives` the given ones in order, else the Start menu's programs and the desktop.
  static engines::ShortcutScanOptions Roots(bool drives, const std::vector<std::wstring>& driveRoots,
                                            bool includeEmpty);

 private:
  void ModeChanged();
  void ScanFinished();
  void WriteSettings();

  std::vector<Finding>& findings_;
  PathwellSettings settings_;
  std::unique_ptr<engines::TShortcutsScan> scan_;
  std::unique_ptr<ui::ProgressView> progress_;
  bool scanning_ = false;
  ui::Heading heading_;
  ui::GroupBox gbWhere_;
  ui::RadioButton rbstartmenu_;
  ui::CheckBox cbemptyfolder_;
  ui::RadioButton rbdrives_;
  dialogs::DrivePicker ctdrives_;
  ui::Label lblfile_;
  ui::Action actscan_;
  ui::Button btnScan_, btnCancel_;
};

}  // namespace pathwell
