#include "lumora_window.h"

#include <algorithm>

#include "clipboard.h"
#include "foundation/text_services.h"
#include "foundation/texts.h"
#include "foundation/tool_services.h"
#include "instance.h"
#include "platform/error.h"
#include "platform/files.h"
#include "texts.h"
#include "ui/message_box.h"

namespace lumora {
namespace {

constexpr UINT kTickTimer = 1;
constexpr const wchar_t* kTrayIcons[] = {L"memory0", L"memory1", L"memory2", L"memory3"};

std::wstring Percent(int value) { return std::to_wstring(value) + L"%"; }

}  // namespace

TfrmLumora::Beacon::Beacon(std::function<void()> show) {
  CreateOwn(kWindowClass, WS_POPUP, WS_EX_TOOLWINDOW, nullptr, L"Lumora");
  On(kShowMessage, [show = std::move(show)](WPARAM, LPARAM) -> std::optional<LRESULT> {
    show();
    return 0;
  });
}

TfrmLumora::TfrmLumora(LumoraServices services)
    : ui::Form(nullptr, foundation::Text(text::Lumora), Kind::kMain, false),
      services_(std::move(services)),
      heading_(*this, ui::ProgramIcon(32), {}, {}),
      tabs_(*this),
      rammon_(*this),
      scope_(*this),
      labRam_(*this),
      lbRamStatus_(*this),
      labCpu_(*this),
      labCpuPercent_(*this, L"100%"),
      barRam_(*this),
      barCpu_(*this),
      indicator_(*this),
      lblAmount_(*this),
      lblAmountValue_(*this),
      lblOptimizeLine_(*this, {}, 380),
      trackBar_(*this),
      barProgress_(*this),
      btnOptimize_(*this),
      gbClipboard_(*this),
      lblClipboard_(*this),
      lbClipboardSize_(*this),
      btnClear_(*this),
      cbAuto_(*this),
      lblOptimizeAt_(*this),
      lblOptimizeTo_(*this),
      lblOptimizeCpu_(*this),
      seAt_(*this, 0, 1),
      seTo_(*this, 0, 1),
      seCpu_(*this, 0, 100),
      cbStartup_(*this),
      btnRecommended_(*this),
      btnHelp_(*this),
      btnOk_(*this),
      btnCancel_(*this),
      images_(::ImageList_Create(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                                 ILC_COLOR32 | ILC_MASK, 4, 0)),
      tray_(this, *services_.notifyArea),
      beacon_([this] { tray_.ShowMainForm(); }) {
  memory_ = services_.memory();
  totalMb_ = TotalMb(memory_.totalPhysical);

  scope_.SetActive(true);
  scope_.SetBaseline(0);
  scope_.SetPosition(memory_.load);
  scope_.SetLeftTop(std::to_wstring(RoundMb(memory_.totalPhysical)) + L"MB");
  scope_.SetLeftMiddle(std::to_wstring(RoundEven(static_cast<double>(memory_.totalPhysical) / (2 * kMiB))) + L"MB");
  scope_.SetLeftBottom(L"0 B");
  scope_.SetShowLeft(true);

  const AmountRange range = AmountRangeFor(totalMb_);
  trackBar_.SetRange(0, std::max(range.maximum, 0));
  trackBar_.SetTickFrequency(range.tickFrequency);
  trackBar_.OnChange = [this] { lblAmountValue_.SetText(std::to_wstring(trackBar_.Position()) + L" MB"); };
  // Wide enough for the largest amount, so that the figure never runs out of its room.
  lblAmountValue_.SetText(std::to_wstring(std::max(range.maximum, 0)) + L" MB");
  lblAmountValue_.minimumWidth = lblAmountValue_.Preferred().cx;

  const int ceiling = static_cast<int>(std::min<int64_t>(totalMb_, INT32_MAX));
  seAt_.SetRange(0, ceiling);
  seTo_.SetRange(0, ceiling);

  actOptimize_.OnExecute([this] { StartWorker(trackBar_.Position()); });
  actOptimize_.EnabledWhile([this] { return !workerRunning_; });
  actOptimize_.Bind([this](bool enabled, const std::wstring&) { trackBar_.Enable(enabled); });
  actClip_.OnExecute([this] { Ignore(EmptyClipboard(Handle())); });
  actClip_.EnabledWhile([this] { return clipboardSize_ > 0; });
  actRecommand_.OnExecute([this] {
    LumoraSettings recommended = DefaultSettings(totalMb_);
    recommended.autoStart = false;
    LoadControls(recommended);
  });
  actOpen_.OnExecute([this] { tray_.ShowMainForm(); });
  actExit_.OnExecute([this] { Close(); });
  actHelp_.OnExecute([this] { foundation::ShowHelp(Handle(), foundation::help_page::kLumora); });
  for (ui::Action* action : {&actOptimize_, &actClip_, &actRecommand_, &actOpen_, &actExit_, &actHelp_}) {
    AddAction(*action);
  }
  btnOptimize_.SetAction(actOptimize_);
  btnClear_.SetAction(actClip_);
  btnRecommended_.SetAction(actRecommand_);
  btnHelp_.SetAction(actHelp_);
  btnOk_.OnClick = [this] { Save(); };
  btnCancel_.OnClick = [this] { HideToTray(); };
  SetDefaultButton(btnOk_);
  SetCancelButton(btnCancel_);
  OnHelp([this] { actHelp_.Execute(); });
  SetCaptions();

  for (const wchar_t* name : kTrayIcons) ::ImageList_AddIcon(images_, ui::NamedIcon(name, 16));
  trayMenu_.Add(actOpen_);
  trayMenu_.AddSeparator();
  trayMenu_.Add(actClip_);
  trayMenu_.AddSeparator();
  trayMenu_.Add(actExit_);
  tray_.SetIconList(images_);
  tray_.SetPopupMenu(&trayMenu_);
  tray_.OnClick = [this] { tray_.ShowMainForm(); };
  tray_.SetIconVisible(true);

  On(WM_DRAWCLIPBOARD, [this](WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (nextViewer_) ::SendMessageW(nextViewer_, WM_DRAWCLIPBOARD, 0, 0);
    ClipboardChanged();
    return 0;
  });
  On(WM_CHANGECBCHAIN, [this](WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (reinterpret_cast<HWND>(wParam) == nextViewer_) {
      nextViewer_ = reinterpret_cast<HWND>(lParam);
      return 0;
    }
    return nextViewer_ ? ::SendMessageW(nextViewer_, WM_CHANGECBCHAIN, wParam, lParam) : 0;
  });
  On(WM_DESTROY, [this](WPARAM, LPARAM) -> std::optional<LRESULT> {
    // The chain runs through the viewers' windows: a window that goes without leaving it breaks it for the others.
    if (inViewerChain_) ::ChangeClipboardChain(Handle(), nextViewer_);
    inViewerChain_ = false;
    return std::nullopt;
  });
  inViewerChain_ = true;
  nextViewer_ = ::SetClipboardViewer(Handle());

  LoadControls(LoadSettings(totalMb_));
  rule_ = {cbAuto_.Checked(), seAt_.Value(), seTo_.Value(), seCpu_.Value()};
  trackBar_.SetPosition(seTo_.Value() - seAt_.Value());
  lblAmountValue_.SetText(std::to_wstring(trackBar_.Position()) + L" MB");

  // The three labels before the numbers share one width, so that the numbers line up.
  long width = 0;
  for (const ui::Label* label : {&lblOptimizeAt_, &lblOptimizeTo_, &lblOptimizeCpu_})
    width = std::max(width, label->Preferred().cx);
  for (ui::Label* label : {&lblOptimizeAt_, &lblOptimizeTo_, &lblOptimizeCpu_}) label->minimumWidth = width;

  const ui::Box monitor = ui::Row({scope_,
                                   ui::Stretch(ui::Column({labRam_, barRam_, lbRamStatus_, ui::Space{6}, labCpu_,
                                                           ui::Row({ui::Stretch(barCpu_), labCpuPercent_})},
                                                          4)),
                                   indicator_},
                                  12);
  tabs_.Add({}, ui::Column({ui::Framed{&rammon_, monitor, rammon_.Insets()},
                            ui::Row({lblAmount_, ui::Stretch(trackBar_), lblAmountValue_}),
                            ui::Row({ui::Stretch(lblOptimizeLine_), btnOptimize_}, 12), barProgress_,
                            ui::Framed{&gbClipboard_, ui::Row({lblClipboard_, lbClipboardSize_, ui::Gap{}, btnClear_}),
                                       gbClipboard_.Insets()}},
                           9));
  tabs_.Add({}, ui::Column({cbAuto_, ui::Row({lblOptimizeAt_, seAt_.Layout()}),
                            ui::Row({lblOptimizeTo_, seTo_.Layout()}), ui::Row({lblOptimizeCpu_, seCpu_.Layout()}),
                            cbStartup_, ui::Gap{}, ui::Row({ui::Gap{}, btnRecommended_})},
                           9));
  SetCaptions();
  tabs_.ShowControl(barProgress_, false);
  SetLayout(ui::Column({heading_.Layout(), ui::Stretch(tabs_), ui::Row({btnHelp_, ui::Gap{}, btnOk_, btnCancel_})}, 9));
  FitToContent(520);

  Tick();
  StartTimer(kTickTimer, kTickMilliseconds, [this] { Tick(); });
}

TfrmLumora::~TfrmLumora() {
  closing_ = true;
  worker_.reset();
  if (inViewerChain_) ::ChangeClipboardChain(Handle(), nextViewer_);
  inViewerChain_ = false;
  tray_.SetIconVisible(false);
  tray_.SetIconList(nullptr);
  ::ImageList_Destroy(images_);
}

void TfrmLumora::SetCaptions() {
  using foundation::Text;
  SetText(ui::PlainText(Text(text::Lumora)));
  heading_.SetTexts(Text(text::Lumora), Text(text::LumoraLine));
  if (tabs_.Count() == 2) {
    tabs_.SetCaption(0, Text(text::MemoryTab));
    tabs_.SetCaption(1, Text(text::Options));
  }
  rammon_.SetText(Text(text::MemoryMonitor));
  labRam_.SetText(Text(text::MemoryLabel));
  labCpu_.SetText(Text(text::CpuLabel));
  lblAmount_.SetText(Text(text::AmountToFree));
  lblOptimizeLine_.SetText(Text(text::OptimizeLine));
  actOptimize_.SetCaption(Text(text::Optimize));
  gbClipboard_.SetText(Text(text::ClearClipboard));
  actClip_.SetCaption(Text(text::ClearClipboard));
  lblClipboard_.SetText(Text(text::ClipboardSize));
  cbAuto_.SetText(Text(text::AutoOptimize));
  lblOptimizeAt_.SetText(Text(text::OptimizeAt));
  lblOptimizeTo_.SetText(Text(text::OptimizeTo));
  lblOptimizeCpu_.SetText(Text(text::OptimizeCpu));
  cbStartup_.SetText(Text(text::AutoStart));
  actRecommand_.SetCaption(Text(text::Recommended));
  btnOk_.SetText(Text(text::Ok));
  btnCancel_.SetText(Text(text::Cancel));
  actHelp_.SetCaption(Text(text::Help));
  actOpen_.SetCaption(Text(text::ShowWindow));
  actExit_.SetCaption(Text(text::Exit));
}

void TfrmLumora::LoadControls(const LumoraSettings& settings) {
  cbAuto_.SetChecked(settings.autoOptimize);
  seAt_.SetValue(settings.optimizeAt);
  seTo_.SetValue(settings.optimizeTo);
  seCpu_.SetValue(settings.optimizeCpu);
  cbStartup_.SetChecked(settings.autoStart);
}

LumoraSettings TfrmLumora::FromControls() const {
  return {cbAuto_.Checked(), seAt_.Value(), seTo_.Value(), seCpu_.Value(), cbStartup_.Checked()};
}

void TfrmLumora::Tick() {
  if (ticks_ < 10) ++ticks_;
  memory_ = services_.memory();
  barRam_.SetPercent(100 - memory_.load);
  const StatusArguments arguments = StatusArgumentsFor(memory_);
  const std::wstring status = foundation::Text(text::MemoryStatus, arguments.free, arguments.total);
  lbRamStatus_.SetText(status);
  labRam_.SetText(foundation::Text(text::MemoryLabel));
  scope_.SetPosition(memory_.load);
  tray_.SetHint(ui::PlainText(status));
  tray_.SetIconIndex(TrayIconFor(100 - barRam_.Percent()));

  Ignore(services_.cpu->Sample());
  const int cpu = std::clamp(services_.cpu->Percent(), 0, 100);
  labCpuPercent_.SetText(Percent(cpu));
  labCpu_.SetText(foundation::Text(text::CpuLabel));
  barCpu_.SetPercent(cpu);
  indicator_.SetPosition(cpu);
  indicator_.SetBottomText(Percent(cpu));

  if (const auto amount = AutoAmount(rule_, ticks_, memory_, cpu, workerRunning_)) StartWorker(*amount);
}

void TfrmLumora::StartWorker(int megabytes) {
  if (workerRunning_) return;
  worker_.reset();
  worker_ = std::make_unique<MemoryFreer>(megabytes);
  workerRunning_ = true;
  // The figures stand still while the memory is taken and given back, as they would only show the pass itself.
  StopTimer(kTickTimer);
  barProgress_.SetPercent(0);
  tabs_.ShowControl(barProgress_, true);
  Arrange();
  progressView_.emplace(*this, worker_->Progress(), nullptr, &barProgress_, ui::StatusRule::kWhole);
  worker_->OnTerminate = [this] { WorkerDone(); };
  worker_->Start();
  UpdateActions();
}

void TfrmLumora::WorkerDone() {
  if (closing_) return;
  workerRunning_ = false;
  ticks_ = 0;
  progressView_.reset();
  barProgress_.SetPercent(0);
  tabs_.ShowControl(barProgress_, false);
  Arrange();
  StartTimer(kTickTimer, kTickMilliseconds, [this] { Tick(); });
  Tick();
  UpdateActions();
}

void TfrmLumora::ClipboardChanged() {
  clipboardSize_ = ClipboardSize(Handle());
  lbClipboardSize_.SetText(foundation::FormatSize(static_cast<int64_t>(clipboardSize_)));
  Arrange();
  UpdateActions();
}

void TfrmLumora::Save() {
  const LumoraSettings settings = FromControls();
  const Status saved = SaveSettings(settings);
  rule_ = {settings.autoOptimize, settings.optimizeAt, settings.optimizeTo, settings.optimizeCpu};
  Status startup = SetAutoStart(settings.autoStart, platform::ProgramFile());
  if (!saved || !startup) {
    Status failure = saved;
    failure.Merge(startup);
    ui::MessageBox(Handle(), foundation::Text(text::NotSaved, platform::ErrorText(failure)),
                   foundation::Text(text::Error), MB_ICONERROR);
    return;
  }
  HideToTray();
}

void TfrmLumora::HideToTray() { tray_.HideMainForm(); }

}  // namespace lumora
