#include "components/tray_icon.h"

#include "support/support.h"

namespace components {
namespace {

using namespace std::chrono_literals;

// Keeps what the icon asked of the notification area.
class RecordedArea : public NotifyArea {
 public:
  struct Call {
    DWORD message;
    NOTIFYICONDATAW data;
  };
  bool Notify(DWORD message, const NOTIFYICONDATAW& data) override {
    calls.push_back({message, data});
    return accept;
  }
  std::vector<DWORD> Messages() const {
    std::vector<DWORD> messages;
    for (const Call& call : calls) messages.push_back(call.message);
    return messages;
  }
  std::vector<Call> calls;
  bool accept = true;
};

TEST(TrayIcon, AddsAndRemovesItselfInTheNotificationArea) {
  TCoolTrayIcon tray;
  tray.SetIcon(ui::ProgramIcon(16));
  tray.SetHint(L"Tolvane");
  tray.SetIconVisible(true);
  EXPECT_TRUE(tray.Shown());
  EXPECT_TRUE(
      tray.ShowBalloonHint(L"Scan finished", L"No problems were found.", TCoolTrayIcon::BalloonIcon::kInfo, 10));
  // The shell knows the icon of the tray's window while it shows, and no longer once it is hidden.
  const auto known = [&] {
    NOTIFYICONDATAW data{NOTIFYICONDATAW_V2_SIZE};
    data.hWnd = tray.Window();
    data.uID = 1;
    data.uFlags = NIF_TIP;
    wcscpy_s(data.szTip, L"Tolvane");
    return ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
  };
  EXPECT_TRUE(known());
  tray.SetIconVisible(false);
  EXPECT_FALSE(tray.Shown());
  EXPECT_FALSE(known());
  EXPECT_FALSE(tray.ShowBalloonHint(L"Hidden", L"No icon to show it at.", TCoolTrayIcon::BalloonIcon::kInfo, 10));
}

TEST(TrayIcon, ShowsWhileVisibleAndEnabledAndComesBackWithTheTaskbar) {
  RecordedArea area;
  {
    TCoolTrayIcon tray(nullptr, area);
    tray.SetIcon(ui::ProgramIcon(16));
    tray.SetEnabled(false);
    tray.SetIconVisible(true);
    EXPECT_TRUE(area.calls.empty());
    EXPECT_FALSE(tray.Shown());
    tray.SetEnabled(true);
    ASSERT_EQ(area.Messages(), (std::vector<DWORD>{NIM_ADD}));
    const NOTIFYICONDATAW& added = area.calls[0].data;
    EXPECT_EQ(added.hWnd, tray.Window());
    EXPECT_EQ(added.uCallbackMessage, TCoolTrayIcon::kCallbackMessage);
    EXPECT_EQ(added.uFlags & (NIF_ICON | NIF_MESSAGE), UINT(NIF_ICON | NIF_MESSAGE));
    EXPECT_NE(added.hIcon, nullptr);

    // The shell shows 127 characters of a tooltip.
    tray.SetHint(std::wstring(200, L'x'));
    EXPECT_EQ(area.calls.back().message, DWORD(NIM_MODIFY));
    EXPECT_EQ(std::wstring(area.calls.back().data.szTip), std::wstring(127, L'x'));

    // Explorer started again: the icon is added anew.
    area.calls.clear();
    ::SendMessageW(tray.Window(), ::RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_EQ(area.Messages(), (std::vector<DWORD>{NIM_ADD}));

    // An add that the shell refused, as before the taskbar exists, is tried again when it comes.
    area.accept = false;
    ::SendMessageW(tray.Window(), ::RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_FALSE(tray.Shown());
    area.accept = true;
    ::SendMessageW(tray.Window(), ::RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(tray.Shown());
    area.calls.clear();
  }
  // Gone with its object.
  EXPECT_EQ(area.Messages(), (std::vector<DWORD>{NIM_DELETE}));
}

TEST(TrayIcon, CyclesThroughItsIconList) {
  RecordedArea area;
  TCoolTrayIcon tray(nullptr, area);
  const HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 0);
  for (int i = 0; i < 3; ++i) ImageList_AddIcon(list, ui::ProgramIcon(16));
  tray.SetIconList(list);
  tray.SetIconIndex(1);
  tray.SetIconVisible(true);
  tray.SetCycleInterval(10);
  tray.SetCycleIcons(true);
  std::vector<int> seen;
  EXPECT_TRUE(test::PumpUntil(
      [&] {
        if (seen.empty() || seen.back() != tray.IconIndex()) seen.push_back(tray.IconIndex());
        return seen.size() >= 5;
      },
      5s));
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1, 2}));
  for (const RecordedArea::Call& call : area.calls) EXPECT_TRUE(call.data.uFlags & NIF_ICON);
  tray.SetCycleIcons(false);
  test::Pump(50ms);
  const size_t calls = area.calls.size();
  test::Pump(100ms);
  EXPECT_EQ(area.calls.size(), calls);
  tray.SetIconVisible(false);
  ImageList_Destroy(list);
}

TEST(TrayIcon, ShowsBalloonsAndPassesOnTheShellsNews) {
  RecordedArea area;
  TCoolTrayIcon tray(nullptr, area);
  std::vector<std::string> events;
  tray.OnClick = [&] { events.push_back("click"); };
  tray.OnBalloonHintClick = [&] { events.push_back("balloon click"); };
  tray.OnBalloonHintHide = [&] { events.push_back("balloon hide"); };
  tray.OnBalloonHintTimeout = [&] { events.push_back("balloon timeout"); };
  tray.SetIconVisible(true);
  ASSERT_TRUE(tray.ShowBalloonHint(L"Updates", L"Version 2 is ready.", TCoolTrayIcon::BalloonIcon::kInfo, 20));
  const NOTIFYICONDATAW& balloon = area.calls.back().data;
  EXPECT_EQ(balloon.cbSize, NotifyIconDataSize(*platform::QueryWindowsVersion()));
  EXPECT_EQ(balloon.uFlags, UINT(NIF_INFO));
  EXPECT_EQ(std::wstring(balloon.szInfoTitle), L"Updates");
  EXPECT_EQ(std::wstring(balloon.szInfo), L"Version 2 is ready.");
  EXPECT_EQ(balloon.uTimeout, 20000u);
  EXPECT_EQ(balloon.dwInfoFlags, DWORD(NIIF_INFO));

  for (const UINT news : {UINT(WM_LBUTTONDOWN), UINT(WM_LBUTTONUP), UINT(NIN_BALLOONUSERCLICK), UINT(NIN_BALLOONHIDE),
                          UINT(NIN_BALLOONTIMEOUT), UINT(WM_MOUSEMOVE)}) {
    ::SendMessageW(tray.Window(), TCoolTrayIcon::kCallbackMessage, 1, news);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"click", "balloon click", "balloon hide", "balloon timeout"}));
}

TEST(TrayIcon, SizesItsDataForTheRunningWindows) {
  struct Case {
    platform::WindowsVersion version;
    UINT size;
  } cases[] = {
      {{4, 10, 2222, VER_PLATFORM_WIN32_WINDOWS}, NOTIFYICONDATAW_V1_SIZE},
      {{4, 0, 1381, VER_PLATFORM_WIN32_NT}, NOTIFYICONDATAW_V1_SIZE},
      {{5, 0, 2195, VER_PLATFORM_WIN32_NT}, NOTIFYICONDATAW_V2_SIZE},
      {{5, 1, 2600, VER_PLATFORM_WIN32_NT}, sizeof(NOTIFYICONDATAW)},
      {{6, 1, 7601, VER_PLATFORM_WIN32_NT}, sizeof(NOTIFYICONDATAW) + sizeof(HICON)},
      {{10, 0, 19045, VER_PLATFORM_WIN32_NT}, sizeof(NOTIFYICONDATAW) + sizeof(HICON)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NotifyIconDataSize(c.version), c.size) << c.version.major << "." << c.version.minor;
}

TEST(TrayIcon, HidesAndShowsTheMainWindow) {
  ui::Form form(nullptr, L"Main", ui::Form::Kind::kMain);
  form.FitToContent(200, 100);
  form.ShowModeless();
  RecordedArea area;
  TCoolTrayIcon tray(&form, area);
  tray.SetIconVisible(true);
  tray.HideMainForm();
  EXPECT_FALSE(form.Visible());
  EXPECT_TRUE(tray.Shown());
  ::ShowWindow(form.Handle(), SW_SHOWMINIMIZED);
  tray.HideMainForm();
  tray.ShowMainForm();
  EXPECT_TRUE(form.Visible());
  EXPECT_FALSE(::IsIconic(form.Handle()));
}

}  // namespace
}  // namespace components
