#include "freshet_window.h"

#include <algorithm>

#include "formats/crypto.h"
#include "formats/strings.h"
#include "foundation/globals.h"
#include "platform/error.h"
#include "platform/shell.h"
#include "texts.h"
#include "ui/message_box.h"

namespace freshet {
namespace {

constexpr UINT kStartTimer = 1;
constexpr uint8_t kBalloonSeconds = 20;

std::wstring Unscrambled(const std::wstring& text) { return foundation::UnscrambleText(text).value_or(L""); }

}  // namespace

StartMode StartModeOf(int argc, wchar_t** argv) {
  if (argc < 2) return StartMode::kVisible;
  if (formats::SameText(argv[1], L"/schedulestart")) return StartMode::kSchedule;
  if (formats::SameText(argv[1], L"/initstart")) return StartMode::kInit;
  return StartMode::kVisible;
}

TfrmMain::Beacon::Beacon(std::wstring_view caption) {
  CreateOwn(kWindowClass, WS_POPUP, WS_EX_TOOLWINDOW, nullptr, caption);
}

TfrmMain::TfrmMain(StartMode mode, UpdateSetup setup)
    : ui::Form(nullptr, {}, Kind::kMain, false),
      mode_(mode),
      setup_(std::move(setup)),
      caption_(ui::PlainText(Unscrambled(foundation::Special().caption))),
      beacon_(caption_),
      trayIcon_(this),
      heading_(*this, ui::ProgramIcon(32), caption_, foundation::Text(text::FreshetLine), 360),
      lblStatusLabel_(*this, foundation::Text(text::StatusLabel)),
      lblStatus_(*this, foundation::Text(text::Connecting)),
      lblTimeLeftLabel_(*this, foundation::Text(text::TimeLeftLabel)),
      lblTimeLeft_(*this, foundation::Text(text::NotKnownYet)),
      lblRateLabel_(*this, foundation::Text(text::RateLabel)),
      lblRate_(*this, foundation::Text(text::NotKnownYet)),
      pbProgress_(*this),
      rule_(*this),
      btnClose_(*this, foundation::Text(text::Close)) {
  SetText(caption_);
  // The labels on the left share one width, so that the values line up.
  long labels = 0;
  for (ui::Label* label : {&lblStatusLabel_, &lblTimeLeftLabel_, &lblRateLabel_})
    labels = std::max(labels, label->Preferred().cx);
  for (ui::Label* label : {&lblStatusLabel_, &lblTimeLeftLabel_, &lblRateLabel_}) label->minimumWidth = labels;
  SetLayout(ui::Column(
      {heading_.Layout(), ui::Space{4}, ui::Row({lblStatusLabel_, ui::Stretch(lblStatus_)}), pbProgress_,
       ui::Row({lblTimeLeftLabel_, ui::Stretch(lblTimeLeft_)}), ui::Row({lblRateLabel_, ui::Stretch(lblRate_)}),
       ui::Space{2}, rule_, ui::Row({ui::Gap{}, btnClose_})},
      9));
  FitToContent(440);
  SetCancelButton(btnClose_);
  // The button stops a download at its next block; the window closes once the check has come to its end.
  btnClose_.OnClick = [this] {
    cancelled_ = true;
    if (!busy_) Close();
  };
  OnCloseQuery = [this] {
    cancelled_ = true;
    return !busy_;
  };

  trayIcon_.SetIcon(ui::ProgramIcon(16));
  trayIcon_.SetHint(caption_);
  // Only a balloon that offers the installer starts it.
  trayIcon_.OnBalloonHintClick = [this] {
    if (offered_) RunInstaller();
  };
  const auto dismissed = [this] {
    cancelled_ = true;
    Close();
  };
  trayIcon_.OnBalloonHintHide = dismissed;
  trayIcon_.OnBalloonHintTimeout = dismissed;

  StartTimer(kStartTimer, 1000, [this] {
    StopTimer(kStartTimer);
    Start();
  });
}

TfrmMain::~TfrmMain() = default;

bool TfrmMain::Pump() { return ui::ProcessMessages() && !cancelled_; }

bool TfrmMain::ShowProgress(const TransferState& state) {
  const auto elapsed = std::chrono::steady_clock::now() - started_;
  const auto reading =
      meter_.Read(state, static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
  pbProgress_.SetPercent(reading.percent);
  if (reading.timeLeft) lblTimeLeft_.SetText(*reading.timeLeft);
  if (reading.rate) lblRate_.SetText(*reading.rate);
  return Pump();
}

void TfrmMain::Tell(foundation::TextId id, std::wstring_view s, UINT icon) {
  if (mode_ == StartMode::kSchedule) return;
  ui::MessageBox(Handle(), ui::PlainText(foundation::Text(id, s)), caption_, icon);
}

void TfrmMain::Start() {
  ForgetInstalledInstaller(setup_.tempDir);
  uint8_t digit = 0;
  formats::StrongRandom({&digit, 1});
  installer_ = NewInstallerPath(setup_.tempDir, digit % 10);
  if (mode_ == StartMode::kInit) {
    const WaitingInstaller waiting = ReadWaitingInstaller();
    if (!waiting.file.empty() && platform::FileExists(waiting.file)) {
      installer_ = waiting.file;
      installerVersion_ = waiting.version;
      OfferInTray();
      return;
    }
  }

  cancelled_ = false;
  busy_ = true;
  CheckHooks hooks;
  hooks.status = [this](const std::wstring& status) { lblStatus_.SetText(status); };
  hooks.wait = [this] { return Pump(); };
  hooks.progress = [this](const TransferState& state) { return ShowProgress(state); };
  started_ = std::chrono::steady_clock::now();
  meter_ = {};
  state_ = CheckForUpdates(setup_, installer_, hooks);
  busy_ = false;
  Show(false);

  const std::wstring home = Unscrambled(foundation::Special().homeUrl);
  switch (state_) {
    case kUpToDate:
      if (mode_ != StartMode::kSchedule) {
        ui::MessageBox(Handle(), ui::PlainText(foundation::Text(text::UpToDate, caption_)),
                       ui::PlainText(foundation::Text(text::Information)), MB_ICONINFORMATION);
      }
      break;
    case kFailed: Tell(text::CheckFailed, home, MB_ICONWARNING); break;
    case kNotSetUp: Tell(text::NotSetUp, {}, MB_ICONINFORMATION); break;
    case kInstallerReady:
      installerVersion_ = ReadWaitingInstaller().version;
      if (mode_ == StartMode::kSchedule) {
        OfferInTray();
        return;
      }
      RunInstaller();
      return;
    case kDataUpdated:
    case kLanguagesUpdated: Tell(text::PackagesUpdated, home, MB_ICONINFORMATION); break;
    case kUndecided: break;
  }
  Close();
}

void TfrmMain::OfferInTray() {
  offered_ = true;
  Show(false);
  trayIcon_.SetIconVisible(true);
  const std::wstring title = foundation::Text(text::TrayBalloonTitle);
  const std::wstring body = foundation::Text(text::InstallerWaiting, caption_ + L" " + installerVersion_);
  trayIcon_.ShowBalloonHint(ui::PlainText(title), ui::PlainText(body), components::TCoolTrayIcon::BalloonIcon::kInfo,
                            kBalloonSeconds);
}

void TfrmMain::RunInstaller() {
  offered_ = false;
  trayIcon_.OnBalloonHintHide = nullptr;
  trayIcon_.OnBalloonHintTimeout = nullptr;
  trayIcon_.SetIconVisible(false);
  // Checked again now: the file has waited in a folder that other programs can write to.
  auto held = HoldCheckedInstaller(setup_, installer_, installerVersion_);
  if (!held) {
    ui::MessageBox(Handle(), ui::PlainText(foundation::Text(text::InstallerRefused, installerVersion_)), caption_,
                   MB_ICONWARNING);
    Close();
    return;
  }
  auto started = platform::ShellRun({installer_, {}, {}, L"open", SW_SHOWNORMAL, Handle()});
  if (!started) {
    ui::MessageBox(Handle(),
                   ui::PlainText(foundation::Text(text::InstallerNotStarted, platform::ErrorText(started.Error()))),
                   caption_, MB_ICONWARNING);
    Close();
    return;
  }
  const platform::Handle process = std::move(*started);
  // Only a running installer may take the places of the programs; until then they go on as they were.
  EndSuitePrograms();
  Close();
}

}  // namespace freshet
