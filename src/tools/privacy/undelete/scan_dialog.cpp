#include "scan_dialog.h"

#include "foundation/texts.h"
#include "texts.h"
#include "ui/message_box.h"

namespace undelete {
namespace {

constexpr UINT kStartTimer = 1, kProgressTimer = 2;

}  // namespace

Tfrmscan::Tfrmscan(ui::Window& owner, TRecovery& engine, formats::Strings folders)
    : ui::Form(&owner, ui::PlainText(foundation::Text(text::Searching)), Kind::kDialog, false),
      engine_(engine),
      folders_(std::move(folders)),
      lblStatus_(*this, {}, 360),
      pbScan_(*this),
      btnCancel_(*this, foundation::Text(text::Cancel)) {
  btnCancel_.OnClick = [this] { btnCancelClick(); };
  SetCancelButton(btnCancel_);
  // Closing the window stops the search, which then closes it.
  OnCloseQuery = [this] {
    if (!engine_.Scanning()) return true;
    btnCancelClick();
    return false;
  };
  ShowProgress();
  SetLayout(ui::Column({lblStatus_, pbScan_, ui::Row({ui::Gap{}, btnCancel_})}, 9));
  FitToContent(400);
  // The search starts once the window is up, so that a failure is told over it.
  StartTimer(kStartTimer, 10, [this] { Start(); });
}

Tfrmscan::~Tfrmscan() { engine_.OnScanDone = nullptr; }

void Tfrmscan::Start() {
  StopTimer(kStartTimer);
  engine_.OnScanDone = [this](size_t) {
    ShowProgress();
    Close(stopped_ ? IDCANCEL : IDOK);
  };
  const Error error = engine_.StartSearch(folders_, Filter{});
  if (!engine_.Scanning()) {
    // No search runs, so none will end: the window closes now. A drive that is merely not there (no volume that
    // can be read, such as a network or CD drive) ends the search with nothing found, and the main window names it.
    engine_.OnScanDone = nullptr;
    if (IsFatal(error)) {
      ui::MessageBox(Handle(), foundation::Text(text::SearchFailed, ErrorName(error)), foundation::Text(text::Warning),
                     MB_ICONWARNING);
    }
    Close(IsFatal(error) ? IDABORT : IDOK);
    return;
  }
  StartTimer(kProgressTimer, 100, [this] { ShowProgress(); });
}

void Tfrmscan::ShowProgress() {
  const int percent = engine_.ScanPercent();
  pbScan_.SetPercent(percent);
  lblStatus_.SetText(
      foundation::Text(text::SearchProgress, std::to_wstring(percent), std::to_wstring(engine_.Files().FileCount())));
}

void Tfrmscan::btnCancelClick() {
  stopped_ = true;
  btnCancel_.Enable(false);
  engine_.StopSearch();
  if (!engine_.Scanning()) Close(IDCANCEL);
}

}  // namespace undelete
