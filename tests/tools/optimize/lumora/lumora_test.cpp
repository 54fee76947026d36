#include <cstring>

#include "components/scope.h"
#include "foundation/globals.h"
#include "foundation/text_services.h"
#include "foundation/texts.h"
#include "lumora/clipboard.h"
#include "lumora/instance.h"
#include "lumora/lumora_settings.h"
#include "lumora/lumora_window.h"
#include "lumora/memory.h"
#include "lumora/texts.h"
#include "platform/files.h"
#include "support/support.h"
#include "ui/message_box.h"

namespace lumora {
namespace {

using namespace std::chrono_literals;
constexpr uint64_t kGiB = 1024 * kMiB;

TEST(LumoraFigures, FollowThePhysicalMemoryAlsoAboveFourGiB) {
  const struct {
    uint64_t total;
    int64_t totalMb;
    int optimizeAt, optimizeTo, trackMaximum, tickFrequency;
  } cases[] = {
      {536'870'912, 513, 51, 128, 453, 45},
      {6 * kGiB, 6145, 614, 1536, 6085, 608},
      {64 * kGiB + 5 * kMiB / 2, 65539, 6554, 16385, 65479, 6548},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TotalMb(c.total), c.totalMb);
    const LumoraSettings defaults = DefaultSettings(c.totalMb);
    EXPECT_TRUE(defaults.autoOptimize);
    EXPECT_EQ(defaults.optimizeAt, c.optimizeAt);
    EXPECT_EQ(defaults.optimizeTo, c.optimizeTo);
    EXPECT_EQ(defaults.optimizeCpu, 10);
    EXPECT_FALSE(defaults.autoStart);
    EXPECT_EQ(AmountRangeFor(c.totalMb).maximum, c.trackMaximum);
    EXPECT_EQ(AmountRangeFor(c.totalMb).tickFrequency, c.tickFrequency);
  }
  const StatusArguments status = StatusArgumentsFor({38, 6 * kGiB, 5 * kGiB + 300 * kMiB});
  EXPECT_EQ(status.free, L"62%(5420 MB)");
  EXPECT_EQ(status.total, L"6144 MB");
  for (const auto& [load, icon] :
       std::vector<std::pair<int, int>>{{0, 0}, {25, 0}, {26, 1}, {50, 1}, {51, 2}, {75, 2}, {76, 3}, {100, 3}}) {
    EXPECT_EQ(TrayIconFor(load), icon) << load;
  }
}

TEST(LumoraFigures, RunsAutomaticallyOnlyWhenEveryConditionHolds) {
  const MemoryFigures low{90, 4 * kGiB, 200 * kMiB};
  const AutoRule rule{true, 400, 1000, 10};
  EXPECT_EQ(AutoAmount(rule, 10, low, 5, false), 600);
  const struct {
    AutoRule rule;
    int ticks;
    MemoryFigures memory;
    int cpu;
    bool running;
  } refused[] = {
      {{false, 400, 1000, 10}, 10, low, 5, false},       // switched off
      {rule, 9, low, 5, false},                          // too soon after the last run
      {rule, 10, {50, 4 * kGiB, 400 * kMiB}, 5, false},  // not below the mark
      {rule, 10, low, 10, false},                        // the processors are busy
      {rule, 10, low, 5, true},                          // a run is going on
      {{true, 400, 400, 10}, 10, low, 5, false},         // nothing to free up to
      {{true, 400, 300, 10}, 10, low, 5, false},
  };
  for (const auto& c : refused) EXPECT_EQ(AutoAmount(c.rule, c.ticks, c.memory, c.cpu, c.running), std::nullopt);
}

class LumoraRegistry : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(foundation::InitGlobals()); }
  static platform::RegKey Key(std::wstring_view path) {
    Result<platform::RegKey> key = platform::RegKey::Open(HKEY_CURRENT_USER, path);
    EXPECT_TRUE(key);
    return std::move(*key);
  }
  // Nothing when the value, or the key, is not there.
  static std::optional<std::wstring> RunValue() {
    Result<platform::RegKey> key = platform::RegKey::Open(HKEY_CURRENT_USER, kRun);
    return key ? key->ReadString(kRunValue) : std::nullopt;
  }
  static constexpr std::wstring_view kRun = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  test::ScratchRegistry registry;
};

TEST_F(LumoraRegistry, WritesMissingDefaultsAndKeepsWhatIsThere) {
  {
    Result<platform::RegKey> key =
        platform::RegKey::Create(HKEY_CURRENT_USER, std::wstring(foundation::kSettingsRoot) + L"\\Lumora");
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->WriteInt(L"OptimizeTo", 700));
  }
  const LumoraSettings loaded = LoadSettings(513);
  EXPECT_TRUE(loaded.autoOptimize);
  EXPECT_EQ(loaded.optimizeAt, 51);
  EXPECT_EQ(loaded.optimizeTo, 700);
  const platform::RegKey key = Key(std::wstring(foundation::kSettingsRoot) + L"\\Lumora");
  EXPECT_EQ(key.ReadInt(L"OptimizeAt"), 51u);
  EXPECT_EQ(key.ReadInt(L"OptimizeCPU"), 10u);
  EXPECT_EQ(key.ReadInt(L"AutoStart"), 0u);
  EXPECT_EQ(key.ReadInt(L"AutoOptimize"), 1u);

  ASSERT_TRUE(SetAutoStart(true, L"C:\\Program Files\\Tolvane\\Lumora.exe"));
  EXPECT_EQ(RunValue(), L"\"C:\\Program Files\\Tolvane\\Lumora.exe\" /autostart");
  ASSERT_TRUE(SetAutoStart(false, L"C:\\Program Files\\Tolvane\\Lumora.exe"));
  EXPECT_EQ(RunValue(), std::nullopt);
  EXPECT_TRUE(SetAutoStart(false, L"unused"));
}

// Keeps what the window asked of the notification area, instead of showing an icon.
class Area final : public components::NotifyArea {
 public:
  bool Notify(DWORD message, const NOTIFYICONDATAW& data) override {
    if (data.uFlags & NIF_TIP) hint = data.szTip;
    messages.push_back(message);
    return true;
  }
  std::wstring hint;
  std::vector<DWORD> messages;
};

class LumoraWindow : public LumoraRegistry {
 protected:
  LumoraServices Services(std::function<MemoryFigures()> memory = ReadMemory) {
    LumoraServices services;
    services.memory = std::move(memory);
    services.notifyArea = &area;
    return services;
  }
  template <class T>
  static T* Control(HWND window, std::wstring_view caption, std::wstring_view windowClass = {}) {
    return dynamic_cast<T*>(ui::Window::FromHandle(test::FindChild(window, caption, windowClass)));
  }
  static std::wstring Caption(foundation::TextId id) { return ui::WithoutAccessMarks(foundation::Text(id)); }
  Area area;
};

TEST_F(LumoraWindow, ShowsTheFiguresOfALargeMemory) {
  // 16 GiB, of which a third is free: the figures above 4 GiB must not wrap.
  MemoryFigures memory{67, 16 * kGiB, 16 * kGiB / 3};
  TfrmLumora window(Services([&] { return memory; }));
  window.ShowModeless();
  test::Pump();
  const std::wstring status = foundation::Text(text::MemoryStatus, L"33%(5461 MB)", L"16384 MB");
  EXPECT_NE(test::FindChild(window.Handle(), status), nullptr);
  EXPECT_EQ(area.hint, status);
  EXPECT_EQ(window.Tray().IconIndex(), 2);
  // Some history in the graph, as after a minute of watching.
  auto* scope = Control<components::TScope>(window.Handle(), {}, L"TolvaneDrawnControl");
  ASSERT_NE(scope, nullptr);
  for (int step = 0; step < 60; ++step) {
    scope->SetPosition(60 + step % 7 * 2);
    scope->Step();
  }
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  const bool large = ui::ScreenDpi() > 96;
  test::Screenshot(window.Handle(), large ? L"lumora-memory-150" : L"lumora-memory-100");
  ::SendMessageW(test::FindChild(window.Handle(), {}, WC_TABCONTROLW), TCM_SETCURFOCUS, 1, 0);
  test::Pump();
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  test::Screenshot(window.Handle(), large ? L"lumora-settings-150" : L"lumora-settings-100");

  memory.load = 80;
  window.Tick();
  EXPECT_EQ(window.Tray().IconIndex(), 3);
}

TEST_F(LumoraWindow, FreesASmallAmountAndItsGraphsMove) {
  TfrmLumora window(Services());
  window.ShowModeless();
  test::Pump();
  auto* scope = Control<components::TScope>(window.Handle(), {}, L"TolvaneDrawnControl");
  auto* track = Control<ui::TrackBar>(window.Handle(), {}, TRACKBAR_CLASSW);
  ASSERT_NE(scope, nullptr);
  ASSERT_NE(track, nullptr);
  track->SetPosition(8);
  EXPECT_NE(test::FindChild(window.Handle(), L"8 MB"), nullptr);

  const HWND optimize = test::FindChild(window.Handle(), Caption(text::Optimize));
  ASSERT_NE(optimize, nullptr);
  const components::Bitmap before = scope->Buffer();
  test::Click(optimize);
  ASSERT_TRUE(test::PumpUntil([&] { return !window.WorkerRunning(); }));
  EXPECT_EQ(window.Freed(), 8);
  EXPECT_TRUE(::IsWindowEnabled(optimize));
  // The graph scrolls on with each of its steps.
  ASSERT_TRUE(test::PumpUntil(
      [&] {
        const components::Bitmap& now = scope->Buffer();
        for (int x = 0; x < now.Width(); ++x) {
          for (int y = 0; y < now.Height(); ++y) {
            if (now.Pixel(x, y) != before.Pixel(x, y)) return true;
          }
        }
        return false;
      },
      5s));
}

TEST_F(LumoraWindow, WatchesTheClipboardAndLeavesItsChainOnClosing) {
  const HWND earlier = ::GetClipboardViewer();
  {
    TfrmLumora window(Services());
    window.ShowModeless();
    EXPECT_EQ(::GetClipboardViewer(), window.Handle());
    const std::wstring text = L"Some words for the clipboard";
    ASSERT_TRUE(::OpenClipboard(window.Handle()));
    ::EmptyClipboard();
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * 2);
    std::memcpy(::GlobalLock(memory), text.c_str(), (text.size() + 1) * 2);
    ::GlobalUnlock(memory);
    ::SetClipboardData(CF_UNICODETEXT, memory);
    ::CloseClipboard();
    test::Pump();
    const uint64_t size = ClipboardSize(window.Handle());
    ASSERT_GE(size, (text.size() + 1) * 2);
    EXPECT_NE(test::FindChild(window.Handle(), foundation::FormatSize(static_cast<int64_t>(size))), nullptr);

    // The group and its button bear the same caption.
    std::vector<HWND> captioned;
    for (HWND child = ::GetWindow(window.Handle(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      if (test::TextOf(child) == Caption(text::ClearClipboard)) captioned.push_back(child);
    }
    const auto isGroup = [](HWND child) { return (::GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX; };
    ASSERT_EQ(captioned.size(), 2u);
    ASSERT_EQ(std::count_if(captioned.begin(), captioned.end(), isGroup), 1);
    const HWND clear = isGroup(captioned[0]) ? captioned[1] : captioned[0];
    ASSERT_TRUE(::IsWindowEnabled(clear));
    test::Click(clear);
    test::Pump();
    EXPECT_EQ(ClipboardSize(window.Handle()), 0u);
    EXPECT_NE(test::FindChild(window.Handle(), L"0 Byte"), nullptr);
    EXPECT_FALSE(::IsWindowEnabled(clear));
  }
  EXPECT_EQ(::GetClipboardViewer(), earlier);
}

TEST_F(LumoraWindow, ASecondStartBringsTheHiddenWindowUp) {
  EXPECT_FALSE(HandOverToRunningInstance());
  TfrmLumora window(Services());
  EXPECT_FALSE(window.Visible());
  EXPECT_TRUE(HandOverToRunningInstance());
  EXPECT_TRUE(test::PumpUntil([&] { return window.Visible(); }));
}

TEST_F(LumoraWindow, SavesTheRecommendedSettingsAndStartsWithWindowsWhenAsked) {
  TfrmLumora window(Services([] { return MemoryFigures{40, 536'870'912, 300 * kMiB}; }));
  window.ShowModeless();
  ::SendMessageW(test::FindChild(window.Handle(), {}, WC_TABCONTROLW), TCM_SETCURFOCUS, 1, 0);
  test::Pump();
  const HWND startup = test::FindChild(window.Handle(), Caption(text::AutoStart));
  test::Click(startup);
  ASSERT_EQ(::SendMessageW(startup, BM_GETCHECK, 0, 0), BST_CHECKED);
  // Cancel hides the window and saves nothing.
  test::Click(test::FindChild(window.Handle(), Caption(text::Cancel)));
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(RunValue(), std::nullopt);

  window.Tray().ShowMainForm();
  test::Click(test::FindChild(window.Handle(), Caption(text::Ok)));
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(RunValue(), L"\"" + platform::ProgramFile() + L"\" /autostart");

  window.Tray().ShowMainForm();
  test::Click(test::FindChild(window.Handle(), Caption(text::Recommended)));
  EXPECT_EQ(::SendMessageW(startup, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  test::Click(test::FindChild(window.Handle(), Caption(text::Ok)));
  EXPECT_EQ(RunValue(), std::nullopt);
  const platform::RegKey key = Key(std::wstring(foundation::kSettingsRoot) + L"\\Lumora");
  EXPECT_EQ(key.ReadInt(L"OptimizeAt"), 51u);
  EXPECT_EQ(key.ReadInt(L"OptimizeTo"), 128u);
}

}  // namespace
}  // namespace lumora
