#include "support/support.h"
#include "ui/form.h"
#include "ui/form_host.h"
#include "ui/pages.h"
#include "ui/splitter.h"
#include "ui/status_bar.h"
#include "ui/tabs.h"
#include "ui/toolbar.h"
#include "ui/track_bar.h"

namespace ui {
namespace {

// A main window of the kind the suite's tools have: a tool bar, two tabs (the first split in two), a status bar.
class BarsForm : public Form {
 public:
  BarsForm()
      : Form(nullptr, L"Bars", Kind::kDialog),
        tools(*this),
        found(*this),
        detailsLabel(*this, L"&Details:"),
        details(*this, Edit::kText),
        split(*this, true, found, Column({detailsLabel, Stretch(details)}, 4), Splitter::Side::kFirst, 180, 120, 150),
        remember(*this, L"&Remember the last scan"),
        levelLabel(*this, L"&Level:"),
        level(*this),
        levelShown(*this, L"200 MB"),
        busy(*this),
        tabs(*this),
        status(*this) {
    actScan.OnExecute([this] { ++scans; });
    actScan.EnabledWhile([this] { return !scanning; });
    actScan.SetHint(L"Looks for problems");
    actStop.EnabledWhile([this] { return scanning; });
    actDelete.EnabledWhile([this] { return found.Selected() >= 0; });
    exportMenu.Add(actExportText);
    exportMenu.Add(actExportList);
    for (Action* action : {&actScan, &actStop, &actDelete, &actExport}) AddAction(*action);
    tools.Add(actScan, L"scan");
    tools.Add(actStop, L"stop");
    tools.AddSeparator();
    tools.Add(actDelete, L"delete");
    tools.AddDropDown(actExport, L"export", exportMenu);
    tools.Add(actSettings, L"settings");
    found.SetItems({L"First problem", L"Second problem", L"Third problem"});
    level.SetRange(0, 200);
    level.SetTickFrequency(20);
    level.OnChange = [this] { levelShown.SetText(std::to_wstring(level.Position()) + L" MB"); };
    tabs.Add(L"&Results", Column({Stretch(split)}));
    tabs.Add(L"&Options", Column({remember, Row({levelLabel, Stretch(level), levelShown}), busy}));
    tabs.OnChange = [this] { ++tabChanges; };
    status.SetParts({StatusBar::kStretch, 110, 110});
    status.SetPartText(0, L"Ready");
    status.SetPartText(1, L"3 problems");
    status.SetPartText(2, L"Level 0 MB");
    SetLayout(Column({tools, Stretch(tabs), status}));
    FitToContent(560, 380);
  }

  ToolBar tools;
  ListBox found;
  Label detailsLabel;
  Edit details;
  Splitter split;
  CheckBox remember;
  Label levelLabel;
  TrackBar level;
  Label levelShown;
  ProgressBar busy;
  Tabs tabs;
  StatusBar status;
  Menu exportMenu;
  Action actScan{L"&Scan"}, actStop{L"S&top"}, actDelete{L"&Delete"}, actExport{L"&Export"}, actSettings{L"Se&ttings"},
      actExportText{L"As text"}, actExportList{L"As list"};
  bool scanning = false;
  int scans = 0, tabChanges = 0;
};

RECT RectIn(HWND window, HWND parent) {
  RECT rect;
  ::GetWindowRect(window, &rect);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void ClickAt(HWND window, POINT point) {
  ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
  ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
  test::Pump();
}

std::wstring ToolText(ToolBar& tools, int id) {
  wchar_t text[64] = {};
  TBBUTTONINFOW info{sizeof info, TBIF_TEXT};
  info.pszText = text;
  info.cchText = 64;
  ::SendMessageW(tools.Handle(), TB_GETBUTTONINFOW, id, reinterpret_cast<LPARAM>(&info));
  return text;
}

// What the bar's tooltip shows over a button, asked as the tooltip itself asks.
std::wstring TipOf(ToolBar& tools, int id) {
  NMTTDISPINFOW info{};
  info.hdr = {reinterpret_cast<HWND>(::SendMessageW(tools.Handle(), TB_GETTOOLTIPS, 0, 0)), static_cast<UINT_PTR>(id),
              TTN_GETDISPINFOW};
  info.lpszText = info.szText;
  ::SendMessageW(tools.Handle(), WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
  if (info.lpszText && !IS_INTRESOURCE(info.lpszText)) return info.lpszText;
  return info.szText;
}

TEST(ToolBar, ButtonsFollowTheirActionsAndRunThem) {
  BarsForm form;
  form.ShowModeless();
  test::Pump();
  EXPECT_TRUE(form.tools.ButtonEnabled(form.actScan));
  EXPECT_FALSE(form.tools.ButtonEnabled(form.actStop));
  EXPECT_FALSE(form.tools.ButtonEnabled(form.actDelete));
  EXPECT_EQ(ToolText(form.tools, 1), L"Scan");
  EXPECT_EQ(TipOf(form.tools, 1), L"Looks for problems");
  EXPECT_EQ(TipOf(form.tools, 3), L"Delete") << "without a hint, the caption";

  const RECT scan = form.tools.ButtonRect(form.actScan);
  const POINT middle{(scan.left + scan.right) / 2, (scan.top + scan.bottom) / 2};
  ClickAt(form.tools.Handle(), middle);
  EXPECT_EQ(form.scans, 1);

  form.scanning = true;
  form.found.Select(1);
  form.UpdateActions();
  EXPECT_FALSE(form.tools.ButtonEnabled(form.actScan));
  EXPECT_TRUE(form.tools.ButtonEnabled(form.actStop));
  EXPECT_TRUE(form.tools.ButtonEnabled(form.actDelete));
  // A disabled button runs nothing.
  ClickAt(form.tools.Handle(), middle);
  EXPECT_EQ(form.scans, 1);

  form.actScan.SetCaption(L"&Scanning...");
  EXPECT_EQ(ToolText(form.tools, 1), L"Scanning...");
  // The form's rule timer keeps the buttons in step without being asked.
  form.scanning = false;
  EXPECT_TRUE(test::PumpUntil([&] { return form.tools.ButtonEnabled(form.actScan); }, std::chrono::seconds(2)));
}

TEST(ToolBar, CheckButtonsKeepTheirState) {
  BarsForm form;
  Action actBig{L"Big"};
  form.tools.Add(actBig, L"up", ToolBar::Kind::kCheck);
  EXPECT_FALSE(form.tools.Checked(actBig));
  form.tools.SetChecked(actBig, true);
  EXPECT_TRUE(form.tools.Checked(actBig));
  EXPECT_FALSE(form.tools.Checked(form.actScan));
}

TEST(Tabs, ShowTheChosenPageAndHideTheOthers) {
  BarsForm form;
  form.ShowModeless();
  test::Pump();
  EXPECT_EQ(form.tabs.Selected(), 0);
  EXPECT_TRUE(form.found.Visible());
  EXPECT_TRUE(form.split.Visible());
  EXPECT_FALSE(form.remember.Visible());
  EXPECT_FALSE(form.level.Visible());

  // A click on the second tab, as the user gives it.
  RECT second;
  ::SendMessageW(form.tabs.Handle(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  ClickAt(form.tabs.Handle(), {(second.left + second.right) / 2, (second.top + second.bottom) / 2});
  EXPECT_EQ(form.tabs.Selected(), 1);
  EXPECT_EQ(form.tabChanges, 1);
  EXPECT_FALSE(form.found.Visible());
  EXPECT_FALSE(form.details.Visible());
  EXPECT_TRUE(form.remember.Visible());
  EXPECT_TRUE(form.level.Visible());
  // The page lies inside the tab's frame, below its strip.
  const RECT tabs = RectIn(form.tabs.Handle(), form.Handle()), remember = RectIn(form.remember.Handle(), form.Handle());
  EXPECT_GT(remember.top, tabs.top + (second.bottom - second.top));
  EXPECT_LT(remember.bottom, tabs.bottom);
  EXPECT_THAT(test::ClippedTexts(form.Handle()), testing::IsEmpty());

  // A control that the program hides while its page is away stays hidden when the page comes back.
  form.tabs.Select(0);
  form.tabs.ShowControl(form.busy, false);
  form.tabs.Select(1);
  EXPECT_FALSE(form.busy.Visible());
  EXPECT_TRUE(form.level.Visible());
  EXPECT_EQ(form.tabChanges, 1) << "only the user's choices are told";

  // A hidden tab keeps its page; the selection moves off it.
  form.tabs.ShowTab(1, false);
  EXPECT_EQ(::SendMessageW(form.tabs.Handle(), TCM_GETITEMCOUNT, 0, 0), 1);
  EXPECT_EQ(form.tabs.Selected(), 0);
  EXPECT_FALSE(form.level.Visible());
  form.tabs.ShowTab(1, true);
  form.tabs.Select(1);
  EXPECT_TRUE(form.level.Visible());
}

// Ctrl+Tab as the keyboard gives it, to whatever window has the focus.
void PressCtrlTab(bool shift) {
  std::vector<INPUT> keys;
  const auto key = [&](WORD code, bool up) {
    INPUT input{INPUT_KEYBOARD};
    input.ki.wVk = code;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    keys.push_back(input);
  };
  key(VK_CONTROL, false);
  if (shift) key(VK_SHIFT, false);
  key(VK_TAB, false);
  key(VK_TAB, true);
  if (shift) key(VK_SHIFT, true);
  key(VK_CONTROL, true);
  ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
  test::Pump(std::chrono::milliseconds(200));
}

TEST(Tabs, CtrlTabMovesBetweenTabsFromAnyControl) {
  BarsForm form;
  form.ShowModeless();
  ::SetForegroundWindow(form.Handle());
  test::Pump();
  form.details.Focus();
  PressCtrlTab(false);
  EXPECT_EQ(form.tabs.Selected(), 1);
  // The focus left with its page and went to the new page's first control.
  EXPECT_EQ(::GetFocus(), form.remember.Handle());
  PressCtrlTab(false);
  EXPECT_EQ(form.tabs.Selected(), 0) << "round from the last tab to the first";
  PressCtrlTab(true);
  EXPECT_EQ(form.tabs.Selected(), 1);
  EXPECT_EQ(form.tabChanges, 3);
}

TEST(Splitter, DraggingSharesTheRoomAndKeepsTheMinimums) {
  BarsForm form;
  form.ShowModeless();
  test::Pump();
  const HWND bar = form.split.Handle();
  const auto width = [&](HWND window) {
    const RECT rect = RectIn(window, form.Handle());
    return ::MulDiv(rect.right - rect.left, 96, ScreenDpi());
  };
  EXPECT_NEAR(width(form.found.Handle()), 180, 1);
  EXPECT_EQ(RectIn(form.found.Handle(), form.Handle()).right, RectIn(bar, form.Handle()).left);
  EXPECT_EQ(RectIn(bar, form.Handle()).right, RectIn(form.details.Handle(), form.Handle()).left);

  const auto drag = [&](int by) {
    ::SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 10));
    ::SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2 + Scale(by), 10));
    ::SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(2 + Scale(by), 10));
  };
  int moves = 0;
  form.split.OnMoved = [&] { ++moves; };
  drag(40);
  EXPECT_NEAR(form.split.Size(), 220, 1);
  EXPECT_NEAR(width(form.found.Handle()), 220, 1);
  drag(-1000);
  EXPECT_EQ(form.split.Size(), 120);
  EXPECT_NEAR(width(form.found.Handle()), 120, 1);
  drag(2000);
  EXPECT_NEAR(width(form.details.Handle()), 150, 1);
  EXPECT_EQ(moves, 3);

  // A larger window gives the room to the other side; the dragged size stays.
  form.split.SetSize(200);
  RECT window;
  ::GetWindowRect(form.Handle(), &window);
  ::SetWindowPos(form.Handle(), nullptr, 0, 0, window.right - window.left + Scale(100), window.bottom - window.top,
                 SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_NEAR(width(form.found.Handle()), 200, 1);

  // A hidden side gives all its room to the other.
  form.details.Show(false);
  form.detailsLabel.Show(false);
  form.Arrange();
  EXPECT_EQ(
      RectIn(form.found.Handle(), form.Handle()).right, RectIn(form.tabs.Handle(), form.Handle()).right - [&] {
        RECT page = RectIn(form.tabs.Handle(), form.Handle());
        RECT inner = page;
        ::SendMessageW(form.tabs.Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&inner));
        return page.right - inner.right + Scale(9);
      }());
}

TEST(StatusBar, PartsShareTheWidthAndSitOnTheBottomEdge) {
  BarsForm form;
  form.ShowModeless();
  test::Pump();
  const RECT client = form.ClientRect(), bar = RectIn(form.status.Handle(), form.Handle());
  EXPECT_EQ(bar.left, 0);
  EXPECT_EQ(bar.right, client.right);
  EXPECT_EQ(bar.bottom, client.bottom);
  int edges[3] = {};
  ASSERT_EQ(::SendMessageW(form.status.Handle(), SB_GETPARTS, 3, reinterpret_cast<LPARAM>(edges)), 3);
  EXPECT_EQ(edges[1] - edges[0], Scale(110));
  EXPECT_EQ(edges[0], client.right - 2 * Scale(110));
  EXPECT_EQ(form.status.PartText(1), L"3 problems");
  // New parts keep the texts of those that remain.
  form.status.SetParts({StatusBar::kStretch, 110});
  EXPECT_EQ(form.status.PartText(0), L"Ready");
  EXPECT_EQ(::SendMessageW(form.status.Handle(), SB_GETPARTS, 0, 0), 2);
}

TEST(TrackBar, TellsEveryChangeAndKeepsToItsRange) {
  BarsForm form;
  int changes = 0;
  form.level.OnChange = [&] { ++changes; };
  form.level.SetPosition(50);
  EXPECT_EQ(changes, 1);
  form.level.SetPosition(500);
  EXPECT_EQ(form.level.Position(), 200);
  form.level.SetPosition(200);
  EXPECT_EQ(changes, 2) << "no change, no event";
  form.level.SetRange(0, 100);
  EXPECT_EQ(form.level.Position(), 100);
  EXPECT_EQ(changes, 3);
  // The keyboard moves it too.
  ::SendMessageW(form.level.Handle(), WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(form.level.Position(), 0);
  EXPECT_EQ(changes, 4);
}

// An inner form with its own controls, held in a wizard page of the outer one.
class Inner : public Form {
 public:
  explicit Inner(Window& owner) : Form(&owner, L"Inner", Kind::kEmbedded), note(*this, L"&Inner note"), edit(*this) {
    SetLayout(Column({note, edit}));
  }
  Label note;
  Edit edit;
};

TEST(Pages, OneShownAndEmbeddedFormsGoWithTheirPage) {
  Form outer(nullptr, L"Wizard");
  Label first(outer, L"First page");
  Inner inner(outer);
  FormHost host(outer, inner);
  Label last(outer, L"A much longer text on the last page of all");
  Pages pages(outer);
  pages.Add(Column({first}));
  pages.Add(Column({host}));
  pages.Add(Column({last}));
  Button next(outer, L"&Next >");
  next.OnClick = [&] { pages.Select(pages.Current() + 1); };
  outer.SetLayout(Column({Stretch(pages), Row({Gap{}, next})}));
  outer.FitToContent();
  outer.ShowModeless();
  test::Pump();
  // The stack is as large as its largest page, so that no page is clipped.
  const RECT client = outer.ClientRect();
  EXPECT_GE(client.right, MeasureText(L"A much longer text on the last page of all", Font()).cx + 2 * Scale(11));
  EXPECT_TRUE(first.Visible());
  EXPECT_FALSE(::IsWindowVisible(inner.Handle()));
  test::Click(next.Handle());
  EXPECT_FALSE(first.Visible());
  EXPECT_TRUE(::IsWindowVisible(inner.Handle()));
  const RECT placed = RectIn(inner.Handle(), outer.Handle());
  EXPECT_EQ(placed.left, Scale(11));
  EXPECT_EQ(placed.top, Scale(11));
  test::Click(next.Handle());
  EXPECT_FALSE(::IsWindowVisible(inner.Handle()));
  EXPECT_TRUE(last.Visible());
  EXPECT_THAT(test::ClippedTexts(outer.Handle()), testing::IsEmpty());
}

// Each page as the user sees it: every text whole, and every control inside the window.
TEST(Bars, Screenshot) {
  BarsForm form;
  form.ShowModeless();
  form.found.Select(0);
  form.details.SetText(L"The key HKCU\\Software\\Old points at a missing file.");
  const auto inside = [&form] {
    std::vector<HWND> outside;
    RECT client;
    ::GetClientRect(form.Handle(), &client);
    for (HWND child = ::GetWindow(form.Handle(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      const RECT rect = RectIn(child, form.Handle());
      if (::IsWindowVisible(child) &&
          (rect.left < 0 || rect.top < 0 || rect.right > client.right || rect.bottom > client.bottom)) {
        outside.push_back(child);
      }
    }
    return outside;
  };
  test::Pump(std::chrono::milliseconds(300));
  test::Screenshot(form.Handle(), ScreenDpi() > 96 ? L"bars-150" : L"bars-100");
  EXPECT_THAT(test::ClippedTexts(form.Handle()), testing::IsEmpty());
  EXPECT_THAT(inside(), testing::IsEmpty());
  form.tabs.Select(1);
  form.level.SetPosition(60);
  test::Pump(std::chrono::milliseconds(100));
  test::Screenshot(form.Handle(), ScreenDpi() > 96 ? L"bars-options-150" : L"bars-options-100");
  EXPECT_THAT(test::ClippedTexts(form.Handle()), testing::IsEmpty());
  EXPECT_THAT(inside(), testing::IsEmpty());
}

}  // namespace
}  // namespace ui
