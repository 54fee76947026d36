#include "erase_dialog.h"

#include "texts.h"
#include "ui/message_box.h"

namespace wispen {

namespace privacy = engines::privacy;

namespace {
constexpr UINT kShowTimer = 0x5701;
}

Workers Workers::System() {
  return {[](formats::Strings& report) { return std::make_unique<privacy::TPrivacyScan>(false, report); },
          [] { return std::make_unique<privacy::TPrivacyClean>(privacy::SelectionStore::kWispen); }};
}

TfrmEraseinf::TfrmEraseinf(ui::Window* owner, Mode mode, const Workers& workers, formats::Strings& report)
    : ui::Form(owner, {}, Kind::kDialog, false),
      mode_(mode),
      workers_(workers),
      report_(report),
      lblStatus_(*this, {}, 380),
      pbProgress_(*this),
      btnCancel_(*this) {
  SetText(ui::PlainText(foundation::Text(mode == Mode::kAnalyze ? text::Analyze : text::Erasing)));
  lblStatus_.SetText(foundation::Text(text::Preparing));
  btnCancel_.SetText(foundation::Text(text::Cancel));
  btnCancel_.OnClick = [this] { btnCancelClick(); };
  SetCancelButton(btnCancel_);
  // Closing the dialog is cancelling the pass; it ends once the worker has.
  OnCloseQuery = [this] {
    if (!running_) return true;
    btnCancelClick();
    return false;
  };
  SetLayout(ui::Column({lblStatus_, pbProgress_, ui::Row({ui::Gap{}, btnCancel_})}, 9));
  FitToContent(400);
}

TfrmEraseinf::~TfrmEraseinf() = default;

int TfrmEraseinf::Run() {
  StartTimer(kShowTimer, 1, [this] {
    StopTimer(kShowTimer);
    FormShow();
  });
  return ShowModal();
}

void TfrmEraseinf::FormShow() {
  platform::Worker* worker = nullptr;
  if (mode_ == Mode::kAnalyze) {
    scan_ = workers_.scan(report_);
    view_.emplace(*this, scan_->Progress(), &lblStatus_, &pbProgress_, ui::StatusRule::kWhole);
    worker = scan_.get();
  } else {
    clean_ = workers_.clean();
    view_.emplace(*this, clean_->Progress(), &lblStatus_, &pbProgress_, ui::StatusRule::kWhole);
    worker = clean_.get();
  }
  worker->OnTerminate = [this] { ThreadDone(); };
  running_ = true;
  worker->Start();
}

void TfrmEraseinf::ThreadDone() {
  view_->Show();
  view_.reset();
  if (clean_) failures_ = clean_->Failures();
  // The worker stays until the dialog goes: this runs inside its own OnTerminate.
  running_ = false;
  Close(btnCancel_.Enabled() ? IDOK : IDCANCEL);
}

void TfrmEraseinf::btnCancelClick() {
  if (!running_ || !btnCancel_.Enabled()) return;
  btnCancel_.Enable(false);
  if (scan_) scan_->Terminate();
  if (clean_) clean_->Terminate();
}

}  // namespace wispen
