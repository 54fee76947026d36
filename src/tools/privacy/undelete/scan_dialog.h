// The search's progress: how far the drive has been read and how many files were found, with a way to stop.
#pragma once

#include "recovery.h"
#include "ui/form.h"

namespace undelete {

class Tfrmscan : public ui::Form {
 public:
  // Searches the folders once shown; closes with IDOK when the search is done, IDCANCEL when it was stopped, and
  // IDABORT when it could not start (after saying why).
  Tfrmscan(ui::Window& owner, TRecovery& engine, formats::Strings folders);
  ~Tfrmscan() override;

 private:
  void Start();
  void ShowProgress();
  void btnCancelClick();

  TRecovery& engine_;
  formats::Strings folders_;
  ui::Label lblStatus_;
  ui::ProgressBar pbScan_;
  ui::Button btnCancel_;
  bool stopped_ = false;
};

}  // namespace undelete
