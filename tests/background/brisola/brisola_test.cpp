#include "brisola/brisola_window.h"
#include "brisola/skin.h"
#include "dialogs/oneclick/area_workers.h"
#include "dialogs/oneclick/texts.h"
#include "engines/backup/catalogue.h"
#include "engines/backup/restorer.h"
#include "formats/strings.h"
#include "foundation/globals.h"
#include "foundation/texts.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "seed.h"
#include "support/support.h"
#include "ui/controls.h"

namespace brisola {
namespace {

using dialogs::Area;
using foundation::Text;

TEST(BrisolaSkin, ColoursAreDecimalOrDollarHexAndABadOneTakesTheDefault) {
  const struct {
    std::wstring written;
    COLORREF read;
  } cases[] = {
      {L"0", 0},           {L"255", 0xFF},    {L"$0000FF", 0xFF}, {L"$00337f1f", 0x337F1F},
      {L" 32768 ", 32768}, {L"", 7},          {L"red", 7},        {L"$", 7},
      {L"12ab", 7},        {L"$FF000000", 7}, {L"-5", 7},         {L"99999999999999999999", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSkinColour(c.written, 7), c.read) << formats::ToUtf8(c.written);
}

TEST(BrisolaSkin, ReadsTheRectanglesPicturesAndColours) {
  const formats::Ini ini(
      L"[Area1]\nleft=2\ntop=3\nwidth=100\nheight=50\n[files]\noneclickbk=bk.png\nbtnstart=s.png\n"
      L"[btnstart]\nleft=10\ntop=20\nwidth=30\nheight=40\n[colors]\noneanalysis=$008000\nonetitle=green\n");
  const OneClickSkin skin = ReadOneClickSkin(ini, L"C:\\skin\\");
  EXPECT_EQ(skin.area.left, 2);
  EXPECT_EQ(skin.area.bottom, 53);
  EXPECT_EQ(skin.start.right, 40);
  EXPECT_EQ(skin.start.bottom, 60);
  EXPECT_EQ(skin.background, L"C:\\skin\\bk.png");
  EXPECT_EQ(skin.startStrip, L"C:\\skin\\s.png");
  EXPECT_EQ(skin.cancelStrip, L"");
  EXPECT_EQ(skin.colours.analysis, 0x008000u);
  // Not a number: the default, as for a missing one.
  EXPECT_EQ(skin.colours.title, 0u);
  EXPECT_EQ(skin.colours.button, 0u);
}

// The visible child windows of `window` and their texts.
std::vector<std::pair<HWND, std::wstring>> VisibleChildren(HWND window) {
  std::vector<std::pair<HWND, std::wstring>> children;
  ::EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        if (::IsWindowVisible(child)) {
          reinterpret_cast<std::vector<std::pair<HWND, std::wstring>>*>(data)->emplace_back(child, test::TextOf(child));
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

bool IsCheckBox(HWND control) {
  wchar_t name[16] = {};
  ::GetClassNameW(control, name, 16);
  return formats::SameText(name, L"Button") && (::GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX;
}

// The visible top-level window of a process, once it has one.
HWND WindowOf(DWORD process) {
  struct Search {
    DWORD process;
    HWND found = nullptr;
  } search{process};
  test::PumpUntil([&] {
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto* search = reinterpret_cast<Search*>(data);
          DWORD owner = 0;
          ::GetWindowThreadProcessId(window, &owner);
          if (owner != search->process || !::IsWindowVisible(window) || ::GetWindow(window, GW_OWNER)) return TRUE;
          search->found = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  });
  return search.found;
}

// Brisola as the user starts it, on the run's own prefix before any test has put something there to find.
TEST(BrisolaOnAFreshPrefix, AreasThatFindNothingSaySoWithoutSpywareAndEveryBoxNamesItsArea) {
  ASSERT_TRUE(foundation::InitGlobals());
  std::wstring line = L"\"" + platform::ProgramFolder() + L"Brisola.exe\"";
  STARTUPINFOW startup{sizeof(startup)};
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started));
  ::CloseHandle(started.hThread);
  const platform::Handle process(started.hProcess);
  const HWND window = WindowOf(started.dwProcessId);
  ASSERT_NE(window, nullptr);

  std::vector<std::wstring> boxes;
  for (const auto& [control, caption] : VisibleChildren(window)) {
    if (!IsCheckBox(control)) continue;
    boxes.push_back(caption);
    // Every area takes part, the tracks too.
    if (::SendMessageW(control, BM_GETCHECK, 0, 0) != BST_CHECKED) test::Click(control);
  }
  EXPECT_THAT(boxes, testing::UnorderedElementsAre(Text(text::RegistryIssues), Text(text::BrokenShortcuts),
                                                   Text(text::StartupEntries), Text(text::JunkFiles),
                                                   Text(text::PrivacyTracksArea), Text(text::Spyware)));

  const HWND start = test::FindChild(window, ui::WithoutAccessMarks(Text(text::StartScan)));
  test::Click(start);
  // The pass has ended once the button is free again with a result shown: an area's own result comes earlier, while
  // the button is held, and the later areas would otherwise go unread.
  const auto finished = [&] {
    const HWND nothing = test::FindChild(window, Text(text::NoProblems));
    const HWND offered = test::FindChild(window, Text(text::RepairOffered));
    return ::IsWindowEnabled(start) &&
           ((nothing && ::IsWindowVisible(nothing)) || (offered && ::IsWindowVisible(offered)));
  };
  ASSERT_TRUE(test::PumpUntil(finished, std::chrono::seconds(120)));
  test::Screenshot(window, L"brisola-fresh-prefix-scanned");

  size_t nothingFound = 0;
  for (const auto& [control, caption] : VisibleChildren(window)) {
    nothingFound += caption == Text(text::NoProblems);
    if (formats::ContainsText(caption, L"spyware")) {
      EXPECT_THAT(caption, testing::AnyOf(Text(text::Spyware), Text(text::SpywareDesc))) << formats::ToUtf8(caption);
    }
  }
  // Wine's own registry and Start menu give the first two areas something to find; of the others, those that count
  // items say that they found nothing, in words that fit them.
  EXPECT_GE(nothingFound, 3u);
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(::WaitForSingleObject(process.Get(), 30'000), WAIT_OBJECT_0);
}

class BrisolaWindow : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(foundation::InitGlobals()); }
  void TearDown() override { foundation::Results().Clear(); }
};

TEST_F(BrisolaWindow, AManualStartWaitsForTheUserAndWearsTheSkin) {
  TfrmBrisola window(L"");
  window.ShowModeless();
  test::Pump(std::chrono::milliseconds(1500));
  // Nothing runs by itself, and Cancel waits for a pass.
  EXPECT_FALSE(window.Busy());
  EXPECT_FALSE(window.CancelButton().Enabled());
  EXPECT_EQ(window.Controls(Area::kShortcuts).status.Text(), L"");
  EXPECT_FALSE(window.TrayIcon().IconVisible());

  const OneClickSkin& skin = window.Skin();
  ASSERT_FALSE(skin.background.empty());
  RECT start;
  ::GetWindowRect(window.StartButton().Handle(), &start);
  ::MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&start), 2);
  EXPECT_EQ(start.left, ui::Scale(skin.start.left));
  EXPECT_EQ(start.bottom - start.top, ui::Scale(skin.start.bottom) - ui::Scale(skin.start.top));
  auto* button = dynamic_cast<components::TimageBtn*>(&window.StartButton());
  ASSERT_NE(button, nullptr);
  // Four frames: the disabled face is the strip's last one.
  EXPECT_FALSE(button->Bitmaps().Disabled.Empty());
  EXPECT_EQ(button->Bitmaps().Up.Height(), ui::Scale(34));
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  test::Screenshot(window.Handle(), L"brisola-start");
}

TEST_F(BrisolaWindow, ScansWithTheSkinColoursAndReloadsTheSkinOnItsMessage) {
  const auto seeded = test::SeedProblems();
  TfrmBrisola window(L"");
  window.ShowModeless();
  window.Controls(Area::kPrivacy).check.SetChecked(true);
  // How the window looks while it works.
  window.StartTimer(0x5002, 20, [&] {
    if (window.Busy() && !window.Controls(Area::kJunk).status.Text().empty()) {
      window.StopTimer(0x5002);
      ::RedrawWindow(window.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      test::Screenshot(window.Handle(), L"brisola-scanning");
    }
  });
  window.btnStartClick();
  EXPECT_EQ(window.StartTag(), 2);
  EXPECT_EQ(window.Controls(Area::kStartup).status.Text(), Text(text::OneProblem));
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  test::Screenshot(window.Handle(), L"brisola-scanned");

  // Another skin, one of whose colours is no number.
  test::ScratchFolder folder;
  folder.Write(L"skin.ini",
               "[Area1]\nwidth=10\nheight=10\n[btnstart]\nleft=5\ntop=6\nwidth=50\nheight=20\n"
               "[colors]\noneanalysis=$00FF00\noneproblems=oops\n");
  foundation::detail::MutableGlobals().skinFile = folder / L"skin.ini";
  ::SendMessageW(window.Handle(), WM_ONECLICK_RELOADSKIN, 0, 0);
  EXPECT_EQ(window.Skin().colours.analysis, 0x00FF00u);
  EXPECT_EQ(window.Skin().colours.problems, 0u);
  EXPECT_TRUE(window.Skin().background.empty());
  RECT start;
  ::GetWindowRect(window.StartButton().Handle(), &start);
  EXPECT_EQ(start.right - start.left, ui::Scale(50));
  ASSERT_TRUE(foundation::InitGlobals());
}

// Brisola as the scheduled task starts it, in a process of its own.
class BrisolaProgram : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(foundation::InitGlobals());
    // What earlier tests of this run left in the catalogue; read once the settings are there.
    earlier = Sessions();
    seeded = test::SeedProblems();
    // The pass takes privacy tracks too, and repairs what it finds.
    auto selected =
        platform::RegKey::Create(HKEY_CURRENT_USER, std::wstring(foundation::kSettingsRoot) + L"\\OneClick\\Selected");
    ASSERT_TRUE(selected && selected->WriteBool(L"Privacy", true));
    auto oneClick =
        platform::RegKey::Create(HKEY_CURRENT_USER, std::wstring(foundation::kSettingsRoot) + L"\\OneClick");
    ASSERT_TRUE(oneClick && oneClick->WriteBool(L"scanfix", true));
  }

  platform::Handle Start(std::wstring arguments) {
    std::wstring line = L"\"" + platform::ProgramFolder() + L"Brisola.exe\" " + arguments;
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(
        ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    ::CloseHandle(process.hThread);
    return platform::Handle(process.hProcess);
  }

  // The sections of the one-click repairs in the catalogue that this test's run made.
  std::vector<std::wstring> Sessions() const {
    std::vector<std::wstring> sessions;
    const auto ini = engines::Catalogue(foundation::Globals().backupsDir).Read();
    if (!ini) return sessions;
    for (const std::wstring& section : ini->Sections()) {
      if (ini->String(section, L"Type") == engines::backup_type::kOneClick && !formats::ListsText(earlier, section)) {
        sessions.push_back(section);
      }
    }
    return sessions;
  }

  std::vector<test::SeededItem> seeded;
  formats::Strings earlier;
};

TEST_F(BrisolaProgram, AScheduledRunRepairsUnattendedAndEndsByItself) {
  const platform::Handle process = Start(L"/schedulestart");
  // The balloon ends the run after at most its 20 seconds, and nothing may ask the user anything.
  ASSERT_EQ(::WaitForSingleObject(process.Get(), 90'000), WAIT_OBJECT_0);
  DWORD code = 1;
  ::GetExitCodeProcess(process.Get(), &code);
  EXPECT_EQ(code, 0u);
  for (const auto& item : seeded) {
    EXPECT_FALSE(test::StillThere(item)) << formats::ToUtf8(item.where);
  }
  const auto sessions = Sessions();
  ASSERT_EQ(sessions.size(), 1u);
  const engines::RestoreReport restored =
      engines::RestoreEntry(engines::Catalogue(foundation::Globals().backupsDir), sessions[0]);
  EXPECT_TRUE(restored.Complete());
  for (const auto& item : seeded) {
    // Junk and tracks go without a backup.
    if (item.area == L"junk" || item.area == L"privacy") continue;
    EXPECT_EQ(test::Current(item), item.before) << formats::ToUtf8(item.where);
  }
}

TEST_F(BrisolaProgram, KilledInMidRepairItLeavesABackupOfEverythingItRemoved) {
  // Many shortcuts, so that the repair is still removing them when it is stopped.
  for (int i = 0; i < 400; ++i) {
    const std::wstring file = foundation::Globals().programsDir + L"Gone\\Tool " + std::to_wstring(i) + L".lnk";
    test::SeededItem item{L"shortcuts", file, file, {}};
    test::WriteShortcut(file, L"C:\\gone\\tool" + std::to_wstring(i) + L".exe");
    item.before = test::Current(item);
    seeded.push_back(std::move(item));
  }
  // The first shortcut to go wakes the test, which stops the program at once: the rest are still to be removed.
  const std::wstring folder = foundation::Globals().programsDir + L"Gone";
  const HANDLE change = ::FindFirstChangeNotificationW(folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
  ASSERT_NE(change, INVALID_HANDLE_VALUE);
  const platform::Handle process = Start(L"/schedulestart");
  const HANDLE waits[] = {change, process.Get()};
  DWORD woke = WAIT_TIMEOUT;
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
       woke != WAIT_OBJECT_0 && woke != WAIT_OBJECT_0 + 1 && std::chrono::steady_clock::now() < until;) {
    woke = ::MsgWaitForMultipleObjects(2, waits, FALSE, 100, QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0 + 2) test::Pump(std::chrono::milliseconds(0));
  }
  if (woke == WAIT_OBJECT_0) ::TerminateProcess(process.Get(), 9);
  ::FindCloseChangeNotification(change);
  ASSERT_EQ(woke, WAIT_OBJECT_0) << (woke == WAIT_OBJECT_0 + 1 ? "Brisola ended before it removed a shortcut"
                                                               : "Brisola removed no shortcut in two minutes");
  ::WaitForSingleObject(process.Get(), 10'000);
  size_t gone = 0;
  for (const auto& item : seeded) gone += item.area == L"shortcuts" && !test::StillThere(item);
  EXPECT_GT(gone, 0u);

  const auto sessions = Sessions();
  ASSERT_EQ(sessions.size(), 1u);
  const engines::RestoreReport restored =
      engines::RestoreEntry(engines::Catalogue(foundation::Globals().backupsDir), sessions[0]);
  // The restore leaves alone what is still there; that, and only that, it reports as not restored.
  for (const auto& failure : restored.failed) {
    EXPECT_EQ(failure.why, error::FileExists) << formats::ToUtf8(failure.item);
  }
  EXPECT_GT(restored.restored, 0u);
  // Whatever the repair had removed of what it backs up is back, byte for byte; the rest was never touched.
  size_t back = 0;
  for (const auto& item : seeded) {
    if (item.area == L"junk" || item.area == L"privacy") continue;
    EXPECT_EQ(test::Current(item), item.before) << formats::ToUtf8(item.where);
    ++back;
  }
  EXPECT_GT(back, 400u);
  std::cout << "killed after " << gone << " of 400 shortcuts were removed\n";
}

}  // namespace
}  // namespace brisola
