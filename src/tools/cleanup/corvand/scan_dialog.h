// The progress dialog of a scan or a repair: the section and its bar, the key and its bar, and at the end what was
// found or repaired.
#pragma once

#include <memory>

#include "threads.h"
#include "ui/form.h"
#include "ui/progress_view.h"

namespace corvand {

class TfrmScan : public ui::Form {
 public:
  enum class Mode { kScan = 1, kRepair = 2 };
  TfrmScan(ui::Window* owner, Mode mode);
  ~TfrmScan() override;

  // Shows the worker's progress until Finish; the dialog asks it to stop when it is closed early.
  void Follow(platform::Worker& worker, ScanProgress& progress);
  // Both bars full, the closing texts, and for a scan that found something the Repair button.
  void Finish(std::wstring_view text, size_t total);
  bool Finished() const { return finished_; }
  // Closes with OK: the owner then repairs.
  void btnRepairClick();

 private:
  Mode mode_;
  platform::Worker* worker_ = nullptr;
  std::unique_ptr<ui::ProgressView> sectionView_, keyView_;
  bool finished_ = false;
  ui::Label lblsection_, lblscankey_;
  ui::ProgressBar pbSection_, pbKey_;
  ui::Button btnRepair_, btnclose_;
};

}  // namespace corvand
