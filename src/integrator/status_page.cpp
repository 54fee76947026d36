#include "status_page.h"

#include "autocare_options.h"
#include "foundation/file_info.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "start_up.h"
#include "texts.h"
#include "ui/message_box.h"

namespace integrator {
namespace {

constexpr UINT kUpdateTimer = 1;

}  // namespace

UpdateInfo ReadUpdateInfo() {
  UpdateInfo info;
  auto key = platform::RegKey::Open(HKEY_CURRENT_USER, foundation::kSettingsRoot);
  if (!key) return info;
  info.updateDate = key->ReadString(L"UpdateDate");
  info.refVersion = key->ReadString(L"RefVersion").value_or(L"");
  return info;
}

TfrmStatus::TfrmStatus(ui::Window& parent, Shared& shared, std::wstring programFolder)
    : ui::Form(&parent, {}, Kind::kEmbedded, false),
      lblTitle(*this),
      lblVersion(*this),
      lbversion(*this),
      lblUpdated(*this),
      lbUpdateDate(*this, L"-"),
      lblReference(*this),
      lbrefDate(*this),
      btnupdate(*this),
      cbAutoOneClick(*this),
      lboneclick(*this),
      lboneclickScheduleStr(*this),
      btnOneclick(*this),
      btnOptions(*this),
      shared_(shared),
      programFolder_(programFolder.empty() ? platform::ProgramFolder() : std::move(programFolder)),
      gbStatus_(*this),
      gbOneclick_(*this) {
  lblTitle.SetFont(ui::Font(ui::FontKind::kHeading));
  for (ui::Label* value : {&lbversion, &lbUpdateDate, &lbrefDate}) value->SetFont(ui::Font(ui::FontKind::kBold));
  btnupdate.OnClick = [this] { btnupdateClick(); };
  cbAutoOneClick.OnClick = [this] { cbAutoOneClickClick(); };
  btnOneclick.OnClick = [this] { btnOneclickClick(); };
  lboneclickScheduleStr.MakeLink([this] { btnOneclickClick(); });
  btnOptions.OnClick = [this] {
    TfrmAutocareOptions options(this, shared_);
    options.ShowModal();
  };
  if (foundation::Globals().portableMode) {
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &cbAutoOneClick, &lboneclick, &lboneclickScheduleStr, &btnOneclick, &btnOptions}) {
      control->Enable(false);
    }
  }
  lblVersion.minimumWidth = lblUpdated.minimumWidth = lblReference.minimumWidth = ui::Scale(150);
  SetLayout(
      ui::Column({lblTitle,
                  ui::Framed{&gbStatus_,
                             ui::Column({ui::Row({lblVersion, lbversion}), ui::Row({lblUpdated, lbUpdateDate}),
                                         ui::Row({lblReference, lbrefDate}), ui::Row({ui::Gap{}, btnupdate})},
                                        8),
                             gbStatus_.Insets()},
                  ui::Framed{&gbOneclick_,
                             ui::Column({cbAutoOneClick, ui::Row({lboneclick, ui::Stretch(lboneclickScheduleStr)}),
                                         ui::Row({ui::Gap{}, btnOneclick, btnOptions})},
                                        8),
                             gbOneclick_.Insets()},
                  ui::Gap{}},
                 12));
  LoadCaptions();
  FormShow();
}

void TfrmStatus::LoadCaptions() {
  using foundation::Text;
  lblTitle.SetText(Text(text::StatusTitle));
  lblVersion.SetText(Text(text::StatusVersion));
  lblUpdated.SetText(Text(text::StatusUpdated));
  lblReference.SetText(Text(text::StatusReference));
  btnupdate.SetText(Text(text::CheckForUpdates));
  gbStatus_.SetText(Text(text::StatusLine));
  gbOneclick_.SetText(Text(text::StatusOneClick));
  cbAutoOneClick.SetText(Text(text::OneClickScheduled));
  lboneclick.SetText(Text(text::ScheduleLabel));
  btnOneclick.SetText(Text(text::ChangeSchedule));
  btnOptions.SetText(Text(text::Options));
  Arrange();
}

void TfrmStatus::FormShow() {
  LoadCaptions();
  lbversion.SetText(foundation::GetVersionValue(platform::ProgramFile(), L"FileVersion"));
  ShowUpdateInfo();
  const ScheduleBox schedule = ReadSchedule(shared_, ScheduledTask::kOneClick);
  cbAutoOneClick.SetChecked(schedule.ticked);
  lboneclickScheduleStr.SetText(schedule.text);
  Arrange();
}

void TfrmStatus::ShowUpdateInfo() {
  const UpdateInfo info = ReadUpdateInfo();
  if (info.updateDate) lbUpdateDate.SetText(*info.updateDate);
  lbrefDate.SetText(info.refVersion);
  Arrange();
}

void TfrmStatus::btnupdateClick() {
  const std::wstring updater = programFolder_ + L"Freshet.exe";
  // A missing updater starts nothing; the first tick then finds no window and shows the values again.
  if (platform::FileExists(updater)) {
    Ignore(platform::ShellRun({.file = updater, .verb = L"open", .owner = Handle()}));
  }
  timerRuns_ = true;
  StartTimer(kUpdateTimer, 2000, [this] { tmrUpdateTimer(); });
}

void TfrmStatus::tmrUpdateTimer() {
  if (::FindWindowW(std::wstring(kUpdaterClass).c_str(), nullptr)) return;
  StopTimer(kUpdateTimer);
  timerRuns_ = false;
  ShowUpdateInfo();
}

void TfrmStatus::cbAutoOneClickClick() {
  const ScheduleBox box = ToggleSchedule(shared_, ScheduledTask::kOneClick, cbAutoOneClick.Checked());
  if (box.failed) {
    ui::MessageBox(Handle(), foundation::Text(text::TaskNotWritten), foundation::Text(text::Error), MB_ICONERROR);
  }
  cbAutoOneClick.SetChecked(box.ticked);
  lboneclickScheduleStr.SetText(box.text);
}

void TfrmStatus::btnOneclickClick() {
  shared_.EditTask(ScheduledTask::kOneClick, Handle());
  lboneclickScheduleStr.SetText(shared_.ScheduleText(ScheduledTask::kOneClick));
}

LRESULT TfrmStatus::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ONECLICK_RELOADLANGUAGE) {
    LoadCaptions();
    cbAutoOneClickClick();
    return 0;
  }
  if (message == WM_LBUTTONDOWN) {
    // The page's background drags the dashboard that holds it.
    ::ReleaseCapture();
    ::SendMessageW(::GetAncestor(Handle(), GA_ROOT), WM_NCLBUTTONDOWN, HTCAPTION, 0);
    return 0;
  }
  return Form::WindowProc(message, wParam, lParam);
}

}  // namespace integrator
