#include "dromil_window.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "block_list_window.h"
#include "control.h"
#include "details_window.h"
#include "dialogs/views/comment_window.h"
#include "foundation/file_info.h"
#include "foundation/globals.h"
#include "foundation/shell_services.h"
#include "foundation/texts.h"
#include "foundation/tool_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "submit_page.h"
#include "texts.h"
#include "ui/message_box.h"

namespace dromil {
namespace {

constexpr UINT kInterval = 1000;
// A pass still running at the fourth tick since it started is stopped, and a new one starts.
constexpr int kOverrunTicks = 3;

struct ColumnSpec {
  foundation::TextId caption;
  int width;
  ui::Align align;
};
constexpr ColumnSpec kColumns[kColumnCount] = {
    {text::ColumnName, 200, ui::Align::kLeft},    {text::ColumnRating, 60, ui::Align::kLeft},
    {text::ColumnPath, 260, ui::Align::kLeft},    {text::ColumnPriority, 90, ui::Align::kLeft},
    {text::ColumnThreads, 60, ui::Align::kRight}, {text::ColumnCpu, 90, ui::Align::kRight},
    {text::ColumnCpuTime, 80, ui::Align::kRight}, {text::ColumnMemory, 100, ui::Align::kRight},
    {text::ColumnCompany, 160, ui::Align::kLeft}, {text::ColumnStarted, 140, ui::Align::kLeft},
};

struct PriorityCommand {
  foundation::TextId caption;
  DWORD priorityClass;
  // The base priority that the class gives; -1 for normal, which is every other value.
  int32_t basePriority;
};
constexpr PriorityCommand kPriorities[6] = {
    {text::PriorityRealtime, REALTIME_PRIORITY_CLASS, 24},        {text::PriorityHigh, HIGH_PRIORITY_CLASS, 13},
    {text::PriorityAboveNormal, ABOVE_NORMAL_PRIORITY_CLASS, 10}, {text::PriorityNormal, NORMAL_PRIORITY_CLASS, -1},
    {text::PriorityBelowNormal, BELOW_NORMAL_PRIORITY_CLASS, 6},  {text::PriorityLow, IDLE_PRIORITY_CLASS, 4},
};

bool PriorityTicked(int which, int32_t basePriority) {
  if (kPriorities[which].basePriority >= 0) return kPriorities[which].basePriority == basePriority;
  return std::none_of(std::begin(kPriorities), std::end(kPriorities),
                      [&](const PriorityCommand& command) { return command.basePriority == basePriority; });
}

ProcessIdentity IdentityOf(const ProcessRecord& record) { return {record.processId, record.creationTime}; }

std::wstring ReasonOf(Status status) {
  return status.NotFound() ? foundation::Text(text::NoLongerRunning) : platform::ErrorText(status);
}

struct TitleSearch {
  uint32_t processId;
  std::optional<std::wstring> title;
};

BOOL CALLBACK FindTitle(HWND window, LPARAM parameter) {
  auto& wanted = *reinterpret_cast<TitleSearch*>(parameter);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != wanted.processId || !::IsWindowVisible(window)) return TRUE;
  wchar_t title[255] = {};
  if (::GetWindowTextW(window, title, 255) > 0) {
    wanted.title = title;
    return FALSE;
  }
  return TRUE;
}

// The title of the first visible window of each process, for the display names.
std::optional<std::wstring> WindowTitle(uint32_t processId) {
  TitleSearch search{processId, std::nullopt};
  ::EnumWindows(&FindTitle, reinterpret_cast<LPARAM>(&search));
  return search.title;
}

// A pass works on the list as it was when it started, and rates only the processes new to it: a row that the user
// rated meanwhile keeps the rating that the window shows.
ProcessListPtr KeepRatings(ProcessListPtr passed, const ProcessList& shown) {
  std::unordered_map<uint32_t, int> ratings;
  for (const ProcessRecord& record : shown.records) ratings.emplace(record.serial, record.rating);
  std::shared_ptr<ProcessList> changed;
  for (size_t i = 0; i < passed->records.size(); ++i) {
    const auto found = ratings.find(passed->records[i].serial);
    if (found == ratings.end() || found->second == passed->records[i].rating) continue;
    if (!changed) changed = std::make_shared<ProcessList>(*passed);
    changed->records[i].rating = found->second;
  }
  return changed ? changed : passed;
}

}  // namespace

// One pass on its own thread. It works on a copy of the last list and hands over the finished one.
class TfrmDromil::RefreshThread : public platform::Worker {
 public:
  RefreshThread(ProcessListPtr previous, PassContext context, uint32_t nextSerial)
      : previous_(std::move(previous)), context_(std::move(context)), nextSerial_(nextSerial) {}
  ProcessListPtr Result() const { return result_; }
  uint32_t NextSerial() const { return nextSerial_; }

 protected:
  void Execute() override {
    result_ = std::make_shared<const ProcessList>(RefreshPass(*previous_, context_, nextSerial_, StopToken()));
  }

 private:
  ProcessListPtr previous_, result_;
  PassContext context_;
  uint32_t nextSerial_;
};

TfrmDromil::TfrmDromil(DromilServices services)
    : ui::Form(nullptr, ui::PlainText(foundation::Text(text::Dromil)), Kind::kMain, true),
      services_(std::move(services)),
      toolbar_(*this, ui::ToolBar::Captions::kBeside, 16),
      vtreeProcesses_(*this, model_, {.tree = false}),
      panel_(*this),
      sbStatus_(*this) {
  if (services_.program.empty()) services_.program = platform::ProgramFile();
  Ignore(foundation::EnableDebugPrivilege());
  vtreeProcesses_.SetImages(platform::SystemImageList(true));
  settings_ = LoadSettings();
  rules_ = LoadRatingRules(platform::ProgramFolder());

  std::vector<ui::TreeGridColumn> columns;
  for (int i = 0; i < kColumnCount; ++i) {
    columns.push_back({ui::PlainText(foundation::Text(kColumns[i].caption)), kColumns[i].width, kColumns[i].align, true,
                       settings_.columns[i]});
  }
  vtreeProcesses_.SetColumns(std::move(columns));
  vtreeProcesses_.SetEmptyText(ui::PlainText(foundation::Text(text::NoProcesses)));
  vtreeProcesses_.OnPaintCell = [this](ui::TreeGridCell& cell) { return PaintCell(cell); };
  vtreeProcesses_.OnSelectionChanged = [this] { SelectionChanged(); };
  vtreeProcesses_.OnDoubleClick = [this](ui::RowId) { actdll_.Execute(); };
  vtreeProcesses_.OnContextMenu = [this](POINT at) {
    popupMenu_.UpdateItems();
    popupMenu_.Popup(*this, at);
  };

  const auto selected = [this] { return HasSelection(); };
  actstop_.OnExecute([this] { actstopExecute(); });
  actblock_.OnExecute([this] { actblockExecute(); });
  actblocklist_.OnExecute([this] { actblocklistExecute(); });
  actdll_.OnExecute([this] { actdllExecute(); });
  actproperties_.OnExecute([this] {
    if (const ProcessRecord* record = SelectedRecord())
      Ignore(platform::ShowFileProperties(record->imagePath, Handle()));
  });
  actgoogle_.OnExecute([this] {
    if (const ProcessRecord* record = SelectedRecord()) {
      const std::wstring address = ProcessLibraryAddress(record->imagePath);
      Ignore(platform::ShellRun({.file = address, .verb = L"open", .owner = Handle()}));
    }
  });
  actcomment_.OnExecute([this] { CommentExecute(); });
  // The panel's links act on the selected process, which the panel shows.
  panel_.OnComment = [this] { actcomment_.Execute(); };
  panel_.OnMoreInfo = [this] { actgoogle_.Execute(); };
  actrun_.OnExecute([this] {
    using RunDialog = void(WINAPI*)(HWND, HICON, const char*, const char*, const char*, UINT);
    if (const HMODULE shell = ::GetModuleHandleW(L"shell32.dll")) {
      if (auto run =
              reinterpret_cast<RunDialog>(reinterpret_cast<void*>(::GetProcAddress(shell, MAKEINTRESOURCEA(61))))) {
        run(Handle(), nullptr, nullptr, nullptr, nullptr, 6);
      }
    }
  });
  const auto exitWindows = [this](foundation::TextId question, UINT how) {
    if (ui::MessageBox(Handle(), foundation::Text(question), foundation::Text(text::Warning),
                       MB_ICONWARNING | MB_YESNO) != IDYES) {
      return;
    }
    if (const Status done = RestartOrPowerOff(how); !done) {
      ui::MessageBox(Handle(), foundation::Text(text::NotRestarted, platform::ErrorText(done)),
                     foundation::Text(text::Error), MB_ICONERROR);
    }
  };
  actrestart_.OnExecute([exitWindows] { exitWindows(text::AskRestart, EWX_REBOOT); });
  actshutdown_.OnExecute([exitWindows] { exitWindows(text::AskShutDown, EWX_POWEROFF); });
  actsetpriority_.OnExecute([this] {
    RECT button = toolbar_.ButtonRect(actsetpriority_);
    ::MapWindowPoints(toolbar_.Handle(), nullptr, reinterpret_cast<POINT*>(&button), 2);
    priorityBarMenu_.UpdateItems();
    priorityBarMenu_.Popup(*this, {button.left, button.bottom});
  });
  actreplace_.OnExecute([this] { actreplaceExecute(); });
  actontop_.OnExecute([this] { SetOnTop(!settings_.alwaysOnTop); });
  actinf_.OnExecute([this] {
    const bool shown = !panel_.Visible();
    panel_.Show(shown);
    viewMenu_.SetChecked(actinf_, shown);
    Arrange();
  });
  acthelp_.OnExecute([this] { foundation::ShowHelp(Handle(), foundation::help_page::kDromil); });
  acthome_.OnExecute([this] {
    if (const auto home = foundation::UnscrambleText(foundation::Special().homeUrl); home && !home->empty()) {
      Ignore(platform::ShellRun({.file = *home, .verb = L"open", .owner = Handle()}));
    }
  });
  actexit_.OnExecute([this] { Close(); });
  for (ui::Action* action : {&actstop_, &actblock_, &actdll_, &actproperties_, &actgoogle_, &actsetpriority_}) {
    action->EnabledWhile(selected);
  }
  actcomment_.EnabledWhile([this] { return HasSelection(); });
  for (int i = 0; i < 6; ++i) {
    priorities_[i].OnExecute([this, i] { actpriorityExecute(i); });
    priorities_[i].EnabledWhile(selected);
  }
  for (int i = 0; i < kColumnCount; ++i) {
    columns_[i].OnExecute([this, i] { ShowColumn(i, !vtreeProcesses_.ColumnVisible(i)); });
  }
  for (ui::Action* action : {&actstop_, &actblock_, &actblocklist_, &actdll_, &actproperties_, &actgoogle_,
                             &actcomment_, &actrun_, &actrestart_, &actshutdown_, &actsetpriority_, &actreplace_,
                             &actontop_, &actinf_, &acthelp_, &acthome_, &actexit_}) {
    AddAction(*action);
  }
  for (ui::Action& action : priorities_) AddAction(action);
  for (ui::Action& action : columns_) AddAction(action);
  SetCaptions();
  BuildMenus();
  OnHelp([this] { acthelp_.Execute(); });

  sbStatus_.SetParts({ui::StatusBar::kStretch, 150, 190});
  SetLayout(ui::Column({toolbar_, ui::Stretch(vtreeProcesses_), panel_.Layout(), sbStatus_}, 6));
  ::SetMenu(Handle(), mainMenu_.Handle());
  FitToContent(940, 560);
  SetOnTop(settings_.alwaysOnTop);
  panel_.Clear();

  details_ = std::make_unique<Tfrmdlls>(*this);
  OnCloseQuery = [this] {
    SaveOnClose();
    return true;
  };

  StartTimer(kTitleTimer, kInterval, [this] { TakeTitles(); });
  StartTimer(kBlockerTimer, kInterval, [this] { EndBlocked(); });
  StartPass();
}

TfrmDromil::~TfrmDromil() {
  closing_ = true;
  if (passRunning_) {
    pass_->Terminate();
    pass_->WaitFor();
  }
}

void TfrmDromil::SetCaptions() {
  const struct {
    ui::Action* action;
    foundation::TextId caption;
  } captions[] = {
      {&actstop_, text::EndProcess},
      {&actblock_, text::BlockProcess},
      {&actblocklist_, text::BlockList},
      {&actdll_, text::ShowDetails},
      {&actproperties_, text::Properties},
      {&actgoogle_, text::ProcessLibrary},
      {&actcomment_, text::CommentProcess},
      {&actrun_, text::RunProgram},
      {&actrestart_, text::Restart},
      {&actshutdown_, text::ShutDown},
      {&actsetpriority_, text::SetPriority},
      {&actreplace_, text::ReplaceTaskManager},
      {&actontop_, text::AlwaysOnTop},
      {&actinf_, text::InfoPanel},
      {&acthelp_, text::HelpTopics},
      {&acthome_, text::HomePage},
      {&actexit_, text::Exit},
  };
  for (const auto& [action, caption] : captions) action->SetCaption(foundation::Text(caption));
  for (int i = 0; i < 6; ++i) priorities_[i].SetCaption(foundation::Text(kPriorities[i].caption));
  for (int i = 0; i < kColumnCount; ++i) columns_[i].SetCaption(foundation::Text(kColumns[i].caption));
}

void TfrmDromil::BuildMenus() {
  fileMenu_.Add(actrun_);
  fileMenu_.AddSeparator();
  fileMenu_.Add(actrestart_);
  fileMenu_.Add(actshutdown_);
  fileMenu_.AddSeparator();
  fileMenu_.Add(actexit_);
  for (ui::Menu* menu : {&priorityMenu_, &priorityBarMenu_, &popupPriorityMenu_}) {
    for (ui::Action& action : priorities_) menu->Add(action);
  }
  for (ui::Menu* menu : {&processMenu_, &popupMenu_}) {
    menu->Add(actstop_);
    menu->Add(actblock_);
    menu->AddSubmenu(actsetpriority_.Caption(), menu == &processMenu_ ? priorityMenu_ : popupPriorityMenu_);
    menu->AddSeparator();
    menu->Add(actdll_);
    menu->Add(actproperties_);
    menu->AddSeparator();
    menu->Add(actcomment_);
    menu->Add(actgoogle_);
  }
  for (ui::Action& action : columns_) viewMenu_.Add(action);
  viewMenu_.AddSeparator();
  viewMenu_.Add(actinf_);
  viewMenu_.Add(actontop_);
  optionsMenu_.Add(actblocklist_);
  optionsMenu_.Add(actreplace_);
  helpMenu_.Add(acthelp_);
  helpMenu_.Add(acthome_);
  mainMenu_.AddSubmenu(foundation::Text(text::FileMenu), fileMenu_);
  mainMenu_.AddSubmenu(foundation::Text(text::ProcessMenu), processMenu_);
  mainMenu_.AddSubmenu(foundation::Text(text::ViewMenu), viewMenu_);
  mainMenu_.AddSubmenu(foundation::Text(text::OptionsMenu), optionsMenu_);
  mainMenu_.AddSubmenu(foundation::Text(text::HelpMenu), helpMenu_);
  for (int i = 0; i < kColumnCount; ++i) viewMenu_.SetChecked(columns_[i], settings_.columns[i]);
  viewMenu_.SetChecked(actinf_, true);
  optionsMenu_.SetChecked(actreplace_, ReplacesTaskManager(services_.program));

  toolbar_.Add(actstop_, L"stop");
  toolbar_.Add(actblock_, L"block");
  toolbar_.AddDropDown(actsetpriority_, L"priority", priorityBarMenu_, true);
  toolbar_.AddSeparator();
  toolbar_.Add(actdll_, L"details");
  toolbar_.Add(actproperties_, L"properties");
  toolbar_.AddSeparator();
  toolbar_.Add(actblocklist_, L"blocklist");
  toolbar_.Add(actrun_, L"run");
  toolbar_.Add(acthelp_, L"help");
}

void TfrmDromil::StartPass() {
  if (passRunning_ || closing_) return;
  // The last pass has ended and handed over its list; its thread object goes now, outside its own end handler.
  pass_.reset();
  PassContext context{*services_.system, services_.cpu.get(), names_,
                      [this](const std::wstring& path) { return RatingOf(rules_, path); },
                      foundation::Globals().osMajor == 0 || foundation::Globals().osMajor > 4};
  pass_ = std::make_unique<RefreshThread>(model_.Shared(), std::move(context), nextSerial_);
  pass_->OnTerminate = [this] { PassDone(); };
  passTicks_ = 0;
  passRunning_ = true;
  pass_->Start();
}

void TfrmDromil::PassDone() {
  if (!pass_ || !passRunning_) return;
  passRunning_ = false;
  if (ProcessListPtr result = pass_->Result()) {
    nextSerial_ = pass_->NextSerial();
    model_.SetList(KeepRatings(std::move(result), model_.List()));
    vtreeProcesses_.Refresh();
    ShowStatus();
    SelectionChanged();
  }
  if (!firstDone_ && !closing_) {
    firstDone_ = true;
    StartTimer(kPassTimer, kInterval, [this] { RefreshTick(); });
  }
}

void TfrmDromil::RunPass() {
  StartPass();
  if (passRunning_) pass_->WaitFor();
}

void TfrmDromil::RefreshTick() {
  if (passRunning_ && ++passTicks_ > kOverrunTicks) {
    pass_->Terminate();
    pass_->WaitFor();
  }
  if (!passRunning_) StartPass();
}

void TfrmDromil::ShowStatus() {
  const ProcessList& list = model_.List();
  sbStatus_.SetPartText(0, foundation::Text(text::StatusProcesses) + L" " + std::to_wstring(list.records.size()));
  wchar_t buffer[64];
  if (!list.records.empty()) {
    std::swprintf(buffer, std::size(buffer), L"%.1f%%", list.systemCpuPercent);
    sbStatus_.SetPartText(1, foundation::Text(text::StatusCpu) + L" " + buffer);
  }
  MEMORYSTATUSEX memory{sizeof memory};
  if (::GlobalMemoryStatusEx(&memory)) {
    std::swprintf(buffer, std::size(buffer), L"%.1fMB",
                  static_cast<double>(memory.ullTotalPhys - memory.ullAvailPhys) / 1'048'576.0);
    sbStatus_.SetPartText(2, foundation::Text(text::StatusMemory) + L" " + buffer);
  }
}

const ProcessRecord* TfrmDromil::SelectedRecord() const {
  const ui::RowId row = vtreeProcesses_.SelectedRow();
  return row == ui::kNoRow ? nullptr : model_.Record(row);
}

bool TfrmDromil::SelectProcess(uint32_t processId) {
  const ProcessRecord* record = model_.ByProcessId(processId);
  if (!record) return false;
  vtreeProcesses_.Select(record->serial);
  SelectionChanged();
  return true;
}

std::wstring TfrmDromil::NameOf(const ProcessRecord& record) const {
  if (record.processId == 0 || formats::SameText(record.fileName, L"System")) return record.displayName;
  return record.displayName + L" (" + record.fileName + L")";
}

void TfrmDromil::SelectionChanged() {
  const ProcessRecord* record = SelectedRecord();
  if (details_ && details_->Visible() && record) details_->ShowProcess(model_.List(), record->processId);
  for (int i = 0; i < 6; ++i) {
    const bool ticked = record && PriorityTicked(i, record->basePriority);
    for (ui::Menu* menu : {&priorityMenu_, &priorityBarMenu_, &popupPriorityMenu_})
      menu->SetChecked(priorities_[i], ticked);
  }
  if (!record) {
    panel_.Clear();
    return;
  }
  PanelContent content{NameOf(*record), {}, record->company, record->imagePath, record->rating};
  if (const auto info = foundation::GetFileInfo(record->imagePath)) content.product = info->productName;
  panel_.ShowContent(content);
}

void TfrmDromil::TakeTitles() { names_.TakeTitles(WindowTitle); }

bool TfrmDromil::PaintCell(ui::TreeGridCell& cell) {
  const ProcessRecord* record = model_.Record(cell.row);
  if (!record) return false;
  if (cell.column == kRating) {
    PaintRatingBar(cell.dc, cell.bounds, record->rating);
    return true;
  }
  if (cell.column != kCpu) return false;
  // The load history, the newest at the right edge, one pixel column per value, under the figure.
  const RECT& box = cell.bounds;
  const long height = box.bottom - box.top - 2;
  const platform::GdiObject mark(::CreateSolidBrush(RGB(128, 128, 128))), line(::CreateSolidBrush(RGB(200, 200, 200)));
  long x = box.right - 1;
  for (auto value = record->history.rbegin(); value != record->history.rend() && x >= box.left; ++value, --x) {
    const long y = box.bottom - 1 - static_cast<long>(std::lround(std::clamp(*value, 0.0, 100.0) * height / 100.0));
    RECT fill{x, y + 2, x + 1, box.bottom};
    if (fill.top < fill.bottom) ::FillRect(cell.dc, &fill, static_cast<HBRUSH>(line.Get()));
    RECT top{x, y, x + 1, std::min(y + 2, box.bottom)};
    ::FillRect(cell.dc, &top, static_cast<HBRUSH>(mark.Get()));
  }
  return false;
}

void TfrmDromil::EndBlocked() {
  StopTimer(kBlockerTimer);
  const DWORD self = ::GetCurrentProcessId();
  for (const ProcessRecord& record : model_.List().records) {
    if (record.processId != self && settings_.blocked.Contains(record.fileName) && !IsProtected(record.fileName)) {
      // Unattended: a program that refuses to end is tried again at the next tick.
      Ignore(EndProcess(IdentityOf(record)));
    }
  }
  if (!closing_) StartTimer(kBlockerTimer, kInterval, [this] { EndBlocked(); });
}

void TfrmDromil::actstopExecute() {
  const ProcessRecord* selected = SelectedRecord();
  if (!selected) return;
  const ProcessRecord record = *selected;
  if (ui::MessageBox(Handle(), foundation::Text(text::AskEnd, NameOf(record)), foundation::Text(text::Warning),
                     MB_ICONWARNING | MB_YESNO) == IDNO) {
    return;
  }
  if (IsProtected(record.fileName)) {
    ui::MessageBox(Handle(), foundation::Text(text::PartOfWindows, NameOf(record)), foundation::Text(text::Information),
                   MB_ICONINFORMATION);
    return;
  }
  if (const Status ended = EndProcess(IdentityOf(record)); !ended) {
    ui::MessageBox(Handle(), foundation::Text(text::NotEnded, NameOf(record), ReasonOf(ended)),
                   foundation::Text(text::Error), MB_ICONERROR);
  }
}

void TfrmDromil::actblockExecute() {
  const ProcessRecord* selected = SelectedRecord();
  if (!selected) return;
  const ProcessRecord record = *selected;
  if (record.processId == ::GetCurrentProcessId() ||
      formats::SameText(record.fileName, platform::FileNameOf(platform::ProgramFile()))) {
    ui::MessageBox(Handle(), foundation::Text(text::NotBlockingItself), foundation::Text(text::Information),
                   MB_ICONINFORMATION);
    return;
  }
  if (ui::MessageBox(Handle(), foundation::Text(text::AskBlock, NameOf(record)), foundation::Text(text::Warning),
                     MB_ICONWARNING | MB_YESNO) == IDNO) {
    return;
  }
  settings_.blocked.Add(record.fileName);
}

void TfrmDromil::actblocklistExecute() {
  TfrmBlockList window(*this, settings_.blocked);
  window.ShowModal();
}

void TfrmDromil::actdllExecute() {
  const ProcessRecord* record = SelectedRecord();
  if (!record) return;
  details_->ShowProcess(model_.List(), record->processId);
  details_->ShowModeless();
}

void TfrmDromil::actpriorityExecute(int which) {
  const ProcessRecord* selected = SelectedRecord();
  if (!selected) return;
  const ProcessRecord record = *selected;
  if (ui::MessageBox(Handle(), foundation::Text(text::AskPriority), foundation::Text(text::Warning),
                     MB_ICONWARNING | MB_YESNO) != IDYES) {
    return;
  }
  if (const Status set = SetPriority(IdentityOf(record), kPriorities[which].priorityClass); !set) {
    ui::MessageBox(Handle(), foundation::Text(text::NotReprioritised, NameOf(record), ReasonOf(set)),
                   foundation::Text(text::Error), MB_ICONERROR);
  }
}

void TfrmDromil::actreplaceExecute() {
  const bool replace = !ReplacesTaskManager(services_.program);
  if (const Status done = ReplaceTaskManager(services_.program, replace); !done) {
    ui::MessageBox(Handle(), foundation::Text(text::NotReplaced, platform::ErrorText(done)),
                   foundation::Text(text::Error), MB_ICONERROR);
  }
  optionsMenu_.SetChecked(actreplace_, ReplacesTaskManager(services_.program));
}

void TfrmDromil::ShowColumn(int column, bool visible) {
  vtreeProcesses_.ShowColumn(column, visible);
  viewMenu_.SetChecked(columns_[column], visible);
}

void TfrmDromil::SetOnTop(bool onTop) {
  settings_.alwaysOnTop = onTop;
  ::SetWindowPos(Handle(), onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  viewMenu_.SetChecked(actontop_, onTop);
}

void TfrmDromil::CommentExecute() {
  const ProcessRecord* selected = SelectedRecord();
  if (!selected) return;
  const ProcessRecord record = *selected;
  dialogs::Tfrmcomment window(this, record.fileName, OpinionStore(record.imagePath),
                              [path = record.imagePath](const dialogs::StoredComment& shown) {
                                return MakeSubmitPage(path, shown.opinion, shown.text);
                              });
  if (window.ShowModal() != IDOK) return;
  // The rating shows at once; the next pass carries the list on, and the row keeps it while it lives.
  auto list = std::make_shared<ProcessList>(model_.List());
  for (ProcessRecord& changed : list->records) {
    if (changed.serial == record.serial) changed.rating = RatingOf(rules_, record.imagePath);
  }
  model_.SetList(std::move(list));
  vtreeProcesses_.Refresh();
  SelectionChanged();
}

void TfrmDromil::SaveOnClose() {
  closing_ = true;
  StopTimer(kPassTimer);
  if (passRunning_) {
    pass_->Terminate();
    pass_->WaitFor();
  }
  for (int i = 0; i < kColumnCount; ++i) settings_.columns[i] = vtreeProcesses_.ColumnVisible(i);
  if (const Status saved = SaveSettings(settings_); !saved) {
    ui::MessageBox(Handle(), foundation::Text(text::NotSaved, platform::ErrorText(saved)),
                   foundation::Text(text::Error), MB_ICONERROR);
  }
}

}  // namespace dromil
