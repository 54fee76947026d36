#include "compacta_window.h"

#include <algorithm>
#include <cmath>

#include "foundation/texts.h"
#include "foundation/tool_services.h"
#include "platform/error.h"
#include "platform/locale.h"
#include "texts.h"
#include "ui/message_box.h"
#include "wait_window.h"

namespace compacta {
namespace {

constexpr int kWrap = 440;

}  // namespace

SizeBar::SizeBar(ui::Window& parent) : Control(parent) {
  CreateOwn(L"TolvaneSizeBar", WS_CHILD | WS_VISIBLE, 0, parent.Handle(), {});
}

void SizeBar::SetShare(double share) {
  share_ = std::clamp(share, 0.0, 1.0);
  Invalidate();
}

LRESULT SizeBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    const HDC dc = ::BeginPaint(Handle(), &paint);
    RECT whole = ClientRect();
    ::FillRect(dc, &whole, ::GetSysColorBrush(COLOR_WINDOW));
    RECT filled = whole;
    filled.right = whole.left + static_cast<LONG>(std::trunc(whole.right * share_));
    const platform::GdiObject blue(::CreateSolidBrush(RGB(0x2F, 0x8F, 0xD8)));
    ::FillRect(dc, &filled, static_cast<HBRUSH>(blue.Get()));
    ::FrameRect(dc, &whole, ::GetSysColorBrush(COLOR_BTNSHADOW));
    ::EndPaint(Handle(), &paint);
    return 0;
  }
  return Control::WindowProc(message, wParam, lParam);
}

TfrmCompacta::TfrmCompacta(std::unique_ptr<HiveSystem> system, std::wstring programFolder, std::wstring tempDir)
    : ui::Form(nullptr, foundation::Text(text::Compacta), Kind::kMain, false),
      system_(std::move(system)),
      programFolder_(std::move(programFolder)),
      heading_(*this, ui::ProgramIcon(32), {}, {}, kWrap),
      pages_(*this),
      lblWelcome_(*this),
      lblWelcome1_(*this, {}, kWrap),
      lblWelcome2_(*this, {}, kWrap),
      lblWelcome3_(*this, {}, kWrap),
      lblWelcome4_(*this, {}, kWrap),
      lblWelcome5_(*this, {}, kWrap),
      lblNow_(*this),
      lblBefore_(*this),
      imgBefore_(*this),
      lblAfterLabel_(*this),
      lblAfter_(*this),
      lblAfterPercent_(*this, L"(100%)"),
      imgAfter_(*this),
      lblDiffLabel_(*this),
      lblDiff_(*this),
      lblDiffPercent_(*this, L"(100%)"),
      lblResult_(*this, {}, kWrap),
      lblResult2_(*this, {}, kWrap),
      rule_(*this),
      btnHelp_(*this),
      btnBack_(*this),
      btnNext_(*this),
      btnCancel_(*this) {
  lblWelcome_.SetFont(ui::Font(ui::FontKind::kBold));
  lblResult_.SetFont(ui::Font(ui::FontKind::kBold));
  actBack_.OnExecute([this] { ToWelcome(); });
  actBack_.EnabledWhile([this] { return backOn_; });
  actNext_.OnExecute([this] { Page() == 0 ? NextOnWelcome() : NextOnResult(); });
  actNext_.EnabledWhile([this] { return nextOn_; });
  actCancel_.OnExecute([this] { Close(); });
  actCancel_.EnabledWhile([this] { return cancelOn_; });
  actHelp_.OnExecute([this] { foundation::ShowHelp(Handle(), foundation::help_page::kCompacta); });
  for (ui::Action* action : {&actBack_, &actNext_, &actCancel_, &actHelp_}) AddAction(*action);
  btnBack_.SetAction(actBack_);
  btnNext_.SetAction(actNext_);
  btnCancel_.SetAction(actCancel_);
  btnHelp_.SetAction(actHelp_);
  SetDefaultButton(btnNext_);
  SetCancelButton(btnCancel_);
  OnHelp([this] { actHelp_.Execute(); });
  OnClosed = [this] { DeleteCopies(entries_, scheduled_); };
  SetCaptions();

  if (Result<std::vector<std::pair<std::wstring, std::wstring>>> list = system_->HiveList()) {
    entries_ = HiveEntries(
        *list, [this](wchar_t letter) { return system_->DeviceOf(letter); }, tempDir);
  }
  saved_.assign(entries_.size(), false);
  scheduled_.assign(entries_.size(), false);

  // The three rows of figures line up: labels, bars and numbers in columns. The labels get a little room to spare,
  // as the static control drew the longest one a pixel short of its last character.
  long labels = 0, figures = 0;
  for (const ui::Label* label : {&lblNow_, &lblAfterLabel_, &lblDiffLabel_})
    labels = std::max(labels, label->Preferred().cx);
  for (ui::Label* label : {&lblNow_, &lblAfterLabel_, &lblDiffLabel_}) label->minimumWidth = labels + ui::Scale(4);
  lblBefore_.SetText(KbText(int64_t{999'999'999} * 1024, L","));
  figures = lblBefore_.Preferred().cx;
  for (ui::Label* label : {&lblBefore_, &lblAfter_, &lblDiff_}) label->minimumWidth = figures;

  pages_.Add(ui::Column({lblWelcome_, lblWelcome1_, lblWelcome2_, lblWelcome3_, lblWelcome4_, lblWelcome5_}, 9));
  pages_.Add(ui::Column(
      {ui::Row({lblNow_, ui::Stretch(imgBefore_), lblBefore_, ui::Space{lblAfterPercent_.Preferred().cx}}),
       ui::Row({lblAfterLabel_, ui::Stretch(imgAfter_), lblAfter_, lblAfterPercent_}),
       ui::Row({lblDiffLabel_, ui::Gap{}, lblDiff_, lblDiffPercent_}), ui::Space{6}, lblResult_, lblResult2_},
      9));
  pages_.Select(0);
  SetLayout(ui::Column(
      {heading_.Layout(), ui::Stretch(pages_), rule_, ui::Row({btnHelp_, ui::Gap{}, btnBack_, btnNext_, btnCancel_})},
      9));
  // Wrapped labels measure at the width they were last placed at, and the first fitting places them at the final
  // one; the second then gives the pages their true height.
  FitToContent(520);
  FitToContent(520);
}

TfrmCompacta::~TfrmCompacta() { DeleteCopies(entries_, scheduled_); }

void TfrmCompacta::SetCaptions() {
  using foundation::Text;
  SetText(ui::PlainText(Text(text::Compacta)));
  heading_.SetTexts(Text(text::Compacta), Text(text::CompactaLine));
  lblWelcome_.SetText(Text(text::Welcome));
  lblWelcome1_.SetText(Text(text::WelcomeLine1));
  lblWelcome2_.SetText(Text(text::WelcomeLine2));
  lblWelcome3_.SetText(Text(text::WelcomeLine3));
  lblWelcome4_.SetText(Text(text::WelcomeLine4));
  lblWelcome5_.SetText(Text(text::WelcomeLine5));
  lblNow_.SetText(Text(text::SizeNow));
  lblAfterLabel_.SetText(Text(text::SizeAfter));
  lblDiffLabel_.SetText(Text(text::SizeDifference));
  actBack_.SetCaption(Text(text::Back));
  actNext_.SetCaption(Text(text::Next));
  actCancel_.SetCaption(Text(text::Cancel));
  actHelp_.SetCaption(Text(text::Help));
}

void TfrmCompacta::SetButtons(bool back, bool next, bool cancel) {
  backOn_ = back;
  nextOn_ = next;
  cancelOn_ = cancel;
  UpdateActions();
}

void TfrmCompacta::ToWelcome() {
  // Copies that will not replace anything are not kept.
  DeleteCopies(entries_, scheduled_);
  pages_.Select(0);
  SetButtons(false, true, true);
}

void TfrmCompacta::NextOnWelcome() {
  using foundation::Text;
  SetButtons(backOn_, false, false);
  const std::wstring question = Text(text::AnalyseWarning1) + L"\r\n\r\n" + Text(text::AnalyseWarning2) + L"\r\n" +
                                Text(text::AnalyseWarning3) + L"\r\n\r\n" + Text(text::AnalyseWarning4);
  if (ui::MessageBox(Handle(), question, Text(text::Compacta), MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
    SetButtons(backOn_, true, true);
    return;
  }
  if (entries_.empty()) {
    ui::MessageBox(Handle(), Text(text::NoHives), Text(text::Compacta), MB_ICONWARNING);
    SetButtons(backOn_, true, true);
    return;
  }
  HiveSaver saver(*system_, entries_);
  int result = HiveSaver::kCancelled;
  {
    TfrmWait wait(*this, CopyScreen(), saver);
    wait.ShowModal();
    result = wait.Result();
  }
  saved_ = saver.Saved();
  if (result == HiveSaver::kSaved) {
    ShowGain();
    return;
  }
  DeleteCopies(entries_, scheduled_);
  if (result == HiveSaver::kFailed) {
    ui::MessageBox(Handle(), Text(text::SaveFailed), Text(text::Compacta), MB_ICONERROR);
  }
  pages_.Select(0);
  SetButtons(false, true, true);
}

void TfrmCompacta::ShowGain() {
  using foundation::Text;
  const std::optional<Gain> gain = ComputeGain(HivesSize(entries_), CopiesSize(entries_));
  if (!gain) {
    DeleteCopies(entries_, scheduled_);
    ui::MessageBox(Handle(), Text(text::NoHiveSize), Text(text::Compacta), MB_ICONWARNING);
    SetButtons(false, true, true);
    return;
  }
  pages_.Select(1);
  SetButtons(true, true, true);
  const std::wstring thousands = platform::UserNumberSeparators().thousands;
  imgBefore_.SetShare(1);
  imgAfter_.SetShare(static_cast<double>(gain->after) / static_cast<double>(gain->before));
  lblBefore_.SetText(KbText(gain->before, thousands));
  lblAfter_.SetText(KbText(gain->after, thousands));
  lblAfterPercent_.SetText(L"(" + std::to_wstring(gain->afterPercent) + L"%)");
  lblDiff_.SetText(KbText(gain->before - gain->after, thousands));
  lblDiffPercent_.SetText(L"(" + std::to_wstring(gain->differencePercent) + L"%)");
  if (gain->worthIt) {
    lblResult_.SetText(Text(text::CanShrink, lblDiff_.Text() + L" " + lblDiffPercent_.Text()));
    lblResult2_.SetText(Text(text::CanShrinkNext));
    actCancel_.SetCaption(Text(text::Cancel));
  } else {
    lblResult_.SetText(Text(text::NoNeed));
    lblResult2_.SetText(Text(text::NoNeedClose));
    actCancel_.SetCaption(Text(text::Close));
    SetButtons(false, false, true);
  }
  Arrange();
}

void TfrmCompacta::NextOnResult() {
  using foundation::Text;
  const std::wstring question = Text(text::RestartWarning1) + L"\r\n\r\n" + Text(text::RestartWarning2);
  if (ui::MessageBox(Handle(), question, Text(text::Compacta), MB_YESNO | MB_ICONWARNING) != IDYES) return;
  SetButtons(false, false, true);
  const Replacement replacement = ReplaceHives(*system_, entries_, saved_);
  scheduled_ = replacement.scheduled;
  DeleteCopies(entries_, scheduled_);
  if (!replacement.failure) {
    ui::MessageBox(Handle(), Text(text::ReplaceFailed, platform::ErrorText(replacement.failure)), Text(text::Compacta),
                   MB_ICONERROR);
    return;
  }
  if (const Status flagged = WriteSuccessFlag(programFolder_); !flagged) {
    ui::MessageBox(Handle(), Text(text::RestartFailed, platform::ErrorText(flagged)), Text(text::Compacta),
                   MB_ICONERROR);
    return;
  }
  Ignore(system_->EnablePrivilege(L"SeShutdownPrivilege"));
  if (const Status restarted = system_->Restart(); !restarted) {
    ui::MessageBox(Handle(), Text(text::RestartFailed, platform::ErrorText(restarted)), Text(text::Compacta),
                   MB_ICONERROR);
  }
}

}  // namespace compacta
