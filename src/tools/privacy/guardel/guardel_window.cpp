#include "guardel_window.h"

#include "dialogs/texts.h"
#include "dialogs/views/issue_views.h"
#include "dialogs/views/regjump.h"
#include "foundation/data_files.h"
#include "foundation/globals.h"
#include "foundation/tool_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "removal.h"
#include "texts.h"
#include "ui/message_box.h"
#include "ui/tree_grid_draw.h"

namespace guardel {

namespace {

constexpr COLORREF kGrey = RGB(128, 128, 128), kGreen = RGB(0, 128, 0), kRed = RGB(192, 0, 0);
enum { kTick, kUntick, kInvert };

std::vector<foundation::SpywareData>& Items() { return foundation::Results().spyware; }

// The key's full name: the findings name their key below the root without a leading backslash.
std::wstring FullKey(const foundation::SpywareData& item) {
  std::wstring_view key = item.key;
  if (key.starts_with(L'\\')) key.remove_prefix(1);
  return platform::RootKeyToName(item.root) + L"\\" + std::wstring(key);
}

}  // namespace

Places Places::System() { return {platform::ProgramFolder() + L"data", foundation::Globals().backupsDir}; }

// One row per finding of the shared spyware list; a tick is the clean's own flag.
class Tfrmmain::Model : public ui::ListModel {
 public:
  std::size_t Count() override { return Items().size(); }
  std::wstring Text(ui::RowId row, int) override {
    const foundation::SpywareData& item = Items()[row];
    std::wstring title = ui::PlainText(foundation::Text(text::KeyPrefix)) + L" " + FullKey(item);
    if (!item.valueName.empty()) title += L": " + item.valueName;
    return title;
  }
  ui::Check CheckOf(ui::RowId row) override {
    return Items()[row].checked ? ui::Check::kChecked : ui::Check::kUnchecked;
  }
  void SetCheck(ui::RowId row, ui::Check check) override { Items()[row].checked = check == ui::Check::kChecked; }
};

Tfrmmain::Tfrmmain(Places places)
    : ui::Form(nullptr, foundation::Text(text::Spyware), Kind::kMain, true),
      places_(std::move(places)),
      model_(std::make_unique<Model>()),
      heading_(*this, ui::ProgramIcon(32), {}, {}, 560),
      vtreePlaces_(*this, *model_, {.tree = false, .multipleSelection = true, .header = false}),
      btnSelectAll_(*this),
      btnDeselectAll_(*this),
      btnInverse_(*this),
      btnRegedit_(*this),
      btnIgnore_(*this),
      btnHelp_(*this),
      lblHint_(*this, {}, 560),
      lblStatus_(*this, {}, 560),
      anProcess_(*this, 24),
      pbProgress_(*this),
      lblResult_(*this, {}, 560),
      btnStart_(*this),
      btnCancel_(*this) {
  SetText(ui::PlainText(foundation::Text(text::Spyware)));
  heading_.SetTexts(foundation::Text(text::Spyware), foundation::Text(text::SpywareDesc));
  const std::pair<ui::Action*, foundation::TextId> captions[] = {
      {&actSelectAll_, text::CheckAll},    {&actDeselectAll_, text::CheckNone}, {&actInverse_, text::CheckInvert},
      {&actRegedit_, text::OpenInRegedit}, {&actIgnore_, text::Ignore},         {&actHelp_, text::Help}};
  for (const auto& [action, id] : captions) {
    action->SetCaption(foundation::Text(id));
    AddAction(*action);
  }
  actSelectAll_.OnExecute([this] { actSelectAllExecute(); });
  actDeselectAll_.OnExecute([this] { actDeselectAllExecute(); });
  actInverse_.OnExecute([this] { actInverseExecute(); });
  actRegedit_.OnExecute([this] { actRegeditExecute(); });
  actIgnore_.OnExecute([this] { actIgnoreExecute(); });
  actHelp_.OnExecute([this] { foundation::ShowHelp(Handle(), foundation::help_page::kGuardel); });
  OnHelp([this] { actHelp_.Execute(); });
  // The list changes only between passes.
  const auto idle = [this] { return !Busy(); };
  const auto idleWithRow = [this] { return !Busy() && vtreePlaces_.SelectedRow() != ui::kNoRow; };
  for (ui::Action* action : {&actSelectAll_, &actDeselectAll_, &actInverse_}) action->EnabledWhile(idle);
  actRegedit_.EnabledWhile(idleWithRow);
  actIgnore_.EnabledWhile(idleWithRow);
  btnSelectAll_.SetAction(actSelectAll_);
  btnDeselectAll_.SetAction(actDeselectAll_);
  btnInverse_.SetAction(actInverse_);
  btnRegedit_.SetAction(actRegedit_);
  btnIgnore_.SetAction(actIgnore_);
  btnHelp_.SetAction(actHelp_);
  for (ui::Action* action : {&actRegedit_, &actIgnore_}) menu_.Add(*action);
  menu_.AddSeparator();
  for (ui::Action* action : {&actSelectAll_, &actDeselectAll_, &actInverse_}) menu_.Add(*action);
  vtreePlaces_.OnContextMenu = [this](POINT screen) { menu_.Popup(*this, screen); };
  vtreePlaces_.OnDoubleClick = [this](ui::RowId) { actRegedit_.Execute(); };

  // Two lines a row: the key above, the spyware's name below.
  vtreePlaces_.SetColumns({{.caption = {}, .width = 400, .fills = true}});
  vtreePlaces_.SetRowHeight(vtreePlaces_.LineHeight() * 2 + ui::Scale(8));
  vtreePlaces_.OnPaintCell = [this](ui::TreeGridCell& cell) {
    const foundation::SpywareData& item = Items()[cell.row];
    const int half = (cell.bounds.bottom - cell.bounds.top) / 2;
    const RECT upper{cell.bounds.left, cell.bounds.top, cell.bounds.right - ui::Scale(4), cell.bounds.top + half};
    const RECT lower{upper.left, upper.bottom, upper.right, cell.bounds.bottom};
    ui::DrawCellText(cell.dc, upper, cell.text, cell.colour, cell.font);
    ui::DrawCellText(cell.dc, lower, item.description, cell.selected ? cell.colour : kGrey, cell.font);
    return true;
  };

  lblHint_.SetText(foundation::Text(text::StartHint));
  btnStart_.SetText(foundation::Text(text::StartScan));
  btnCancel_.SetText(foundation::Text(text::Cancel));
  btnStart_.OnClick = [this] { btnStartClick(); };
  btnCancel_.OnClick = [this] { btnCancelClick(); };
  btnCancel_.Enable(false);
  SetDefaultButton(btnStart_);
  OnCloseQuery = [this] { return FormCloseQuery(); };

  SetLayout(
      ui::Column({heading_.Layout(), ui::Stretch(vtreePlaces_),
                  ui::Row({btnSelectAll_, btnDeselectAll_, btnInverse_, ui::Gap{}, btnRegedit_, btnIgnore_, btnHelp_}),
                  lblHint_, ui::Row({anProcess_, ui::Stretch(lblStatus_)}), pbProgress_, lblResult_,
                  // 19 pixels between the two: the row's own 7 on each side of 5.
                  ui::Row({ui::Gap{}, btnStart_, ui::Space{5}, btnCancel_, ui::Gap{}})},
                 9));
  FitToContent(640, 500);
  ShowBusy(false);
  vtreePlaces_.Reload();
}

Tfrmmain::~Tfrmmain() = default;

void Tfrmmain::ShowBusy(bool busy) {
  lblStatus_.Show(busy);
  anProcess_.Show(busy);
  if (busy) {
    anProcess_.Play();
  } else {
    anProcess_.Stop();
  }
  pbProgress_.Show(busy);
  btnStart_.Enable(!busy);
  btnCancel_.Enable(busy);
  UpdateActions();
}

void Tfrmmain::Warn(std::wstring_view message) {
  ui::MessageBox(Handle(), ui::PlainText(message), ui::PlainText(foundation::Text(text::Warning)), MB_ICONWARNING);
}

void Tfrmmain::btnStartClick() {
  if (Busy()) return;
  // The ignore list may have changed since the last pass.
  Ignore(foundation::LoadRegistryExclusions(foundation::Results().exclusions, platform::ProgramFolder()));
  if (tag_ == kClean) {
    Clean();
  } else {
    Scan();
  }
}

void Tfrmmain::Scan() {
  stopped_ = false;
  lblHint_.SetColour(GetSysColor(COLOR_WINDOWTEXT));
  found_ = 0;
  // A new scan lists only what it finds itself.
  Items().clear();
  vtreePlaces_.Reload();
  lblResult_.SetText({});
  scan_ =
      std::make_unique<engines::TSpywareScan>(places_.dataFolder, [this](std::vector<foundation::SpywareData> batch) {
        for (auto& item : batch) Items().push_back(std::move(item));
        vtreePlaces_.RowsAppended();
      });
  scan_->Progress().Set(0, foundation::Text(text::Preparing));
  view_.emplace(*this, scan_->Progress(), &lblStatus_, &pbProgress_, engines::TSpywareScan::kStatusRule);
  view_->Show();
  scanning_ = true;
  ShowBusy(true);
  scan_->OnTerminate = [this] { ScanDone(); };
  scan_->Start();
}

void Tfrmmain::ScanDone() {
  scanning_ = false;
  view_.reset();
  lblHint_.SetText({});
  const size_t count = Items().size();
  found_ += count;
  lblResult_.SetColour(GetSysColor(COLOR_WINDOWTEXT));
  if (const foundation::FileStatus& failure = scan_->RulesFailure(); !failure) {
    lblResult_.SetColour(kRed);
    lblResult_.SetText(foundation::Text(text::RulesUnread, failure.File(), platform::ErrorText(failure.Why())));
  } else if (count == 0) {
    lblResult_.SetText(foundation::Text(text::NoProblems));
  } else if (count == 1) {
    lblResult_.SetText(foundation::Text(text::OneProblem));
  } else {
    lblResult_.SetText(foundation::Text(text::Problems, std::to_wstring(count)));
  }
  vtreePlaces_.Reload();
  ShowBusy(false);
  if (count > 0) {
    lblHint_.SetText(foundation::Text(text::RepairOffered));
    btnStart_.SetText(foundation::Text(text::RepairButton));
    tag_ = kClean;
  } else {
    btnStart_.SetText(foundation::Text(text::StartScan));
    tag_ = kScan;
  }
  Arrange();
}

void Tfrmmain::Clean() {
  stopped_ = false;
  lblHint_.SetColour(GetSysColor(COLOR_WINDOWTEXT));
  lastSession_.clear();
  lblHint_.SetText({});
  lblResult_.SetText({});
  if (Items().empty()) {
    btnStart_.SetText(foundation::Text(text::StartScan));
    tag_ = kScan;
    return;
  }
  // With the backup on, its catalogue section comes first; without one nothing is removed.
  auto options = OpenRemoval(places_.backupsDir, foundation::IsModuleProtected(kModule));
  if (!options) {
    Warn(foundation::Text(text::SessionNotOpened, platform::ErrorText(options.Error())));
    return;
  }
  cleanOptions_ = std::move(*options);
  lblResult_.SetColour(GetSysColor(COLOR_WINDOWTEXT));
  lblResult_.SetText(foundation::Text(text::Repairing));
  clean_ = std::make_unique<engines::TSpywareClean>(Items(), cleanOptions_);
  clean_->Progress().Set(0, foundation::Text(text::Preparing));
  view_.emplace(*this, clean_->Progress(), &lblStatus_, &pbProgress_, engines::TSpywareClean::kStatusRule);
  view_->Show();
  cleaning_ = true;
  ShowBusy(true);
  clean_->OnTerminate = [this] { CleanDone(); };
  clean_->Start();
}

void Tfrmmain::CleanDone() {
  cleaning_ = false;
  view_.reset();
  const engines::CleanReport& report = clean_->Report();
  const Status closed = CloseRemoval(cleanOptions_, report);
  if (!report.backupName.empty()) lastSession_ = cleanOptions_.session;
  KeepRemaining(Items(), report);
  vtreePlaces_.Reload();
  ShowBusy(false);
  btnStart_.SetText(foundation::Text(text::StartScan));
  tag_ = kScan;
  if (report.Complete()) {
    lblHint_.SetColour(kGreen);
    lblHint_.SetText(foundation::Text(text::Repaired));
    lblResult_.SetText({});
    Arrange();
    return;
  }
  // What is left is named; it stays in the list, so that Start can try it again after a new scan.
  lblResult_.SetColour(kRed);
  formats::Strings messages = report.Messages();
  if (!closed) messages.push_back(platform::ErrorText(closed));
  if (report.stopped) {
    lblResult_.SetText(foundation::Text(text::RemovalStopped));
  } else {
    lblResult_.SetText(foundation::Text(text::NotRemoved, {}));
  }
  Arrange();
  if (!messages.empty() && !stopped_)
    Warn(foundation::Text(text::NotRemoved, L"\n\n" + formats::Join(messages, L"\n")));
}

void Tfrmmain::btnCancelClick() {
  stopped_ = true;
  if (scan_ && scanning_) scan_->Terminate();
  if (clean_ && cleaning_) clean_->Terminate();
}

bool Tfrmmain::FormCloseQuery() {
  btnCancelClick();
  if (scan_ && scanning_) scan_->WaitFor();
  if (clean_ && cleaning_) clean_->WaitFor();
  return true;
}

void Tfrmmain::SetAll(int how) {
  for (foundation::SpywareData& item : Items()) {
    item.checked = how == kTick ? true : how == kUntick ? false : !item.checked;
  }
  vtreePlaces_.Reload();
}

void Tfrmmain::actSelectAllExecute() { SetAll(kTick); }
void Tfrmmain::actDeselectAllExecute() { SetAll(kUntick); }
void Tfrmmain::actInverseExecute() { SetAll(kInvert); }

void Tfrmmain::actRegeditExecute() {
  const ui::RowId row = vtreePlaces_.SelectedRow();
  if (row == ui::kNoRow) return;
  const foundation::SpywareData& item = Items()[row];
  std::wstring value;
  if (item.kind == foundation::IssueKind::kValue) value = item.valueName.empty() ? L"(Default)" : item.valueName;
  dialogs::JumpToRegistryKey(FullKey(item), value);
}

void Tfrmmain::actIgnoreExecute() {
  const ui::RowId row = vtreePlaces_.SelectedRow();
  if (row == ui::kNoRow) return;
  if (ui::MessageBox(Handle(), ui::PlainText(foundation::Text(text::ConfirmIgnore)),
                     ui::PlainText(foundation::Text(text::Warning)), MB_ICONWARNING | MB_YESNO) != IDYES) {
    return;
  }
  const std::wstring entry = dialogs::IgnoreEntry(Items()[row]);
  dialogs::AddToExcludeList(foundation::Results().exclusions.ignoredIssues, entry);
  // Without the key the entry holds for this run only.
  Ignore(dialogs::AddToIgnoreList(entry));
  Items().erase(Items().begin() + row);
  vtreePlaces_.Reload();
}

}  // namespace guardel
