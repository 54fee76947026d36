#include "restore_dialog.h"

#include "texts.h"
#include "ui/message_box.h"

namespace undelete {
namespace {

constexpr UINT kStartTimer = 1, kProgressTimer = 2;

}  // namespace

TfrmRestore::TfrmRestore(ui::Window& owner, TRecovery& engine, std::vector<size_t> entries, std::wstring folder)
    : ui::Form(&owner, ui::PlainText(foundation::Text(text::Restore)), Kind::kDialog, false),
      engine_(engine),
      entries_(std::move(entries)),
      folder_(std::move(folder)),
      lblFile_(*this, {}, 360),
      pbFile_(*this),
      btnCancel_(*this, foundation::Text(text::Cancel)) {
  btnCancel_.OnClick = [this] { btnCancelClick(); };
  SetCancelButton(btnCancel_);
  OnCloseQuery = [this] {
    if (!engine_.Recovering()) return true;
    btnCancelClick();
    return false;
  };
  lblFile_.SetText(foundation::Text(text::Restoring, L"", L"0/" + std::to_wstring(entries_.size())));
  SetLayout(ui::Column({lblFile_, pbFile_, ui::Row({ui::Gap{}, btnCancel_})}, 9));
  FitToContent(400);
  StartTimer(kStartTimer, 10, [this] { Start(); });
}

TfrmRestore::~TfrmRestore() { engine_.OnRecoveryDone = nullptr; }

void TfrmRestore::Start() {
  StopTimer(kStartTimer);
  engine_.OnRecoveryDone = [this] { Close(stopped_ ? IDCANCEL : IDOK); };
  if (engine_.Recover(entries_, folder_) != Error::NoError) {
    engine_.OnRecoveryDone = nullptr;
    Close(IDABORT);
    return;
  }
  ShowProgress();
  StartTimer(kProgressTimer, 100, [this] { ShowProgress(); });
}

void TfrmRestore::ShowProgress() {
  const TRecovery::RecoveryState state = engine_.RecoveryProgress();
  lblFile_.SetText(foundation::Text(text::Restoring, state.name,
                                    std::to_wstring(state.index) + L"/" + std::to_wstring(state.total)));
  pbFile_.SetPercent(state.filePercent);
}

void TfrmRestore::btnCancelClick() {
  stopped_ = true;
  btnCancel_.Enable(false);
  engine_.StopRecovery();
  if (!engine_.Recovering()) Close(IDCANCEL);
}

}  // namespace undelete
