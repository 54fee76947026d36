// The recovery's progress: which file is being written, how far, and a way to stop.
#pragma once

#include "recovery.h"
#include "ui/form.h"

namespace undelete {

class TfrmRestore : public ui::Form {
 public:
  // Recovers the entries into the folder once shown, and closes when the recovery is done or stopped.
  TfrmRestore(ui::Window& owner, TRecovery& engine, std::vector<size_t> entries, std::wstring folder);
  ~TfrmRestore() override;

 private:
  void Start();
  void ShowProgress();
  void btnCancelClick();

  TRecovery& engine_;
  std::vector<size_t> entries_;
  std::wstring folder_;
  ui::Label lblFile_;
  ui::ProgressBar pbFile_;
  ui::Button btnCancel_;
  bool stopped_ = false;
};

}  // namespace undelete
