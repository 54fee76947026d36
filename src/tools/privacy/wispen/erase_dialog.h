// The dialog that runs one privacy pass, analysing or erasing, and shows its progress until the pass ends or the
// user cancels it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engines/privacy/threads.h"
#include "ui/form.h"
#include "ui/progress_view.h"

namespace wispen {

// How the passes are made; both read the checked areas from "Wispen\Sections" and the keep-lists from "Wispen".
struct Workers {
  std::function<std::unique_ptr<engines::privacy::TPrivacyScan>(formats::Strings& report)> scan;
  std::function<std::unique_ptr<engines::privacy::TPrivacyClean>()> clean;
  static Workers System();
};

class TfrmEraseinf : public ui::Form {
 public:
  enum class Mode { kAnalyze, kErase };
  // The analysis fills `report` when it ends of itself.
  TfrmEraseinf(ui::Window* owner, Mode mode, const Workers& workers, formats::Strings& report);
  ~TfrmEraseinf() override;

  // Starts the pass once the dialog shows: IDOK when it ended of itself, IDCANCEL when it was cancelled.
  int Run();
  void btnCancelClick();
  // What the erasing could not erase, and why.
  const formats::Strings& Failures() const { return failures_; }

 private:
  void FormShow();
  void ThreadDone();

  Mode mode_;
  const Workers& workers_;
  formats::Strings& report_;
  std::unique_ptr<engines::privacy::TPrivacyScan> scan_;
  std::unique_ptr<engines::privacy::TPrivacyClean> clean_;
  std::optional<ui::ProgressView> view_;
  formats::Strings failures_;
  bool running_ = false;
  ui::Label lblStatus_;
  ui::ProgressBar pbProgress_;
  ui::Button btnCancel_;
};

}  // namespace wispen
