#include "startup_window.h"

#include <commdlg.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "add_entry_window.h"
#include "comment_link.h"
#include "delay_list.h"
#include "dialogs/rating/rating.h"
#include "engines/startup/startup_locations.h"
#include "formats/strings.h"
#include "foundation/file_info.h"
#include "foundation/globals.h"
#include "foundation/tool_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "report.h"
#include "startup_changes.h"
#include "texts.h"
#include "ui/message_box.h"

namespace startup {
namespace {

constexpr std::wstring_view kDelayHeightValue = L"DelayHeight";

std::wstring StartupKey() { return std::wstring(foundation::kSettingsRoot) + L"\\startup"; }

double ReadDelayHeight() {
  const auto key = platform::RegKey::Open(HKEY_CURRENT_USER, StartupKey());
  if (!key) return 0.4;
  const auto value = key->Read(kDelayHeightValue);
  double fraction = 0.4;
  if (value && value->data.size() == sizeof fraction) std::memcpy(&fraction, value->data.data(), sizeof fraction);
  // A stored share that would hide either list is no share.
  return std::isfinite(fraction) && fraction >= 0.05 && fraction <= 0.95 ? fraction : 0.4;
}

void WriteDelayHeight(double fraction) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, StartupKey());
  if (!key) return;
  formats::RegValue value{std::wstring(kDelayHeightValue), REG_BINARY, formats::Bytes(sizeof fraction)};
  std::memcpy(value.data.data(), &fraction, sizeof fraction);
  Ignore(key->Write(value));
}

std::wstring StatusText(const TStartupItem& item) {
  return foundation::Text(item.enabled ? text::Enabled : text::Disabled);
}

int IconOf(const TStartupItem& item) {
  return item.iconIndex >= 0 ? item.iconIndex : platform::TypeIconIndex(L"vcl70.bpl");
}

std::optional<std::wstring> AskReportFile(HWND owner) {
  return platform::ChooseSaveFile(owner, L"Text File(*.txt)|*.txt");
}

std::wstring Today() {
  wchar_t date[80] = {};
  ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, 80);
  return date;
}

std::wstring HomePage() {
  return foundation::UnscrambleText(foundation::Special().homeUrl).value_or(foundation::Special().homeUrl);
}

}  // namespace

// The entries in the order shown: the records stay where they are, so that a row keeps its name through sorting.
class Tfrmmainstartup::EntryModel : public ui::ListModel {
 public:
  explicit EntryModel(Tfrmmainstartup& form) : form_(form) {}

  void Rebuild() {
    order_.resize(form_.lists_.startupList.size());
    std::iota(order_.begin(), order_.end(), ui::RowId{0});
    if (sortColumn_ >= 0) Sort(sortColumn_, ascending_);
  }
  void Appended() {
    while (order_.size() < form_.lists_.startupList.size()) order_.push_back(static_cast<ui::RowId>(order_.size()));
  }
  void ClearSort() { sortColumn_ = -1; }

  std::size_t Count() override { return order_.size(); }
  ui::RowId Child(ui::RowId, std::size_t index) override { return order_[index]; }
  std::wstring Text(ui::RowId row, int column) override {
    const TStartupItem& item = form_.lists_.startupList[row];
    switch (column) {
      case kName: return item.name;
      case kCommand: return item.command;
      case kStatus: return StatusText(item);
      case kLocation: return std::wstring(engines::GetStartupKindLabel(item.kind));
      default: return {};
    }
  }
  int Icon(ui::RowId row) override { return IconOf(form_.lists_.startupList[row]); }
  ui::Check CheckOf(ui::RowId row) override {
    return form_.lists_.startupList[row].enabled ? ui::Check::kChecked : ui::Check::kUnchecked;
  }
  void SetCheck(ui::RowId row, ui::Check check) override { form_.EntryChecked(row, check == ui::Check::kChecked); }
  void Sort(int column, bool ascending) override {
    sortColumn_ = column;
    ascending_ = ascending;
    const auto& list = form_.lists_.startupList;
    const auto compare = [&](ui::RowId a, ui::RowId b) {
      const TStartupItem &x = list[a], &y = list[b];
      switch (column) {
        case kName: return formats::CompareText(x.name, y.name);
        case kRating: return x.rating - y.rating;
        case kCommand: return formats::CompareText(x.command, y.command);
        case kStatus: return static_cast<int>(x.enabled) - static_cast<int>(y.enabled);
        default: return x.kind - y.kind;
      }
    };
    std::stable_sort(order_.begin(), order_.end(), [&](ui::RowId a, ui::RowId b) {
      const int order = compare(a, b);
      return ascending ? order < 0 : order > 0;
    });
  }

 private:
  Tfrmmainstartup& form_;
  std::vector<ui::RowId> order_;
  int sortColumn_ = -1;
  bool ascending_ = true;
};

// The delayed items in the order they start, which is the order of the list itself.
class Tfrmmainstartup::DelayModel : public ui::ListModel {
 public:
  explicit DelayModel(Tfrmmainstartup& form) : form_(form) {}
  std::size_t Count() override { return form_.lists_.delayList.size(); }
  std::wstring Text(ui::RowId row, int column) override {
    const TStartupItem& item = form_.lists_.delayList[row];
    switch (column) {
      case kDelayName: return item.name;
      case kDelayDelay:
        return item.unreadable ? std::wstring() : std::to_wstring(item.delay) + L" " + foundation::Text(text::Seconds);
      case kDelayCommand: return item.command;
      case kDelayStatus: return item.unreadable ? foundation::Text(text::Unreadable) : StatusText(item);
      case kDelayLocation: return std::wstring(engines::GetStartupKindLabel(item.kind));
      default: return {};
    }
  }
  int Icon(ui::RowId row) override { return IconOf(form_.lists_.delayList[row]); }
  ui::Check CheckOf(ui::RowId row) override {
    return form_.lists_.delayList[row].enabled ? ui::Check::kChecked : ui::Check::kUnchecked;
  }
  void SetCheck(ui::RowId row, ui::Check check) override { form_.DelayChecked(row, check == ui::Check::kChecked); }

 private:
  Tfrmmainstartup& form_;
};

Tfrmmainstartup::Tfrmmainstartup()
    : ui::Form(nullptr, ui::PlainText(foundation::Text(text::StartupManager)), Kind::kMain, true),
      catalogue_(foundation::Globals().backupsDir),
      delayHeight_(ReadDelayHeight()),
      actRefresh_(foundation::Text(text::Refresh)),
      actAdd_(foundation::Text(text::Add)),
      actedit_(foundation::Text(text::EditEntry)),
      actdelete_(foundation::Text(text::DeleteEntry)),
      actdisable_(foundation::Text(text::Disable)),
      actstart_(foundation::Text(text::RunNow)),
      actopenfolder_(foundation::Text(text::OpenFolder)),
      actproperties_(foundation::Text(text::Properties)),
      actgoogle_(foundation::Text(text::LookUp)),
      actdetails_(foundation::Text(text::DetailsEntry)),
      actreport_(foundation::Text(text::FileExport)),
      actscheduled_(foundation::Text(text::ScheduledTasks)),
      actlocalservices_(foundation::Text(text::LocalServices)),
      acthelp_(foundation::Text(text::HelpTopics)),
      acthomepage_(foundation::Text(text::HomePage)),
      actrecommend_(foundation::Text(text::Recommend)),
      actexit_(foundation::Text(text::Exit)),
      entryModel_(std::make_unique<EntryModel>(*this)),
      delayModel_(std::make_unique<DelayModel>(*this)),
      tools_(*this, ui::ToolBar::Captions::kBeside, 16),
      heading_(*this, ui::ProgramIcon(32), foundation::Text(text::StartupManager),
               foundation::Text(text::StartupManagerLine), 640),
      lblEntries_(*this, foundation::Text(text::EntriesHeading)),
      vtreeEntries_(*this, *entryModel_, {.tree = false}),
      lblDelayed_(*this, foundation::Text(text::DelayedHeading)),
      btnSel_(*this, foundation::Text(text::DelayButton)),
      btnUnSel_(*this, foundation::Text(text::UndelayButton)),
      btnUp_(*this, foundation::Text(text::MoveUp)),
      btnDown_(*this, foundation::Text(text::MoveDown)),
      vtreeDelayed_(*this, *delayModel_, {.tree = false}),
      split_(
          *this, false, ui::Column({lblEntries_, ui::Stretch(vtreeEntries_)}, 4),
          ui::Column(
              {ui::Row({lblDelayed_, ui::Gap{}, btnSel_, btnUnSel_, btnUp_, btnDown_}), ui::Stretch(vtreeDelayed_)}, 4),
          ui::Splitter::Side::kSecond, 180, 120, 100),
      panel_(*this),
      status_(*this),
      editor_(*this) {
  backupPending_ = foundation::IsModuleProtected(L"startup");
  SetUpActions();
  SetUpMenus();
  SetUpTrees();
  btnSel_.SetIcon(ui::NamedIcon(L"down", 16));
  btnUnSel_.SetIcon(ui::NamedIcon(L"up", 16));
  btnSel_.OnClick = [this] { btnSelClick(); };
  btnUnSel_.OnClick = [this] { btnUnSelClick(); };
  btnUp_.OnClick = [this] { btnUpClick(); };
  btnDown_.OnClick = [this] { btnDownClick(); };
  panel_.OnComment = [this] { lbcommentClick(); };
  panel_.OnMoreInfo = [this] { actgoogle_.Execute(); };
  panel_.OfferComment(CommentWindowBuilt());
  editor_.OnDone = [this](ui::RowId row, const std::wstring& typed) { SetDelay(row, typed); };
  // The bar paints only its grip; its background is the form's, also where other controls stood before.
  split_.On(WM_ERASEBKGND, [this](WPARAM dc, LPARAM) -> std::optional<LRESULT> {
    const RECT client = split_.ClientRect();
    ::FillRect(reinterpret_cast<HDC>(dc), &client, ::GetSysColorBrush(COLOR_BTNFACE));
    return 1;
  });
  split_.On(WM_WINDOWPOSCHANGED, [this](WPARAM, LPARAM) -> std::optional<LRESULT> {
    ::InvalidateRect(split_.Handle(), nullptr, TRUE);
    return std::nullopt;
  });
  split_.OnMoved = [this] {
    if (const long room = split_.Room(); room > 0) {
      delayHeight_ = std::clamp(ui::Scale(split_.Size()) / static_cast<double>(room), 0.05, 0.95);
    }
  };
  SetLayout(ui::Column({tools_, heading_.Layout(), ui::Stretch(split_), panel_.Layout(), status_}, 7));
  ::DrawMenuBar(Handle());
  FitToContent(900, 640);
  FitDelayHeight();
  // The first scan starts once the window is up, so that its rows have somewhere to go.
  On(WM_SHOWWINDOW, [this](WPARAM shown, LPARAM) -> std::optional<LRESULT> {
    if (shown && !scan_) actRefreshExecute();
    return std::nullopt;
  });
}

Tfrmmainstartup::~Tfrmmainstartup() {
  // A scan that ends now has no window left to sort and check.
  if (scan_) scan_->OnTerminate = nullptr;
  scan_.reset();
  WriteDelayHeight(delayHeight_);
  ::SetMenu(Handle(), nullptr);
}

void Tfrmmainstartup::SetUpActions() {
  const auto selected = [this] { return !Scanning() && Selected() != nullptr; };
  const auto withProgram = [this] {
    const TStartupItem* item = Scanning() ? nullptr : Selected();
    return item && !item->programPath.empty();
  };
  actRefresh_.EnabledWhile([this] { return !Scanning(); });
  actRefresh_.OnExecute([this] { actRefreshExecute(); });
  actAdd_.EnabledWhile([this] { return !Scanning(); });
  actAdd_.OnExecute([this] { actAddExecute(); });
  actedit_.EnabledWhile([this] { return !Scanning() && active_ == Tree::kEntries && Selected(); });
  actedit_.OnExecute([this] { acteditExecute(); });
  actdelete_.EnabledWhile(selected);
  actdelete_.OnExecute([this] { actdeleteExecute(); });
  actdisable_.EnabledWhile(selected);
  actdisable_.OnExecute([this] { actdisableExecute(); });
  actstart_.EnabledWhile([this] {
    const TStartupItem* item = Scanning() ? nullptr : Selected();
    return item && !item->unreadable;
  });
  actstart_.OnExecute([this] {
    const TStartupItem* item = Selected();
    if (!item || item->unreadable) return;
    if (Status started = engines::StartDelayedCommand(item->command); !started) {
      ui::MessageBox(Handle(), foundation::Text(text::NotStarted, item->name, platform::ErrorText(started)),
                     foundation::Text(text::Warning), MB_ICONWARNING);
    }
  });
  actopenfolder_.EnabledWhile(withProgram);
  actopenfolder_.OnExecute([this] {
    if (const TStartupItem* item = Selected()) {
      Ignore(
          platform::ShellRun({.file = platform::ParentFolder(item->programPath), .verb = L"open", .owner = Handle()}));
    }
  });
  actproperties_.EnabledWhile(withProgram);
  actproperties_.OnExecute([this] {
    if (const TStartupItem* item = Selected()) Ignore(platform::ShowFileProperties(item->programPath, Handle()));
  });
  actgoogle_.EnabledWhile([this] { return shown_.has_value() || Selected(); });
  actgoogle_.OnExecute([this] {
    const TStartupItem* item = shown_ ? (shown_->first == Tree::kEntries ? &lists_.startupList[shown_->second]
                                                                         : &lists_.delayList[shown_->second])
                                      : Selected();
    if (!item) return;
    const std::wstring address = StartupLibraryAddress(HomePage(), *item);
    Ignore(platform::ShellRun({.file = address, .verb = L"open", .owner = Handle()}));
  });
  actdetails_.OnExecute([this] {
    panel_.Show(!panel_.Visible());
    menuView_.SetChecked(actdetails_, panel_.Visible());
    Arrange();
  });
  actreport_.EnabledWhile([this] { return !Scanning(); });
  actreport_.OnExecute([this] { actreportExecute(); });
  actscheduled_.OnExecute([this] {
    const std::wstring& os = foundation::Globals().osName;
    if (os == L"vista") {
      Ignore(platform::ShellRun({.file = foundation::Globals().systemDir + L"taskschd.msc",
                                 .parameters = L"/s",
                                 .verb = L"open",
                                 .owner = Handle()}));
      return;
    }
    const std::wstring_view folder =
        os == L"98" ? L" ::{20D04FE0-3AEA-1069-A2D8-08002B30309D}" : L" ::{D6277990-4C6A-11CF-8D87-00AA0060F5BF}";
    Ignore(platform::ShellRun({.file = L"explorer", .parameters = folder, .verb = L"open", .owner = Handle()}));
  });
  actlocalservices_.OnExecute(
      [this] { Ignore(platform::ShellRun({.file = L"Services.msc", .verb = L"open", .owner = Handle()})); });
  acthelp_.OnExecute([this] { foundation::ShowHelp(Handle(), foundation::help_page::kStartup); });
  OnHelp([this] { acthelp_.Execute(); });
  acthomepage_.OnExecute(
      [this] { Ignore(platform::ShellRun({.file = HomePage(), .verb = L"open", .owner = Handle()})); });
  actrecommend_.OnExecute(
      [this] { Ignore(platform::ShellRun({.file = L"mailto:?subject=&body=", .verb = L"open", .owner = Handle()})); });
  actexit_.OnExecute([this] { Close(); });
  for (ui::Action* action : {&actRefresh_, &actAdd_, &actedit_, &actdelete_, &actdisable_, &actstart_, &actopenfolder_,
                             &actproperties_, &actgoogle_, &actdetails_, &actreport_, &actscheduled_,
                             &actlocalservices_, &acthelp_, &acthomepage_, &actrecommend_, &actexit_}) {
    AddAction(*action);
  }
}

void Tfrmmainstartup::SetUpMenus() {
  tools_.Add(actRefresh_, L"refresh");
  tools_.AddSeparator();
  tools_.Add(actAdd_, L"add");
  tools_.Add(actedit_, L"edit");
  tools_.Add(actdelete_, L"delete");
  tools_.Add(actdisable_, L"stop");
  tools_.AddSeparator();
  tools_.Add(actreport_, L"export");
  tools_.Add(acthelp_, L"help");

  menuFile_.Add(actreport_);
  menuFile_.AddSeparator();
  menuFile_.Add(actexit_);
  menuEntry_.Add(actAdd_);
  menuEntry_.Add(actedit_);
  menuEntry_.Add(actdelete_);
  menuEntry_.Add(actdisable_);
  menuEntry_.AddSeparator();
  // The delayed list's menu has no Add: entries join it from the list above.
  popup_.Add(actAdd_);
  popup_.Add(actedit_);
  for (ui::Menu* menu : {&popup_, &popupDelayed_}) {
    menu->Add(actdisable_);
    menu->Add(actdelete_);
    menu->AddSeparator();
  }
  for (ui::Menu* menu : {&menuEntry_, &popup_, &popupDelayed_}) {
    menu->Add(actstart_);
    menu->Add(actopenfolder_);
    menu->Add(actproperties_);
    menu->Add(actgoogle_);
  }
  menuView_.Add(actRefresh_);
  menuView_.Add(actdetails_);
  menuView_.SetChecked(actdetails_, true);
  menuTools_.Add(actscheduled_);
  const std::wstring& os = foundation::Globals().osName;
  if (os != L"95" && os != L"98") menuTools_.Add(actlocalservices_);
  menuHelp_.Add(acthelp_);
  menuHelp_.AddSeparator();
  menuHelp_.Add(acthomepage_);
  menuHelp_.Add(actrecommend_);
  menuBar_.AddSubmenu(foundation::Text(text::FileMenu), menuFile_);
  menuBar_.AddSubmenu(foundation::Text(text::EntryMenu), menuEntry_);
  menuBar_.AddSubmenu(foundation::Text(text::ViewMenu), menuView_);
  menuBar_.AddSubmenu(foundation::Text(text::ToolsMenu), menuTools_);
  menuBar_.AddSubmenu(foundation::Text(text::HelpMenu), menuHelp_);
  ::SetMenu(Handle(), menuBar_.Handle());
}

void Tfrmmainstartup::SetUpTrees() {
  const std::wstring name = foundation::Text(text::Name), rating = foundation::Text(text::Rating),
                     command = foundation::Text(text::Command), status = foundation::Text(text::StatusColumn),
                     location = foundation::Text(text::Location);
  vtreeEntries_.SetColumns({{.caption = name, .width = 200},
                            {.caption = rating, .width = 60},
                            {.caption = command, .width = 200, .fills = true},
                            {.caption = status, .width = 100},
                            {.caption = location, .width = 150}});
  vtreeDelayed_.SetColumns({{.caption = name, .width = 200, .sortable = false},
                            {.caption = foundation::Text(text::Delay), .width = 80, .sortable = false},
                            {.caption = rating, .width = 60, .sortable = false},
                            {.caption = command, .width = 200, .fills = true, .sortable = false},
                            {.caption = status, .width = 100, .sortable = false},
                            {.caption = location, .width = 150, .sortable = false}});
  for (ui::TreeGrid* tree : {&vtreeEntries_, &vtreeDelayed_}) {
    tree->SetImages(platform::SystemImageList(true));
    const Tree which = tree == &vtreeEntries_ ? Tree::kEntries : Tree::kDelayed;
    const int ratingColumn = which == Tree::kEntries ? static_cast<int>(kRating) : static_cast<int>(kDelayRating);
    tree->OnPaintCell = [this, which, ratingColumn](ui::TreeGridCell& cell) {
      if (cell.column != ratingColumn) return false;
      const auto& list = which == Tree::kEntries ? lists_.startupList : lists_.delayList;
      if (cell.row < list.size()) dialogs::PaintRatingBar(cell.dc, cell.bounds, list[cell.row].rating);
      return true;
    };
    tree->OnSelectionChanged = [this, which] {
      active_ = which;
      UpdateDisableAction();
      ShowPanel(which);
      UpdateActions();
    };
    tree->On(WM_SETFOCUS, [this, which](WPARAM, LPARAM) -> std::optional<LRESULT> {
      active_ = which;
      UpdateDisableAction();
      return std::nullopt;
    });
    tree->OnContextMenu = [this, which](POINT screen) {
      active_ = which;
      UpdateActions();
      (which == Tree::kEntries ? popup_ : popupDelayed_).Popup(*this, screen);
    };
  }
  vtreeEntries_.OnDoubleClick = [this](ui::RowId) { actedit_.Execute(); };
  // A click on the delay of the row that is already selected, or F2, edits the delay.
  vtreeDelayed_.On(WM_LBUTTONDOWN, [this](WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    LVHITTESTINFO hit{};
    hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (ListView_SubItemHitTest(vtreeDelayed_.Handle(), &hit) < 0 || hit.iSubItem != kDelayDelay) return std::nullopt;
    const ui::RowId row = vtreeDelayed_.ShownRow(static_cast<size_t>(hit.iItem));
    if (row == vtreeDelayed_.SelectedRow()) ::PostMessageW(Handle(), WM_STARTUP_EDITDELAY, row, 0);
    return std::nullopt;
  });
  vtreeDelayed_.On(WM_KEYDOWN, [this](WPARAM key, LPARAM) -> std::optional<LRESULT> {
    if (key != VK_F2 || vtreeDelayed_.SelectedRow() == ui::kNoRow) return std::nullopt;
    ::PostMessageW(Handle(), WM_STARTUP_EDITDELAY, vtreeDelayed_.SelectedRow(), 0);
    return 0;
  });
  vtreeEntries_.SetEmptyText(L"");
}

LRESULT Tfrmmainstartup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_STARTUP_EDITDELAY: {
      const auto row = static_cast<ui::RowId>(wParam);
      if (::GetFocus() == vtreeDelayed_.Handle() && row < lists_.delayList.size() &&
          !lists_.delayList[row].unreadable) {
        editor_.Begin(vtreeDelayed_, row, kDelayDelay, lists_.delayList[row].delay);
      }
      return 0;
    }
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      if (header.code == LVN_BEGINDRAG && !Scanning()) {
        if (header.hwndFrom == vtreeEntries_.Handle()) BeginDrag(Tree::kEntries);
        if (header.hwndFrom == vtreeDelayed_.Handle()) BeginDrag(Tree::kDelayed);
        if (dragging_) return 0;
      }
      break;
    }
    case WM_MOUSEMOVE:
      if (dragging_) {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ClientToScreen(Handle(), &point);
        const HWND under = ::WindowFromPoint(point);
        const bool accepts =
            under == vtreeDelayed_.Handle() || (under == vtreeEntries_.Handle() && *dragging_ == Tree::kDelayed);
        ::SetCursor(::LoadCursorW(nullptr, accepts ? IDC_ARROW : IDC_NO));
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      if (dragging_) {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ClientToScreen(Handle(), &point);
        EndDrag(point);
        return 0;
      }
      break;
    case WM_CAPTURECHANGED: dragging_.reset(); break;
    case WM_SIZE: {
      const LRESULT result = ui::Form::WindowProc(message, wParam, lParam);
      FitDelayHeight();
      return result;
    }
  }
  return ui::Form::WindowProc(message, wParam, lParam);
}

void Tfrmmainstartup::BeginDrag(Tree source) {
  ui::TreeGrid& tree = source == Tree::kEntries ? vtreeEntries_ : vtreeDelayed_;
  if (tree.SelectedRow() == ui::kNoRow) return;
  dragging_ = source;
  ::SetCapture(Handle());
}

void Tfrmmainstartup::EndDrag(POINT screen) {
  const Tree source = *dragging_;
  dragging_.reset();
  ::ReleaseCapture();
  const HWND under = ::WindowFromPoint(screen);
  if (under == vtreeDelayed_.Handle()) {
    if (source == Tree::kEntries) return btnSelClick();
    POINT client = screen;
    ::ScreenToClient(vtreeDelayed_.Handle(), &client);
    LVHITTESTINFO hit{};
    hit.pt = client;
    const auto from = SelectedIndex(Tree::kDelayed);
    if (ListView_HitTest(vtreeDelayed_.Handle(), &hit) >= 0 && from) {
      DragWithinDelayed(*from, vtreeDelayed_.ShownRow(static_cast<size_t>(hit.iItem)));
    }
  } else if (under == vtreeEntries_.Handle() && source == Tree::kDelayed) {
    btnUnSelClick();
  }
}

void Tfrmmainstartup::FitDelayHeight() {
  const long room = split_.Room();
  if (room <= 0) return;
  // The entries keep what their tree wants at least, so that the lists never grow out of their place.
  const long entries = lblEntries_.Preferred().cy + ui::Scale(4) + vtreeEntries_.Preferred().cy + ui::Scale(8);
  const long delayed = std::clamp<long>(std::lround(room * delayHeight_), ui::Scale(100),
                                        std::max<long>(ui::Scale(100), room - entries));
  const int wanted = ::MulDiv(static_cast<int>(delayed), 96, ui::ScreenDpi());
  if (wanted == split_.Size()) return;
  split_.SetSize(wanted);
  // The bar's new size changes what the lists want, and so the place of everything below them.
  Arrange();
  ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The scan

void Tfrmmainstartup::actRefreshExecute() {
  if (Scanning()) return;
  editor_.End(false);
  scan_.reset();
  lists_ = {};
  shown_.reset();
  entryModel_->ClearSort();
  entryModel_->Rebuild();
  vtreeEntries_.Reload();
  vtreeEntries_.SetSortArrow(-1, true);
  vtreeDelayed_.Reload();
  panel_.Clear();
  status_.SetPartText(0, {});
  scan_ = std::make_unique<TStartup>(platform::ProgramFolder() + L"data\\startup.dat",
                                     [this](std::vector<TStartupItem>&& items) { ScanDelivered(std::move(items)); });
  scan_->OnTerminate = [this] { ScanEnded(); };
  scanning_ = true;
  scan_->Start();
  UpdateActions();
}

void Tfrmmainstartup::ScanDelivered(std::vector<TStartupItem>&& items) {
  bool delayed = false;
  for (TStartupItem& item : items) {
    delayed |= item.IsDelayed();
    (item.IsDelayed() ? lists_.delayList : lists_.startupList).push_back(std::move(item));
  }
  entryModel_->Appended();
  vtreeEntries_.RowsAppended();
  if (delayed) vtreeDelayed_.RowsAppended();
}

void Tfrmmainstartup::ScanEnded() {
  scanning_ = false;
  // Switched-on entries first.
  vtreeEntries_.Sort(kStatus, false);
  vtreeDelayed_.Refresh();
  if (const Status outcome = scan_->Outcome(); !outcome && outcome != error::Cancelled) {
    status_.SetPartText(0, foundation::Text(text::ScanFailed, platform::ErrorText(outcome)));
  }
  CheckConflicts();
  UpdateActions();
}

void Tfrmmainstartup::CheckConflicts() {
  bool changed = false;
  for (const size_t index : FindConflicts(lists_)) {
    const std::wstring& name = lists_.delayList[index].name;
    formats::Strings paragraphs;
    for (const foundation::TextId id : {text::ConflictStarted, text::ConflictTwice, text::ConflictKeep,
                                        text::ConflictOther, text::ConflictQuestion}) {
      paragraphs.push_back(foundation::Text(id, name));
    }
    if (ui::MessageBox(Handle(), formats::Join(paragraphs, L"\r\n\r\n"), foundation::Text(text::ConflictCaption),
                       MB_ICONWARNING | MB_YESNO) != IDYES) {
      continue;
    }
    lists_.delayList.erase(lists_.delayList.begin() + static_cast<std::ptrdiff_t>(index));
    changed = true;
  }
  if (!changed) return;
  SaveDelayList();
  ReloadDelayed();
}

// Selection and the panel

std::optional<size_t> Tfrmmainstartup::SelectedIndex(Tree tree) const {
  const ui::TreeGrid& grid = tree == Tree::kEntries ? vtreeEntries_ : vtreeDelayed_;
  const ui::RowId row = grid.SelectedRow();
  const size_t count = tree == Tree::kEntries ? lists_.startupList.size() : lists_.delayList.size();
  if (row == ui::kNoRow || row >= count) return std::nullopt;
  return row;
}

TStartupItem* Tfrmmainstartup::Selected() {
  const auto index = SelectedIndex(active_);
  if (!index) return nullptr;
  return active_ == Tree::kEntries ? &lists_.startupList[*index] : &lists_.delayList[*index];
}

void Tfrmmainstartup::UpdateDisableAction() {
  const TStartupItem* item = Selected();
  const bool on = !item || item->enabled;
  actdisable_.SetCaption(foundation::Text(on ? text::Disable : text::Enable));
  tools_.SetIcon(actdisable_, on ? L"stop" : L"restore");
}

void Tfrmmainstartup::ShowPanel(Tree tree) {
  const auto index = SelectedIndex(tree);
  if (!index) {
    if (shown_ && shown_->first == tree) {
      shown_.reset();
      panel_.Clear();
      status_.SetPartText(0, {});
    }
    return;
  }
  shown_ = {tree, *index};
  const TStartupItem& item = tree == Tree::kEntries ? lists_.startupList[*index] : lists_.delayList[*index];
  const auto info = item.programPath.empty() ? std::nullopt : foundation::GetFileInfo(item.programPath);
  dialogs::PanelFacts facts{.nameLine = item.name, .rating = item.rating};
  if (info && !info->fileDescription.empty()) facts.nameLine += L" (" + info->fileDescription + L")";
  if (item.programPath.empty()) facts.nameLine += L" - " + foundation::Text(text::NoProgramFile);
  if (info) {
    facts.product = info->productName;
    facts.company = info->companyName;
  }
  panel_.ShowFacts(facts, dialogs::LargeIconOf(item.programPath));
  status_.SetPartText(0, item.comment.empty() ? item.command : item.comment);
}

void Tfrmmainstartup::lbcommentClick() {
  if (!shown_) return;
  auto& list = shown_->first == Tree::kEntries ? lists_.startupList : lists_.delayList;
  if (shown_->second >= list.size()) return;
  TStartupItem& item = list[shown_->second];
  const auto answer = AskComment(*this, item);
  if (!answer) return;
  item.rating = answer->rating;
  item.comment = answer->comment;
  (shown_->first == Tree::kEntries ? vtreeEntries_ : vtreeDelayed_).Invalidate();
  ShowPanel(shown_->first);
}

// Changes

bool Tfrmmainstartup::BackupFirst() {
  if (!backupPending_) return true;
  auto taken = TakeFirstChangeBackup(catalogue_);
  if (!taken) {
    ui::MessageBox(Handle(), foundation::Text(text::BackupFailed, platform::ErrorText(taken.Error())),
                   foundation::Text(text::Warning), MB_ICONWARNING);
    return false;
  }
  backupName_ = std::move(*taken);
  backupPending_ = false;
  return true;
}

void Tfrmmainstartup::Failed(const TStartupItem& item, Status why) {
  const std::wstring reason =
      why == error::FileExists ? foundation::Text(text::NameTaken, item.name) : platform::ErrorText(why);
  ui::MessageBox(Handle(), foundation::Text(text::ChangeFailed, item.name, reason), foundation::Text(text::Warning),
                 MB_ICONWARNING);
}

void Tfrmmainstartup::EntryChecked(size_t row, bool on) {
  if (Scanning() || row >= lists_.startupList.size()) return;
  TStartupItem& item = lists_.startupList[row];
  if (item.enabled == on) return;
  if (BackupFirst()) {
    if (Status switched = SwitchEntry(item, on); !switched) Failed(item, switched);
  }
  vtreeEntries_.Invalidate();
  UpdateDisableAction();
}

void Tfrmmainstartup::DelayChecked(size_t row, bool on) {
  if (Scanning() || row >= lists_.delayList.size()) return;
  TStartupItem& item = lists_.delayList[row];
  if (item.unreadable) {
    ui::MessageBox(Handle(), foundation::Text(text::UnreadableKept), foundation::Text(text::Information),
                   MB_ICONINFORMATION);
    return vtreeDelayed_.Invalidate();
  }
  if (item.enabled == on || !BackupFirst()) return vtreeDelayed_.Invalidate();
  item.enabled = on;
  if (Status written = engines::WriteDelayItem(ToDelayItem(item)); !written) {
    item.enabled = !on;
    Failed(item, written);
  }
  vtreeDelayed_.Invalidate();
  UpdateDisableAction();
}

void Tfrmmainstartup::actdisableExecute() {
  const auto index = SelectedIndex(active_);
  if (!index) return;
  if (active_ == Tree::kEntries) {
    EntryChecked(*index, !lists_.startupList[*index].enabled);
  } else {
    DelayChecked(*index, !lists_.delayList[*index].enabled);
  }
}

void Tfrmmainstartup::actdeleteExecute() {
  const Tree tree = active_;
  const auto index = SelectedIndex(tree);
  if (!index) return;
  auto& list = tree == Tree::kEntries ? lists_.startupList : lists_.delayList;
  const TStartupItem& item = list[*index];
  if (ui::MessageBox(Handle(), foundation::Text(text::DeleteQuestion) + L"\r\n" + item.name + L"?",
                     foundation::Text(text::Warning), MB_ICONWARNING | MB_YESNO) != IDYES ||
      !BackupFirst()) {
    return;
  }
  // An entry that could not be removed stays listed, as it is still there.
  if (Status removed = RemoveEntry(item); !removed) return Failed(item, removed);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(*index));
  if (tree == Tree::kEntries) {
    ReloadEntries();
  } else {
    ReloadDelayed();
  }
  SaveDelayList();
}

void Tfrmmainstartup::actAddExecute() {
  if (Scanning() || !BackupFirst()) return;
  TfrmAddentry dialog(this, nullptr);
  if (dialog.ShowModal() == IDOK) actRefreshExecute();
}

void Tfrmmainstartup::acteditExecute() {
  const auto index = SelectedIndex(Tree::kEntries);
  if (Scanning() || !index || !BackupFirst()) return;
  const TStartupItem editing = lists_.startupList[*index];
  TfrmAddentry dialog(this, &editing);
  if (dialog.ShowModal() == IDOK) actRefreshExecute();
}

void Tfrmmainstartup::actreportExecute() {
  const auto chosen = reportFile ? reportFile : AskReportFile(Handle());
  if (!chosen) return;
  const std::wstring file = ReportFileName(*chosen);
  if (Status saved = SaveReport(file, StartupReport(lists_, Today())); !saved) {
    ui::MessageBox(Handle(), foundation::Text(text::ReportFailed, platform::ErrorText(saved)),
                   foundation::Text(text::Warning), MB_ICONWARNING);
    return;
  }
  ui::MessageBox(Handle(), foundation::Text(text::ReportSaved, file), foundation::Text(text::Information),
                 MB_ICONINFORMATION);
}

// The delayed list

void Tfrmmainstartup::btnSelClick() {
  const auto index = SelectedIndex(Tree::kEntries);
  if (!index) {
    ui::MessageBox(Handle(), foundation::Text(text::SelectToDelay), foundation::Text(text::Information),
                   MB_ICONINFORMATION);
    return;
  }
  if (Scanning() || !BackupFirst() || !NumberDelayList()) return;
  const TStartupItem& entry = lists_.startupList[*index];
  auto moved = MoveToDelayed(entry, static_cast<int>(lists_.delayList.size()));
  if (!moved) return Failed(entry, moved.Error());
  lists_.delayList.push_back(std::move(*moved));
  lists_.startupList.erase(lists_.startupList.begin() + static_cast<std::ptrdiff_t>(*index));
  ReloadEntries();
  ReloadDelayed(lists_.delayList.size() - 1);
}

void Tfrmmainstartup::btnUnSelClick() {
  const auto index = SelectedIndex(Tree::kDelayed);
  if (!index) {
    ui::MessageBox(Handle(), foundation::Text(text::SelectToUndelay), foundation::Text(text::Information),
                   MB_ICONINFORMATION);
    return;
  }
  if (Scanning()) return;
  const TStartupItem& delayed = lists_.delayList[*index];
  if (delayed.unreadable) {
    ui::MessageBox(Handle(), foundation::Text(text::UnreadableKept), foundation::Text(text::Information),
                   MB_ICONINFORMATION);
    return;
  }
  if (!BackupFirst()) return;
  auto entry = MoveBack(delayed);
  if (!entry) return Failed(delayed, entry.Error());
  lists_.startupList.push_back(std::move(*entry));
  lists_.delayList.erase(lists_.delayList.begin() + static_cast<std::ptrdiff_t>(*index));
  ReloadEntries();
  ReloadDelayed();
  SaveDelayList();
}

void Tfrmmainstartup::btnUpClick() {
  if (lists_.delayList.empty() || Scanning()) return;
  const auto index = SelectedIndex(Tree::kDelayed);
  if (!index) return vtreeDelayed_.Select(static_cast<ui::RowId>(lists_.delayList.size() - 1));
  if (*index == 0 || !NumberDelayList()) return;
  SwapDelayed(lists_.delayList, *index, *index - 1);
  WriteDelayed(*index - 1, *index);
  ReloadDelayed(*index - 1);
}

void Tfrmmainstartup::btnDownClick() {
  if (lists_.delayList.empty() || Scanning()) return;
  const auto index = SelectedIndex(Tree::kDelayed);
  if (!index) return vtreeDelayed_.Select(0);
  if (*index + 1 >= lists_.delayList.size() || !NumberDelayList()) return;
  SwapDelayed(lists_.delayList, *index, *index + 1);
  WriteDelayed(*index, *index + 1);
  ReloadDelayed(*index + 1);
}

void Tfrmmainstartup::DragWithinDelayed(size_t from, size_t to) {
  if (Scanning() || !NumberDelayList() || !DragDelayed(lists_.delayList, from, to)) return;
  WriteDelayed(std::min(from, to), std::max(from, to));
  ReloadDelayed(to);
}

void Tfrmmainstartup::SetDelay(size_t row, std::wstring_view typed) {
  if (row >= lists_.delayList.size()) return;
  const auto delay = ParseDelayText(typed);
  if (!delay) {
    ui::MessageBox(Handle(), foundation::Text(text::DelayNotNumber), foundation::Text(text::Warning), MB_ICONWARNING);
    return;
  }
  if (*delay > engines::kLongestDelay) {
    ui::MessageBox(Handle(), foundation::Text(text::DelayTooLong), foundation::Text(text::Warning), MB_ICONWARNING);
    return;
  }
  TStartupItem& item = lists_.delayList[row];
  if (item.unreadable) return;
  const int before = std::exchange(item.delay, *delay);
  if (Status written = engines::WriteDelayItem(ToDelayItem(item)); !written) {
    item.delay = before;
    Failed(item, written);
  }
  vtreeDelayed_.Invalidate();
}

void Tfrmmainstartup::WriteDelayed(size_t first, size_t last) {
  for (size_t i = first; i <= last && i < lists_.delayList.size(); ++i) {
    if (Status written = engines::WriteDelayItem(ToDelayItem(lists_.delayList[i])); !written) {
      Failed(lists_.delayList[i], written);
    }
  }
}

bool Tfrmmainstartup::SaveDelayList() {
  std::vector<engines::DelayItem> stored;
  for (const TStartupItem& item : lists_.delayList) stored.push_back(ToDelayItem(item));
  const Status saved = engines::SaveDelayItems(stored);
  for (size_t i = 0; i < stored.size(); ++i) lists_.delayList[i].order = stored[i].order;
  if (!saved) {
    ui::MessageBox(
        Handle(),
        foundation::Text(text::ChangeFailed, foundation::Text(text::DelayedHeading), platform::ErrorText(saved)),
        foundation::Text(text::Warning), MB_ICONWARNING);
  }
  return static_cast<bool>(saved);
}

bool Tfrmmainstartup::NumberDelayList() {
  // The numbers come from the store as they were written: another program or a hand edit may have left a gap, and an
  // unreadable value may have a name that is no number at all.
  for (size_t i = 0; i < lists_.delayList.size(); ++i) {
    if (lists_.delayList[i].order != static_cast<int>(i)) return SaveDelayList();
  }
  return true;
}

void Tfrmmainstartup::ReloadEntries() {
  if (shown_ && shown_->first == Tree::kEntries) {
    shown_.reset();
    panel_.Clear();
  }
  entryModel_->Rebuild();
  vtreeEntries_.Reload();
  vtreeEntries_.SetSortArrow(vtreeEntries_.SortColumn(), vtreeEntries_.SortAscending());
}

void Tfrmmainstartup::ReloadDelayed(std::optional<size_t> select) {
  if (shown_ && shown_->first == Tree::kDelayed) {
    shown_.reset();
    panel_.Clear();
  }
  vtreeDelayed_.Reload();
  if (select && *select < lists_.delayList.size()) {
    vtreeDelayed_.Select(static_cast<ui::RowId>(*select));
    vtreeDelayed_.Focus();
  }
  UpdateDisableAction();
}

}  // namespace startup
