#include "oneclick_window.h"

#include <commctrl.h>
#include <uxtheme.h>

#include "details.h"
#include "engines/backup/backup_writer.h"
#include "foundation/data_files.h"
#include "foundation/file_status.h"
#include "foundation/globals.h"
#include "foundation/result_lists.h"
#include "foundation/text_services.h"
#include "foundation/texts.h"
#include "platform/error.h"
#include "platform/files.h"
#include "texts.h"
#include "ui/app.h"
#include "ui/message_box.h"

namespace dialogs {
namespace {

using foundation::Results;

constexpr UINT kBlinkTimer = 1, kScheduleTimer = 2, kBalloonTimer = 3;
// Where a check box's text begins, in 96-dpi pixels.
constexpr int kBoxWidth = 17;

struct AreaLook {
  const wchar_t* icon;
  foundation::TextId desc;
  // While its clean runs, and once it has run whole.
  foundation::TextId cleaning, cleaned;
};
constexpr AreaLook kLooks[kAreaCount] = {
    {L"oneclick-registry", text::RegistryDesc, text::Repairing, text::Repaired},
    {L"oneclick-shortcuts", text::ShortcutsDesc, text::Repairing, text::Repaired},
    {L"oneclick-startup", text::StartupDesc, text::Repairing, text::Repaired},
    {L"oneclick-junk", text::JunkDesc, text::RemovingJunk, text::JunkRemoved},
    {L"oneclick-privacy", text::PrivacyDesc, text::ErasingTracks, text::TracksErased},
    {L"oneclick-spyware", text::SpywareDesc, text::Repairing, text::Repaired},
};
const AreaLook& Look(Area area) { return kLooks[static_cast<size_t>(area)]; }

constexpr const wchar_t* kTrayFrames[] = {L"oneclick-tray1", L"oneclick-tray2", L"oneclick-tray3", L"oneclick-tray4"};

// The two buttons are the system's or skinned ones; both have a caption and a click.
template <class Button>
std::unique_ptr<ui::Control> MakeButton(ui::Window& parent, std::function<void()> click, Button** made) {
  auto button = std::make_unique<Button>(parent);
  button->OnClick = std::move(click);
  *made = button.get();
  return button;
}

}  // namespace

Tfrmoneclick::AreaControls::AreaControls(ui::Window& parent, Area area)
    : area(area),
      image(parent, ui::NamedIcon(Look(area).icon, 32), 32),
      check(parent),
      desc(parent),
      status(parent),
      details(parent) {
  check.SetFont(ui::Font(ui::FontKind::kBold));
}

Tfrmoneclick::Tfrmoneclick(ui::Window* parent, Options options)
    : ui::Form(parent, foundation::Text(text::OneClick), parent ? Kind::kEmbedded : Kind::kMain, false),
      options_(std::move(options)),
      parent_(parent),
      lbProcess(*this),
      pbProcess(*this),
      anProcess(*this),
      lbContinue(*this, {}, 420),
      lblTracks(*this),
      trayIcon(this) {
  if (!options_.firstArgument) options_.firstArgument = FirstArgument();
  for (Area area : kAreas) {
    auto& row = areas_[static_cast<size_t>(area)];
    row = std::make_unique<AreaControls>(*this, area);
    row->details.MakeLink([this, area] { ShowAreaDetails(*this, area); });
  }
  // Tab follows the window's creation order; the Options link stands beside the privacy row, so it comes after it.
  ::SetWindowPos(lblTracks.Handle(), Controls(Area::kPrivacy).details.Handle(), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (options_.skinnedButtons) {
    btnStart_ = MakeButton<components::TimageBtn>(
        *this, [this] { btnStartClick(); }, &skinnedStart_);
    btnCancel_ = MakeButton<components::TimageBtn>(
        *this, [this] { btnCancelClick(); }, &skinnedCancel_);
    skinnedStart_->SetAlignCenter(true);
    skinnedCancel_->SetAlignCenter(true);
  } else {
    ui::Button* plain = nullptr;
    btnStart_ = MakeButton<ui::Button>(
        *this, [this] { btnStartClick(); }, &plain);
    btnCancel_ = MakeButton<ui::Button>(
        *this, [this] { btnCancelClick(); }, &plain);
  }
  btnCancel_->Enable(false);
  // Enter from any area's box scans, or repairs once a scan has found something.
  SetDefaultControl(*btnStart_);

  actCancel.OnExecute([this] {
    StopOneClickThreads();
    Close();
  });
  actPrivacytracks.OnExecute([this] { ShowTracksSelection(*this); });
  actOptions.OnExecute([this] { ShowTracksOptions(*this); });
  lblTracks.MakeLink([this] {
    RECT bounds;
    ::GetWindowRect(lblTracks.Handle(), &bounds);
    PopTracks.Popup(*this, {bounds.left, bounds.bottom});
  });

  // FormCreate: the stored choice of areas, then the captions.
  const AreaChoice choice = ReadSelectedAreas(Ticked());
  for (size_t i = 0; i < kAreaCount; ++i) areas_[i]->check.SetChecked(choice[i]);
  LoadOneClickCaptions();
  PopTracks.Add(actPrivacytracks);
  PopTracks.Add(actOptions);
  trayMenu.Add(actCancel);

  std::vector<HICON> frames;
  trayIcons_.Reset(::ImageList_Create(ui::Scale(16), ui::Scale(16), ILC_COLOR32 | ILC_MASK, 4, 0));
  for (const wchar_t* frame : kTrayFrames) ::ImageList_AddIcon(trayIcons_.Get(), ui::NamedIcon(frame, 16));
  trayIcon.SetIcon(ui::NamedIcon(kTrayFrames[0], 16));
  trayIcon.SetIconList(trayIcons_.Get());
  trayIcon.SetPopupMenu(&trayMenu);
  trayIcon.SetHint(ui::PlainText(foundation::Text(text::OneClick)));
  trayIcon.OnClick = [this] { trayIcon.ShowMainForm(); };
  const auto balloonGone = [this] {
    if (tag_ != 2) Close(0);
  };
  trayIcon.OnBalloonHintHide = balloonGone;
  trayIcon.OnBalloonHintTimeout = balloonGone;
  trayIcon.OnBalloonHintClick = balloonGone;

  On(WM_ONECLICK_RELOADLANGUAGE, [this](WPARAM, LPARAM) -> std::optional<LRESULT> {
    LoadOneClickCaptions();
    return 0;
  });
  // A page of the dashboard drags the dashboard by its empty parts.
  On(WM_LBUTTONDOWN, [this](WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (!parent_) return std::nullopt;
    ::ReleaseCapture();
    ::SendMessageW(::GetAncestor(Handle(), GA_ROOT), WM_NCLBUTTONDOWN, HTCAPTION, 0);
    return 0;
  });
  StartTimer(kBlinkTimer, 500, [this] {
    if (blinking_ && options_.blinks) Controls(*blinking_).image.Show(!Controls(*blinking_).image.Visible());
  });
  StartTimer(kScheduleTimer, 1000, [this] { ScheduledRun(); });
  OnCloseQuery = [this] {
    closing_ = true;
    StopOneClickThreads();
    return true;
  };
  OnClosed = [this] { SaveChoice(); };
  SetColours(colours_);
  FinishLayout(options_.bannerHeight);
}

Tfrmoneclick::~Tfrmoneclick() {
  SaveChoice();
  StopOneClickThreads();
  progressView_.reset();
  ended_.clear();
}

void Tfrmoneclick::FinishLayout(int bannerHeight) {
  std::vector<ui::Item> rows;
  if (bannerHeight > 0) rows.push_back(ui::Space{bannerHeight});
  long statusWidth = ui::Scale(150);
  for (const std::wstring& sample :
       {foundation::Text(text::Problems, L"10000"), foundation::Text(text::JunkFound, L"1,023.99 MB"),
        foundation::Text(text::PartlyRepaired, L"1000", L"1000"), foundation::Text(text::Repaired),
        foundation::Text(text::Repairing), foundation::Text(text::NoProblems)}) {
    statusWidth = std::max(statusWidth, ui::MeasureText(sample, ui::Font()).cx + ui::Scale(4));
  }
  for (auto& row : areas_) {
    row->status.minimumWidth = statusWidth;
    // The system draws a label's text a little wider than it measures it.
    row->desc.minimumWidth = row->desc.Preferred().cx + ui::Scale(8);
    ui::Box links = ui::Row({row->details}, 12);
    if (row->area == Area::kPrivacy) links.items.push_back(lblTracks);
    // The picture keeps its room while a done area hides it; the description stands under the name, clear of the box.
    ui::Box picture = ui::Column({row->image, ui::Row({ui::Space{32}}, 0)}, 0);
    ui::Box named = ui::Column({row->check, ui::Row({ui::Space{kBoxWidth}, row->desc}, 0)}, 2);
    rows.push_back(
        ui::Row({std::move(picture), ui::Stretch(std::move(named)), ui::Column({row->status, links}, 2)}, 8));
  }
  rows.push_back(ui::Gap{});
  rows.push_back(ui::Row({anProcess, ui::Stretch(ui::Column({lbProcess, pbProcess}, 4))}, 10));
  rows.push_back(lbContinue);
  if (options_.skinnedButtons) {
    // The skin places the buttons; the layout keeps their height free.
    rows.push_back(ui::Space{34});
  } else {
    rows.push_back(ui::Row({ui::Gap{}, *btnStart_, *btnCancel_}));
  }
  ui::Box content = ui::Column(std::move(rows), 10);
  SetLayout(content);
  // The longest texts of the process area decide the width, so that nothing is cut when they appear.
  lbContinue.SetText(foundation::Text(text::RepairIncomplete));
  lbProcess.SetText(foundation::Text(text::PleaseWait));
  FitToContent(640);
  lbContinue.SetText({});
  for (auto& row : areas_) {
    // An empty status keeps its room, so that the links beside it stay where they are. Before a scan a row says
    // nothing: the done text of a repair would read as if something had been removed.
    row->status.SetText({});
    row->details.Show(false);
  }
  EndProcess();
  lbContinue.Show(false);
  Relayout();
}

void Tfrmoneclick::Relayout() {
  Arrange();
  // Controls that moved leave nothing of themselves behind.
  ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Tfrmoneclick::LoadOneClickCaptions() {
  for (auto& row : areas_) {
    row->check.SetText(foundation::Text(AreaTitle(row->area)));
    row->desc.SetText(foundation::Text(Look(row->area).desc));
    row->details.SetText(foundation::Text(text::ShowDetails));
  }
  btnStart_->SetText(foundation::Text(tag_ == 2 ? text::RepairButton : text::StartScan));
  btnCancel_->SetText(foundation::Text(text::Cancel));
  actCancel.SetCaption(foundation::Text(text::CancelPass));
  lblTracks.SetText(foundation::Text(text::Options));
  actOptions.SetCaption(foundation::Text(text::Options));
  actPrivacytracks.SetCaption(foundation::Text(text::TracksToErase));
}

void Tfrmoneclick::SetColour(HWND control, COLORREF colour) {
  textColours_[control] = colour;
  ::InvalidateRect(control, nullptr, TRUE);
}

void Tfrmoneclick::SetColours(const OneClickColours& colours) {
  colours_ = colours;
  textColours_.clear();
  const auto apply = [this](const std::optional<COLORREF>& colour, ui::Window& control) {
    if (colour) SetColour(control.Handle(), *colour);
  };
  for (auto& row : areas_) {
    if (colours.title) {
      // A themed check box draws its text in the theme's colour; the skin's colour needs the plain one.
      ::SetWindowTheme(row->check.Handle(), L"", L"");
      SetColour(row->check.Handle(), *colours.title);
    }
    apply(colours.desc, row->desc);
    SetColour(row->details.Handle(), colours.problems);
  }
  apply(colours.process, lbProcess);
  apply(colours.process, lbContinue);
  // The tracks menu is always offered, so it looks like a link whatever the skin says of the progress texts.
  SetColour(lblTracks.Handle(), colours.process.value_or(RGB(0x1a, 0x5f, 0xa8)));
  if (skinnedStart_ && colours.button) {
    skinnedStart_->SetFontColor(*colours.button);
    skinnedCancel_->SetFontColor(*colours.button);
  }
  backBrush_.Reset(colours.back ? ::CreateSolidBrush(*colours.back) : nullptr);
  anProcess.SetBackColour(colours.back.value_or(::GetSysColor(COLOR_BTNFACE)));
  Invalidate();
}

LRESULT Tfrmoneclick::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      const HDC dc = reinterpret_cast<HDC>(wParam);
      const auto colour = textColours_.find(reinterpret_cast<HWND>(lParam));
      if (colour == textColours_.end() && !backBrush_) break;
      if (colour != textColours_.end()) ::SetTextColor(dc, colour->second);
      ::SetBkMode(dc, TRANSPARENT);
      return reinterpret_cast<LRESULT>(backBrush_ ? static_cast<HBRUSH>(backBrush_.Get())
                                                  : ::GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_ERASEBKGND: {
      if (!paintBackground && !backBrush_) break;
      const RECT client = ClientRect();
      const HDC dc = reinterpret_cast<HDC>(wParam);
      if (backBrush_) ::FillRect(dc, &client, static_cast<HBRUSH>(backBrush_.Get()));
      if (paintBackground) paintBackground(dc, client);
      return 1;
    }
  }
  return ui::Form::WindowProc(message, wParam, lParam);
}

AreaChoice Tfrmoneclick::Ticked() const {
  AreaChoice choice{};
  for (size_t i = 0; i < kAreaCount; ++i) choice[i] = areas_[i] && areas_[i]->check.Checked();
  return choice;
}

void Tfrmoneclick::SaveChoice() const {
  if (areas_[0] && ::IsWindow(areas_[0]->check.Handle())) WriteSelectedAreas(Ticked());
}

void Tfrmoneclick::ShowStatus(AreaControls& row, std::wstring_view text, bool problem) {
  row.status.SetText(text);
  SetColour(row.status.Handle(), problem ? colours_.problems : colours_.analysis);
  row.status.Show(true);
}

void Tfrmoneclick::SetStartMode(int tag) {
  tag_ = tag;
  btnStart_->SetText(foundation::Text(tag == 2 ? text::RepairButton : text::StartScan));
}

void Tfrmoneclick::StartProcess() {
  cancelled_ = false;
  busy_ = true;
  btnStart_->Enable(false);
  btnCancel_->Enable(true);
  lbProcess.SetText(foundation::Text(text::PleaseWait));
  for (ui::Window* control : std::initializer_list<ui::Window*>{&lbProcess, &pbProcess, &anProcess}) {
    control->Show(true);
  }
  pbProcess.SetPercent(0);
  anProcess.Play();
  lbContinue.Show(false);
  Relayout();
}

void Tfrmoneclick::EndProcess() {
  busy_ = false;
  blinking_.reset();
  anProcess.Stop();
  for (ui::Window* control : std::initializer_list<ui::Window*>{&lbProcess, &pbProcess, &anProcess}) {
    control->Show(false);
  }
  btnStart_->Enable(true);
  btnCancel_->Enable(false);
}

void Tfrmoneclick::RunAndWait(std::unique_ptr<platform::Worker>& field, AreaWorker worker,
                              const std::function<void(const AreaOutcome&)>& done) {
  if (!worker.thread) {
    done(worker.finish ? worker.finish() : AreaOutcome{});
    return;
  }
  field = std::move(worker.thread);
  platform::Worker* thread = field.get();
  if (worker.progress) {
    progressView_ = std::make_unique<ui::ProgressView>(*this, *worker.progress, &lbProcess, &pbProcess, worker.rule);
  }
  // A fault that ends the thread is the area's failure, told where the pass tells its others: in the area's row and
  // the closing list, and in an unattended run in no box.
  thread->TellFaultItself();
  thread->OnTerminate = [this, &field, thread, finish = std::move(worker.finish), done] {
    if (progressView_) progressView_->Show();
    AreaOutcome outcome = finish ? finish() : AreaOutcome{};
    if (thread->Failed()) {
      const std::wstring fault = foundation::WorkFaultText(thread->Fault());
      outcome.notScanned = fault;
      outcome.failures.push_back(fault);
      outcome.stopped = true;
    }
    ended_.push_back(std::move(field));
    done(outcome);
  };
  thread->Start();
  while (field) {
    if (!ui::ProcessMessages()) {
      StopOneClickThreads();
      break;
    }
    // Woken by the window's messages and by the worker's hand-overs alike, so that neither waits for a timeout.
    const HANDLE pending = platform::GuiQueue::Pending();
    if (field && ::MsgWaitForMultipleObjects(1, &pending, FALSE, 100, QS_ALLINPUT) == WAIT_OBJECT_0) {
      platform::GuiQueue::RunPending();
    }
  }
  progressView_.reset();
  // Each ended thread has run its OnTerminate; what is left of it ends at once.
  ended_.clear();
}

void Tfrmoneclick::btnStartClick() {
  if (busy_) return;
  Ignore(foundation::LoadRegistryExclusions(Results().exclusions, platform::ProgramFolder()));
  if (tag_ == 2) {
    RunOneClickRepair();
  } else {
    RunOneClickScan();
  }
}

void Tfrmoneclick::btnCancelClick() {
  StopOneClickThreads();
  trayIcon.SetCycleIcons(false);
}

void Tfrmoneclick::StopOneClickThreads() {
  cancelled_ = true;
  for (auto* fields : {&scans_, &cleans_}) {
    for (auto& field : *fields) {
      if (!field) continue;
      // OnTerminate moves the field away while WaitFor serves it, so hold the thread here.
      platform::Worker* thread = field.get();
      thread->Terminate();
      thread->WaitFor();
    }
  }
}

void Tfrmoneclick::RunOneClickScan() {
  const AreaChoice ticked = Ticked();
  if (std::find(ticked.begin(), ticked.end(), true) == ticked.end()) return;
  StartProcess();
  total_ = 0;
  found_ = {};
  repaired_ = {};
  Results().Clear();
  for (auto& row : areas_) {
    row->status.SetText({});
    row->details.Show(false);
  }
  formats::Strings notScanned;
  for (Area area : kAreas) {
    const size_t i = static_cast<size_t>(area);
    if (!ticked[i]) continue;
    if (cancelled_) break;
    AreaControls& row = *areas_[i];
    blinking_ = area;
    ShowStatus(row, foundation::Text(text::Analysing), false);
    RunAndWait(scans_[i], options_.makeScan(area), [this, &row, &notScanned](const AreaOutcome& outcome) {
      blinking_.reset();
      row.image.Show(false);
      const Area area = row.area;
      if (!outcome.notScanned.empty()) {
        ShowStatus(row, foundation::Text(text::NotScanned, L""), true);
        notScanned.push_back(foundation::Text(AreaTitle(area)) + L": " + outcome.notScanned);
        return;
      }
      const bool problem = outcome.count > 0;
      ShowStatus(row, area == Area::kJunk ? JunkText(outcome.bytes) : CountText(outcome.count), problem);
      row.details.Show(problem);
      total_ += outcome.count;
      if (area == Area::kJunk) {
        found_.junkBytes = outcome.bytes;
      } else if (area == Area::kPrivacy) {
        found_.tracks = outcome.count;
      } else {
        found_.problems += outcome.count;
      }
    });
  }
  EndProcess();
  if (cancelled_) {
    SetStartMode(1);
  } else {
    lbContinue.SetText(foundation::Text(total_ > 0 ? text::RepairOffered : text::NoProblems));
    lbContinue.Show(true);
    SetStartMode(total_ > 0 ? 2 : 1);
  }
  Relayout();
  ReportFailures(notScanned);
}

void Tfrmoneclick::RunOneClickRepair() {
  StartProcess();
  repaired_ = {};
  repairComplete_ = true;
  auto& lists = Results();
  lists.backupSession.clear();
  formats::Strings failures;
  if (foundation::IsModuleProtected(L"OneClick") && ListedProblems(lists) > 0) {
    // Without a session the backed-up cleans change nothing and say so, which is what must happen then; the user
    // also learns where the backup was to go and why it could not.
    const std::wstring& folder = foundation::Globals().backupsDir;
    if (auto session = engines::OpenBackupSession(engines::Catalogue(folder), engines::backup_type::kOneClick)) {
      lists.backupSession = *session;
    } else {
      failures.push_back(foundation::Text(text::BackupFolderFailed, platform::ExcludeTrailingSlash(folder),
                                          platform::ErrorText(session.Error())));
    }
  }
  for (Area area : kAreas) {
    const size_t i = static_cast<size_t>(area);
    AreaControls& row = *areas_[i];
    if (!row.check.Checked()) continue;
    if (cancelled_) break;
    const bool something =
        area == Area::kPrivacy ? found_.tracks > 0 && HasSomethingToClean(area) : HasSomethingToClean(area);
    if (!something) continue;
    blinking_ = area;
    ShowStatus(row, foundation::Text(Look(area).cleaning), false);
    RunAndWait(cleans_[i], options_.makeClean(area), [this, &row, &failures](const AreaOutcome& outcome) {
      blinking_.reset();
      row.image.Show(false);
      const Area area = row.area;
      int64_t done = outcome.count;
      if (area == Area::kPrivacy) done = std::max<int64_t>(0, found_.tracks - outcome.notRepaired);
      if (outcome.stopped) done = area == Area::kPrivacy || area == Area::kJunk ? 0 : done;
      if (area == Area::kJunk) {
        repaired_.junkBytes += outcome.bytes;
      } else if (area == Area::kPrivacy) {
        repaired_.tracks += done;
      } else {
        repaired_.problems += done;
      }
      const bool whole = outcome.failures.empty() && !outcome.stopped && outcome.notRepaired == 0;
      if (whole) {
        ShowStatus(row, foundation::Text(Look(area).cleaned), false);
        row.details.Show(false);
        return;
      }
      repairComplete_ = false;
      ShowStatus(row,
                 foundation::Text(text::PartlyRepaired, std::to_wstring(done), std::to_wstring(outcome.notRepaired)),
                 true);
      row.details.Show(true);
      for (const std::wstring& failure : outcome.failures) failures.push_back(failure);
    });
  }
  if (cancelled_) repairComplete_ = false;
  if (!lists.backupSession.empty()) {
    // Nothing ticked, or every clean refused before its backup: the entry would restore nothing.
    Ignore(engines::CloseBackupSession(engines::Catalogue(foundation::Globals().backupsDir), lists.backupSession));
  }
  EndProcess();
  lbContinue.SetText(foundation::Text(repairComplete_ ? text::Repaired
                                      : cancelled_    ? text::RepairStopped
                                                      : text::RepairIncomplete));
  lbContinue.Show(true);
  SetStartMode(1);
  Relayout();
  ReportFailures(failures);
}

void Tfrmoneclick::ReportFailures(const formats::Strings& failures) {
  // An unattended run tells its results in the balloon alone.
  if (failures.empty() || IsScheduledStart(*options_.firstArgument) || closing_) return;
  std::wstring message;
  for (const std::wstring& failure : failures) message += (message.empty() ? L"" : L"\n") + failure;
  ui::MessageBox(Handle(), message, foundation::Text(text::OneClick), MB_OK | MB_ICONWARNING);
}

void Tfrmoneclick::ScheduledRun() {
  StopTimer(kScheduleTimer);
  if (!IsScheduledStart(*options_.firstArgument)) return;
  trayIcon.SetIconVisible(true);
  trayIcon.HideMainForm();
  trayIcon.SetCycleInterval(options_.cycleInterval);
  trayIcon.SetCycleIcons(true);
  if (tag_ != 2) btnStartClick();
  const bool scanfix = ReadScanFix();
  const bool repair = tag_ == 2 && scanfix && !cancelled_;
  if (repair) btnStartClick();
  trayIcon.SetCycleIcons(false);
  if (cancelled_) {
    Close(0);
    return;
  }
  // What the balloon counts is what really happened: the repairs made, or, without a repair, what was found.
  balloon_ = repair ? BalloonText(repaired_, true) : BalloonText(found_, scanfix);
  if (!trayIcon.ShowBalloonHint(ui::PlainText(foundation::Text(text::OneClick)), ui::PlainText(balloon_),
                                components::TCoolTrayIcon::BalloonIcon::kInfo, 20)) {
    // No balloon can be shown, so none will hide: end as if it had.
    if (tag_ != 2) Close(0);
    return;
  }
  // A shell that never reports the balloon's end must not keep an unattended run alive.
  StartTimer(kBalloonTimer, 25000, [this] {
    StopTimer(kBalloonTimer);
    if (tag_ != 2) Close(0);
  });
}

}  // namespace dialogs
