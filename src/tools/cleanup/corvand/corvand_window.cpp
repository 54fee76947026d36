#include "corvand_window.h"

#include <commctrl.h>
#include <commdlg.h>

#include <cmath>

#include "dialogs/views/regjump.h"
#include "engines/backup/catalogue.h"
#include "foundation/data_files.h"
#include "foundation/globals.h"
#include "foundation/tool_services.h"
#include "ignore_window.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "restore_window.h"
#include "scan_dialog.h"
#include "texts.h"
#include "threads.h"
#include "ui/message_box.h"

namespace corvand {
namespace {

constexpr ui::RowId kItemMask = 0xFFFFF;
// Posted when the list has scrolled or moved, so that the per-row controls follow once it has.
constexpr UINT kPlaceRowControls = WM_APP + 0x7A1, kKeepSectionsOpen = WM_APP + 0x7A2;

// A tooltip for a control; the tooltip window belongs to the form and goes with it.
void AddHint(ui::Control& control, const std::wstring& hint) {
  HWND owner = ::GetParent(control.Handle());
  HWND tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, nullptr, nullptr);
  if (!tip) return;
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(control.Handle());
  tool.lpszText = const_cast<wchar_t*>(hint.c_str());
  ::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

ui::RowId GroupRow(size_t group) { return static_cast<ui::RowId>(group << 20) | kItemMask; }
ui::RowId ItemRow(size_t group, size_t item) { return static_cast<ui::RowId>((group << 20) | item); }
bool IsGroupRow(ui::RowId row) { return (row & kItemMask) == kItemMask; }
size_t GroupOf(ui::RowId row) { return row >> 20; }
size_t ItemOf(ui::RowId row) { return row & kItemMask; }

// Where each section sits in the tree: its index in the table.
size_t IndexOfSection(int id) {
  const auto tree = SectionTree();
  for (size_t i = 0; i < tree.size(); ++i) {
    if (tree[i].id == id) return i;
  }
  return 0;
}

std::wstring CountText(size_t count, foundation::TextId none, foundation::TextId one, foundation::TextId many) {
  if (count == 0) return foundation::Text(none);
  if (count == 1) return foundation::Text(one);
  return foundation::Text(many, std::to_wstring(count));
}

std::wstring Today() {
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  return platform::LocalDateTimeText(now).value_or(L"");
}

// The save dialog of the report.
std::optional<std::wstring> ChooseReportFile(HWND owner) {
  return platform::ChooseSaveFile(owner, L"Text files(*.txt)|*.txt");
}

}  // namespace

size_t TfrmRegMain::SectionModel::ChildCount(ui::RowId parent) {
  const int id = parent == ui::kNoRow ? -2 : SectionTree()[parent].id;
  size_t count = 0;
  for (const SectionNode& node : SectionTree()) count += (parent == ui::kNoRow ? node.parent == -1 : node.parent == id);
  return count;
}

ui::RowId TfrmRegMain::SectionModel::Child(ui::RowId parent, size_t index) {
  const int id = parent == ui::kNoRow ? -1 : SectionTree()[parent].id;
  const auto tree = SectionTree();
  for (size_t i = 0; i < tree.size(); ++i) {
    if (tree[i].parent == id && index-- == 0) return static_cast<ui::RowId>(i);
  }
  return ui::kNoRow;
}

ui::RowId TfrmRegMain::SectionModel::Parent(ui::RowId row) {
  const int parent = SectionTree()[row].parent;
  return parent == -1 ? ui::kNoRow : static_cast<ui::RowId>(IndexOfSection(parent));
}

std::wstring TfrmRegMain::SectionModel::Text(ui::RowId row, int) { return std::wstring(SectionTree()[row].caption); }

ui::Check TfrmRegMain::SectionModel::CheckOf(ui::RowId row) {
  if (IsLeafSection(SectionTree()[row].id)) return ticks[row];
  return ui::ChildrenCheck(*this, row);
}

size_t TfrmRegMain::ResultModel::ChildCount(ui::RowId parent) {
  if (parent == ui::kNoRow) return groups.size();
  return IsGroupRow(parent) ? groups[GroupOf(parent)].items.size() : 0;
}

ui::RowId TfrmRegMain::ResultModel::Child(ui::RowId parent, size_t index) {
  return parent == ui::kNoRow ? GroupRow(index) : ItemRow(GroupOf(parent), index);
}

ui::RowId TfrmRegMain::ResultModel::Parent(ui::RowId row) {
  return IsGroupRow(row) ? ui::kNoRow : GroupRow(GroupOf(row));
}

std::wstring TfrmRegMain::ResultModel::Text(ui::RowId row, int) {
  const Group& group = groups[GroupOf(row)];
  if (IsGroupRow(row)) {
    return group.items.empty()
               ? group.caption + L" - " + foundation::Text(text::GroupClean) + L"..."
               : group.caption + L"  " + foundation::Text(text::GroupProblems, std::to_wstring(group.items.size()));
  }
  const Item& item = group.items[ItemOf(row)];
  return foundation::Text(text::KeyPrefix) + L" " + platform::RootKeyToName(item.issue.root) + item.issue.key;
}

ui::Check TfrmRegMain::ResultModel::CheckOf(ui::RowId row) {
  if (IsGroupRow(row)) return ui::ChildrenCheck(*this, row);
  return groups[GroupOf(row)].items[ItemOf(row)].checked ? ui::Check::kChecked : ui::Check::kUnchecked;
}

int TfrmRegMain::ResultModel::Icon(ui::RowId row) { return IsGroupRow(row) ? 0 : -1; }

void TfrmRegMain::ResultModel::SetCheck(ui::RowId row, ui::Check state) {
  if (IsGroupRow(row)) return;
  Item& item = groups[GroupOf(row)].items[ItemOf(row)];
  item.checked = state == ui::Check::kChecked;
  // The choice follows the tick; an item that is to be ignored keeps that.
  if (!item.checked && item.fix == FixAction::kRepair) item.fix = FixAction::kLeave;
  if (item.checked && item.fix == FixAction::kLeave) item.fix = FixAction::kRepair;
}

TfrmRegMain::TfrmRegMain()
    : ui::Form(nullptr, foundation::Text(text::RegistryCleaner), Kind::kMain),
      settings_(LoadSettings()),
      heading_(*this, ui::ProgramIcon(32), foundation::Text(text::RegistryCleaner), foundation::Text(text::CorvandLine),
               560),
      grpTasks_(*this, foundation::Text(text::Tasks)),
      grpsections_(*this, foundation::Text(text::SectionsGroup)),
      btnScan_(*this),
      btnRepair_(*this),
      btnRestore_(*this),
      btnOptions_(*this),
      ctSections_(*this, sections_, {.tree = true, .header = false}),
      lblResults_(*this),
      vtreeResults_(*this, results_, {.tree = true, .header = false}),
      cbofix_(*this, false, 170),
      btnRegedit_(*this, foundation::Text(text::OpenInRegedit)),
      sbStatus_(*this),
      actscan_(foundation::Text(text::ScanRegistry)),
      actRepair_(foundation::Text(text::RepairProblems)),
      actRestore_(foundation::Text(text::RestoreRepairs)),
      actoptions_(foundation::Text(text::IgnoreListManager)),
      actExport_(foundation::Text(text::FileExport)),
      actOpeninregedit_(foundation::Text(text::OpenInRegedit)),
      actHelp_(foundation::Text(text::HelpTopics)),
      actHomepage_(foundation::Text(text::HomePage)),
      actrecommend_(foundation::Text(text::RecommendAction)),
      actstartup_(foundation::Text(text::StartupManager)),
      actdiskclean_(foundation::Text(text::DiskCleaner)),
      actuninstall_(foundation::Text(text::Uninstaller)),
      actprocess_(foundation::Text(text::ProcessManager)),
      actexit_(foundation::Text(text::Exit)) {
  SetText(ui::PlainText(foundation::Text(text::RegistryCleaner)));
  foundation::RegistryExclusions lists;
  exclusionsRead_ = static_cast<bool>(foundation::LoadRegistryExclusions(lists, platform::ProgramFolder()));
  ignoreList_ = lists.ignoredIssues;
  excludedIssues_ = lists.excludedIssues;

  const std::wstring stored = LoadSelection();
  sections_.ticks.resize(SectionTree().size());
  for (size_t i = 0; i < SectionTree().size(); ++i) {
    sections_.ticks[i] = StartsTicked(stored, SectionTree()[i].id) ? ui::Check::kChecked : ui::Check::kUnchecked;
  }
  ctSections_.SetColumns({{.caption = foundation::Text(text::SectionsGroup), .width = 200, .fills = true}});
  ctSections_.Reload();
  ctSections_.Expand(0);
  ctSections_.Expand(static_cast<ui::RowId>(IndexOfSection(2)));
  // The section tree stays open, so that every section stays in reach: whatever closed a level opens it again.
  for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_KEYDOWN, WM_CHAR}) {
    ctSections_.On(message, [this](WPARAM, LPARAM) -> std::optional<LRESULT> {
      ::PostMessageW(Handle(), kKeepSectionsOpen, 0, 0);
      return std::nullopt;
    });
  }
  On(kKeepSectionsOpen, [this](WPARAM, LPARAM) -> std::optional<LRESULT> {
    for (const SectionNode& node : SectionTree()) {
      if (!IsLeafSection(node.id)) ctSections_.Expand(static_cast<ui::RowId>(IndexOfSection(node.id)));
    }
    return 0;
  });
  ctSections_.OnChecked = [this](ui::RowId) { ctSections_.Refresh(); };

  vtreeResults_.SetColumns({{.caption = foundation::Text(text::ResultsLabel), .width = 400, .fills = true}});
  const SIZE dots = ui::MeasureText(L"...", ui::Font());
  base_ = static_cast<int>(std::lround(1.7 * dots.cy));
  // One height for every row of the list: two lines, the item's key and its problem; the selected item's second
  // line also holds what to do with it.
  vtreeResults_.SetRowHeight(2 * base_);
  vtreeResults_.SetEmptyText(foundation::Text(text::NoProblemsEntry));
  groupImages_ = ::ImageList_Create(ui::Scale(16), ui::Scale(16), ILC_COLOR32 | ILC_MASK, 1, 1);
  if (groupImages_) {
    ::ImageList_AddIcon(groupImages_, ui::NamedIcon(L"oneclick-registry", 16));
    vtreeResults_.SetImages(groupImages_);
  }
  vtreeResults_.OnPaintCell = [this](ui::TreeGridCell& cell) { return PaintResult(cell); };
  vtreeResults_.OnSelectionChanged = [this] { vtreeResultsChange(); };
  vtreeResults_.OnChecked = [this](ui::RowId row) { vtreeResultsChecked(row); };
  vtreeResults_.OnDoubleClick = [this](ui::RowId) { actOpeninregeditExecute(); };
  // The per-row controls lie over the list; it must neither paint over them nor scroll them away.
  ::SetWindowLongPtrW(vtreeResults_.Handle(), GWL_STYLE,
                      ::GetWindowLongPtrW(vtreeResults_.Handle(), GWL_STYLE) | WS_CLIPSIBLINGS);
  for (UINT message : {WM_VSCROLL, WM_HSCROLL, WM_MOUSEWHEEL, WM_KEYDOWN, WM_LBUTTONDOWN, WM_WINDOWPOSCHANGED}) {
    vtreeResults_.On(message, [this](WPARAM, LPARAM) -> std::optional<LRESULT> {
      ::PostMessageW(Handle(), kPlaceRowControls, 0, 0);
      return std::nullopt;
    });
  }
  On(kPlaceRowControls, [this](WPARAM, LPARAM) -> std::optional<LRESULT> {
    PlaceRowControls();
    return 0;
  });
  cbofix_.SetItems(
      {foundation::Text(text::FixRepair), foundation::Text(text::FixLeave), foundation::Text(text::Ignore)});
  cbofix_.OnChange = [this] { cbofixChoose(cbofix_.Selected()); };
  btnRegedit_.OnClick = [this] { actOpeninregeditExecute(); };
  AddHint(btnRegedit_, foundation::Text(text::OpenInRegeditHint));

  const auto hasResults = [this] { return !results_.groups.empty(); };
  actscan_.OnExecute([this] { actscanExecute(); });
  actRepair_.EnabledWhile(hasResults);
  actRepair_.OnExecute([this] { actRepairExecute(); });
  actRestore_.OnExecute([this] { actRestoreExecute(); });
  actoptions_.OnExecute([this] { actoptionsExecute(); });
  actExport_.EnabledWhile(hasResults);
  actExport_.OnExecute([this] { actExportExecute(); });
  actOpeninregedit_.EnabledWhile([this] { return Current() != nullptr; });
  actOpeninregedit_.OnExecute([this] { actOpeninregeditExecute(); });
  actHelp_.OnExecute([this] { foundation::ShowHelp(Handle(), foundation::help_page::kCorvand); });
  actHomepage_.OnExecute([this] {
    const std::wstring& home = foundation::Special().homeUrl;
    const std::wstring address = foundation::UnscrambleText(home).value_or(home);
    Ignore(platform::ShellRun({.file = address, .verb = L"open", .owner = Handle()}));
  });
  actrecommend_.OnExecute([this] {
    Ignore(platform::ShellRun({.file = L"mailto:?subject=%20&body=", .verb = L"open", .owner = Handle()}));
  });
  actstartup_.OnExecute([this] { StartSibling(L"startup.exe"); });
  actdiskclean_.OnExecute([this] { StartSibling(L"Scarrow.exe"); });
  actuninstall_.OnExecute([this] { StartSibling(L"uninstaller.exe"); });
  actprocess_.OnExecute([this] { StartSibling(L"Dromil.exe"); });
  actexit_.OnExecute([this] { Close(); });
  OnHelp([this] { actHelp_.Execute(); });
  for (ui::Action* action :
       {&actscan_, &actRepair_, &actRestore_, &actoptions_, &actExport_, &actOpeninregedit_, &actHelp_, &actHomepage_,
        &actrecommend_, &actstartup_, &actdiskclean_, &actuninstall_, &actprocess_, &actexit_}) {
    AddAction(*action);
  }
  const std::pair<TaskButton*, std::pair<ui::Action*, const wchar_t*>> buttons[] = {
      {&btnScan_, {&actscan_, L"scan"}},
      {&btnRepair_, {&actRepair_, L"clean"}},
      {&btnRestore_, {&actRestore_, L"restore"}},
      {&btnOptions_, {&actoptions_, L"settings"}},
  };
  for (const auto& [button, action] : buttons) {
    button->SetAction(*action.first);
    button->SetIcon(ui::NamedIcon(action.second, 16));
  }
  SetUpMenus();
  sbStatus_.SetParts({220, -1});
  const RECT insets{8, 20, 8, 8};
  SetLayout(ui::Column(
      {heading_.Layout(),
       ui::Stretch(ui::Row(
           {ui::Column({ui::Framed{&grpTasks_, ui::Column({btnScan_, btnRepair_, btnRestore_, btnOptions_}, 4), insets},
                        ui::Stretch(ui::Framed{&grpsections_, ui::Column({ui::Stretch(ctSections_)}), insets})}),
            ui::Stretch(ui::Column({lblResults_, ui::Stretch(vtreeResults_)}))})),
       sbStatus_}));
  FitToContent(900, 600);
  OnClosed = [this] {
    StoreSelection();
    Ignore(SaveSettings(settings_));
  };
  prepare_.Start();
  vtreeResultsChange();
  UpdateSummary();
}

TfrmRegMain::~TfrmRegMain() {
  ::SetMenu(Handle(), nullptr);
  vtreeResults_.SetImages(nullptr);
  if (groupImages_) ::ImageList_Destroy(groupImages_);
}

void TfrmRegMain::SetUpMenus() {
  menuFile_.Add(actscan_);
  menuFile_.Add(actRepair_);
  menuFile_.AddSeparator();
  menuFile_.Add(actExport_);
  menuFile_.AddSeparator();
  menuFile_.Add(actexit_);
  menuActions_.Add(actRestore_);
  menuActions_.Add(actoptions_);
  menuActions_.AddSeparator();
  menuActions_.Add(actOpeninregedit_);
  menuTools_.Add(actstartup_);
  menuTools_.Add(actdiskclean_);
  menuTools_.Add(actuninstall_);
  menuTools_.Add(actprocess_);
  menuHelp_.Add(actHelp_);
  menuHelp_.AddSeparator();
  menuHelp_.Add(actHomepage_);
  menuHelp_.Add(actrecommend_);
  menuBar_.AddSubmenu(foundation::Text(text::FileMenu), menuFile_);
  menuBar_.AddSubmenu(foundation::Text(text::ActionsMenu), menuActions_);
  menuBar_.AddSubmenu(foundation::Text(text::ToolsMenu), menuTools_);
  menuBar_.AddSubmenu(foundation::Text(text::Help), menuHelp_);
  ::SetMenu(Handle(), menuBar_.Handle());
}

void TfrmRegMain::StartSibling(std::wstring_view file) {
  const std::wstring program = platform::JoinPath(platform::ProgramFolder(), file);
  Ignore(platform::ShellRun({.file = program, .verb = L"open", .owner = Handle()}));
}

void TfrmRegMain::SetSectionTicked(int id, bool ticked) {
  ui::CheckRow(sections_, static_cast<ui::RowId>(IndexOfSection(id)),
               ticked ? ui::Check::kChecked : ui::Check::kUnchecked);
  ctSections_.Refresh();
}

bool TfrmRegMain::SectionTicked(int id) {
  return sections_.CheckOf(static_cast<ui::RowId>(IndexOfSection(id))) == ui::Check::kChecked;
}

std::wstring TfrmRegMain::Selection() {
  std::vector<int> ids;
  for (size_t i = 0; i < SectionTree().size(); ++i) {
    const int id = SectionTree()[i].id;
    if (IsLeafSection(id) && sections_.ticks[i] == ui::Check::kChecked) ids.push_back(id);
  }
  return SelectionOf(ids);
}

void TfrmRegMain::StoreSelection() {
  std::vector<std::pair<int, bool>> leaves;
  for (size_t i = 0; i < SectionTree().size(); ++i) {
    const int id = SectionTree()[i].id;
    if (IsLeafSection(id)) leaves.emplace_back(id, sections_.ticks[i] == ui::Check::kChecked);
  }
  Ignore(SaveSelection(leaves));
}

Item* TfrmRegMain::Current() {
  const ui::RowId row = vtreeResults_.SelectedRow();
  if (row == ui::kNoRow || IsGroupRow(row)) return nullptr;
  return &results_.groups[GroupOf(row)].items[ItemOf(row)];
}

void TfrmRegMain::SelectItem(size_t group, size_t item) { vtreeResults_.Select(ItemRow(group, item)); }

void TfrmRegMain::vtreeResultsChange() {
  if (const Item* item = Current()) cbofix_.Select(static_cast<int>(item->fix) - 1);
  PlaceRowControls();
  UpdateActions();
}

void TfrmRegMain::PlaceRowControls() {
  const auto park = [](ui::Control& control) {
    ::SetWindowPos(control.Handle(), nullptr, -1000, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  const Item* item = Current();
  RECT row = item ? vtreeResults_.RowBounds(vtreeResults_.SelectedRow()) : RECT{};
  const RECT view = vtreeResults_.ClientRect();
  const SIZE combo = cbofix_.Preferred(), button = btnRegedit_.Preferred();
  const int height = std::min<int>(combo.cy, base_);
  const int top = row.top + base_ + (base_ - height) / 2;
  const int buttonLeft = row.right - ui::Scale(6) - button.cx;
  fixLeft_ = buttonLeft - ui::Scale(10) - combo.cx;
  if (!item || ::IsRectEmpty(&row) || row.top < view.top || top + height > view.bottom || fixLeft_ < row.left) {
    park(cbofix_);
    park(btnRegedit_);
    return;
  }
  POINT at[] = {{fixLeft_, top}, {buttonLeft, top}};
  ::MapWindowPoints(vtreeResults_.Handle(), Handle(), at, 2);
  ::SetWindowPos(cbofix_.Handle(), HWND_TOP, at[0].x, at[0].y, combo.cx, height + ui::Scale(120), SWP_NOACTIVATE);
  ::SetWindowPos(btnRegedit_.Handle(), HWND_TOP, at[1].x, at[1].y, button.cx, height, SWP_NOACTIVATE);
  // The prompt in front of the list is painted with the row.
  ::InvalidateRect(vtreeResults_.Handle(), &row, FALSE);
}

void TfrmRegMain::ReloadResults() {
  vtreeResults_.Reload();
  for (size_t group = 0; group < results_.groups.size(); ++group) vtreeResults_.Expand(GroupRow(group));
  vtreeResultsChange();
  UpdateSummary();
}

void TfrmRegMain::vtreeResultsChecked(ui::RowId) {
  vtreeResultsChange();
  UpdateSummary();
}

bool TfrmRegMain::PaintResult(ui::TreeGridCell& cell) {
  if (IsGroupRow(cell.row)) {
    cell.bold = true;
    return false;
  }
  const Item& item = results_.groups[GroupOf(cell.row)].items[ItemOf(cell.row)];
  const UINT flags = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER;
  RECT line = cell.bounds;
  line.bottom = line.top + base_;
  ::SetBkMode(cell.dc, TRANSPARENT);
  ::SelectObject(cell.dc, cell.font);
  ::SetTextColor(cell.dc, cell.colour);
  ::DrawTextW(cell.dc, cell.text.c_str(), static_cast<int>(cell.text.size()), &line, flags);
  line.top = line.bottom;
  line.bottom = line.top + base_;
  const bool chosen = cell.selected && Current() == &item;
  if (chosen) {
    // What to do with it stands at the end of the second line, in front of the list that chooses it.
    const std::wstring prompt = foundation::Text(text::FixPrompt) + L" ";
    RECT promptLine = line;
    promptLine.right = fixLeft_ - ui::Scale(4);
    promptLine.left = std::max(line.left, promptLine.right - ui::MeasureText(prompt, cell.font).cx);
    ::DrawTextW(cell.dc, prompt.c_str(), static_cast<int>(prompt.size()), &promptLine, flags | DT_RIGHT);
    line.right = promptLine.left - ui::Scale(8);
  } else if (!cell.selected) {
    ::SetTextColor(cell.dc, RGB(0x80, 0x80, 0x80));
  }
  ::DrawTextW(cell.dc, item.issue.description.c_str(), static_cast<int>(item.issue.description.size()), &line, flags);
  return true;
}

void TfrmRegMain::UpdateSummary() {
  size_t total = 0, ticked = 0;
  for (const Group& group : results_.groups) {
    total += group.items.size();
    for (const Item& item : group.items) ticked += item.checked ? 1 : 0;
  }
  const std::wstring found = CountText(total, text::NoProblemsEntry, text::OneProblemEntry, text::ProblemsFound);
  const std::wstring checked = CountText(ticked, text::NoneChecked, text::OneChecked, text::ProblemsChecked);
  sbStatus_.SetPartText(0, found);
  sbStatus_.SetPartText(1, checked);
  lblResults_.SetText(foundation::Text(text::ResultsLabel) + L" (" + found + L"," + checked + L")");
  UpdateActions();
}

void TfrmRegMain::actscanExecute() {
  results_.groups.clear();
  ReloadResults();
  // Without its exclusions a scan would report what the user told it to leave alone.
  if (!exclusionsRead_) {
    foundation::RegistryExclusions lists;
    if (const foundation::FileStatus loaded = foundation::LoadRegistryExclusions(lists, platform::ProgramFolder());
        !loaded) {
      foundation::ReportStartupFailure(loaded);
      return;
    }
    exclusionsRead_ = true;
    excludedIssues_ = std::move(lists.excludedIssues);
  }
  // The ignore list as this window keeps it: the ignore choice and the ignore list window change it as they store it.
  const foundation::RegistryExclusions lists{.excludedIssues = excludedIssues_, .ignoredIssues = ignoreList_};
  ScanSettings settings{.selection = Selection(),
                        .exclusions = engines::registry::IssueFilter(lists),
                        .system = engines::registry::CheckOptions::FromGlobals(),
                        .dataDir = foundation::Globals().dataDir};
  TfrmScan dialog(this, TfrmScan::Mode::kScan);
  TScan scan(results_.groups, std::move(settings));
  scan.OnTerminate = [this, &dialog, &scan] {
    ReloadResults();
    size_t total = 0;
    for (const Group& group : results_.groups) total += group.items.size();
    std::wstring outcome = sbStatus_.PartText(0) + L"," + sbStatus_.PartText(1) + L".";
    if (const foundation::FileStatus& unread = scan.Unreadable(); !unread) {
      outcome += L"\n" + foundation::Text(text::FileUnreadable, unread.File(), platform::ErrorText(unread.Why()));
    }
    dialog.Finish(outcome, total);
  };
  dialog.Follow(scan, scan.Progress());
  scan.Start();
  const bool repair = dialog.ShowModal() == IDOK;
  scan.Terminate();
  scan.WaitFor();
  if (repair) actRepairExecute();
}

void TfrmRegMain::actRepairExecute() {
  TfrmScan dialog(this, TfrmScan::Mode::kRepair);
  TCleaning cleaning(results_.groups, {.backup = foundation::IsModuleProtected(L"RegistryCleaner"),
                                       .catalogue = engines::Catalogue(foundation::Globals().backupsDir)});
  cleaning.OnTerminate = [this, &dialog, &cleaning] {
    lastRepair_ = cleaning.Report();
    RemoveRepaired(results_.groups);
    ReloadResults();
    std::wstring outcome = foundation::Text(text::RepairFinished);
    if (lastRepair_.backup != Status()) {
      outcome = foundation::Text(text::RepairBackupFailed, platform::ErrorText(lastRepair_.backup));
    } else if (!lastRepair_.failed.empty()) {
      outcome = foundation::Text(text::NotRepaired, std::to_wstring(lastRepair_.failed.size()));
      for (size_t i = 0; i < lastRepair_.failed.size() && i < 5; ++i) {
        outcome += L"\n" + foundation::Text(text::NotRepairedLine, lastRepair_.failed[i].item,
                                            platform::ErrorText(lastRepair_.failed[i].why));
      }
    }
    dialog.Finish(outcome, 0);
  };
  dialog.Follow(cleaning, cleaning.Progress());
  cleaning.Start();
  Ignore(dialog.ShowModal());
  cleaning.Terminate();
  cleaning.WaitFor();
}

void TfrmRegMain::actRestoreExecute() {
  TfrmRestore restore(this, engines::Catalogue(foundation::Globals().backupsDir));
  Ignore(restore.ShowModal());
}

void TfrmRegMain::actoptionsExecute() {
  Tfrmignorereg ignore(this, ignoreList_);
  Ignore(ignore.ShowModal());
}

void TfrmRegMain::actExportExecute(std::optional<std::wstring> chosen) {
  if (!chosen) chosen = ChooseReportFile(Handle());
  if (!chosen) return;
  const std::wstring file = ReportFileName(*chosen);
  std::wstring body;
  for (const std::wstring& line : ReportLines(results_.groups, Today())) body += line + L"\r\n";
  const formats::Bytes bytes = engines::EncodeText(body);
  if (const Status written = platform::WriteWholeFile(file, bytes); !written) {
    ui::MessageBox(Handle(), foundation::Text(text::ReportFailed, file, platform::ErrorText(written)),
                   foundation::Text(text::Warning), MB_ICONWARNING);
    return;
  }
  ui::MessageBox(Handle(), foundation::Text(text::ReportSaved) + L" " + file, foundation::Text(text::Information),
                 MB_ICONINFORMATION);
}

void TfrmRegMain::actOpeninregeditExecute() {
  const Item* item = Current();
  if (!item) return;
  const std::wstring target = platform::RootKeyToName(item->issue.root) + item->issue.key;
  std::wstring value;
  if (item->issue.kind == foundation::IssueKind::kValue) {
    value = item->issue.valueName.empty() ? L"(Default)" : item->issue.valueName;
  }
  Ignore(dialogs::JumpToRegistryKey(target, value));
}

void TfrmRegMain::ApplyFix(Item& item, FixAction fix) {
  item.fix = fix;
  item.checked = fix != FixAction::kLeave;
}

void TfrmRegMain::cbofixChoose(int choice) {
  const ui::RowId row = vtreeResults_.SelectedRow();
  Item* item = Current();
  if (!item || choice < 0) return;
  if (choice == 2) {
    if (ui::MessageBox(Handle(), foundation::Text(text::ConfirmIgnore), foundation::Text(text::Warning),
                       MB_ICONWARNING | MB_YESNO) == IDYES) {
      const std::wstring entry = IgnoreEntryOf(item->issue);
      Group& group = results_.groups[GroupOf(row)];
      group.items.erase(group.items.begin() + static_cast<ptrdiff_t>(ItemOf(row)));
      if (group.items.empty()) results_.groups.erase(results_.groups.begin() + static_cast<ptrdiff_t>(GroupOf(row)));
      AddIgnoreEntry(ignoreList_, entry);
      if (const Status stored = StoreIgnoreEntry(entry); !stored) {
        ui::MessageBox(Handle(), platform::ErrorText(stored), foundation::Text(text::Warning), MB_ICONWARNING);
      }
      ReloadResults();
      return;
    }
    choice = static_cast<int>(item->fix) - 1;
    cbofix_.Select(choice);
  }
  ApplyFix(*item, static_cast<FixAction>(choice + 1));
  vtreeResults_.Refresh();
  UpdateSummary();
}

}  // namespace corvand
