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
  // `show` puts findings in the main window's list in place of its rows: none as a scan starts, then, once the
  // scan has ended (finished, cancelled or closed), what it found, so that the list never holds a row unseen.
  using Show = std::function<void(std::vector<Finding>)>;
  Tfrmscan(ui::Window* owner, Show show);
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
  // Stops a running scan and waits for it; what it found so far is shown.
  void StopScan();
  void WriteSettings();

  Show show_;
  std::vector<Finding> found_;
  // Lets a close handed to the GUI thread tell whether the dialog is still there.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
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
