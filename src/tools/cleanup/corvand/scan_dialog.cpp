#include "scan_dialog.h"

#include "texts.h"

namespace corvand {

TfrmScan::TfrmScan(ui::Window* owner, Mode mode)
    : ui::Form(owner, foundation::Text(mode == Mode::kScan ? text::Scanning : text::RepairingEntry) + L" ...",
               Kind::kDialog, false),
      mode_(mode),
      lblsection_(*this, {}, 420),
      lblscankey_(*this, {}, 420),
      pbSection_(*this),
      pbKey_(*this),
      btnRepair_(*this, foundation::Text(text::RepairNow)),
      btnclose_(*this, foundation::Text(text::Cancel)) {
  btnRepair_.Show(false);
  btnRepair_.OnClick = [this] { btnRepairClick(); };
  btnclose_.OnClick = [this] { Close(IDCANCEL); };
  // Shown once the scan has found something to repair.
  SetDefaultButton(btnRepair_);
  SetCancelButton(btnclose_);
  OnCloseQuery = [this] {
    if (worker_ && !finished_) {
      worker_->Terminate();
      worker_->WaitFor();
    }
    return true;
  };
  SetLayout(ui::Column({lblsection_, pbSection_, ui::Space{6}, lblscankey_, pbKey_, ui::Space{6},
                        ui::Row({ui::Gap{}, btnRepair_, btnclose_})}));
  FitToContent(460, 0);
}

TfrmScan::~TfrmScan() {
  sectionView_.reset();
  keyView_.reset();
}

void TfrmScan::Follow(platform::Worker& worker, ScanProgress& progress) {
  worker_ = &worker;
  sectionView_ = std::make_unique<ui::ProgressView>(*this, progress.section, &lblsection_, &pbSection_,
                                                    ui::StatusRule::kText, 0x7A21);
  keyView_ =
      std::make_unique<ui::ProgressView>(*this, progress.key, &lblscankey_, &pbKey_, ui::StatusRule::kText, 0x7A22);
}

void TfrmScan::Finish(std::wstring_view text, size_t total) {
  finished_ = true;
  sectionView_.reset();
  keyView_.reset();
  pbSection_.SetPercent(100);
  pbKey_.SetPercent(100);
  std::wstring key(text);
  if (mode_ == Mode::kScan) {
    lblsection_.SetText(foundation::Text(text::ScanFinished));
    if (total > 0) {
      btnRepair_.Show(true);
      key += L"\n\n" + foundation::Text(text::RepairAdvice);
    }
  } else {
    lblsection_.SetText(foundation::Text(text::RepairDone));
  }
  lblscankey_.SetText(key);
  btnclose_.SetText(foundation::Text(text::Close));
  // The closing texts may take more lines than the progress did.
  FitToContent(460, 0);
}

void TfrmScan::btnRepairClick() { Close(IDOK); }

}  // namespace corvand
