// Pathwell through its windows: a drive scan of a seeded tree from the scan dialog, the deletion of the ticked
// shortcuts with their archive, and the way back through its own restore window and the restore centre; a fix
// through the open dialog; and scans that start again or are closed while the window shows results.

#include "pathwell/pathwell_window.h"

#include <dlgs.h>

#include <algorithm>

#include "../disk_tool_windows.h"
#include "foundation/language.h"
#include "foundation/shell_services.h"
#include "pathwell/scan_dialog.h"
#include "pathwell/texts.h"

namespace pathwell {
namespace {

using testing::HasSubstr;

class PathwellWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(foundation::InitGlobals());
    ASSERT_TRUE(foundation::LoadLanguage(platform::ProgramFolder()));
  }
  test::ScratchRegistry registry;
};

// A drive scan of `root` alone, through the window and its dialog.
void ScanThroughWindow(Tfrmmain& window, const std::wstring& root, const std::function<void(HWND)>& started = {}) {
  test::ScanThroughDialog(
      window.Handle(), test::CaptionOf(text::ScanAction), foundation::Text(text::ScanEntry),
      test::CaptionOf(text::ScanEntry), root,
      [](HWND dialog) -> dialogs::DrivePicker& {
        auto& scan = dynamic_cast<Tfrmscan&>(*ui::Window::FromHandle(dialog));
        scan.ChooseDrives(true);
        return scan.Drives();
      },
      started);
}

TEST_F(PathwellWindowTest, DeletesOnlyTheTickedShortcutsAndBringsThemBackFromBothRestoreWindows) {
  // Broken shortcuts with Unicode names, one over 260 characters deep and one the user keeps, a healthy twin, a
  // sparse file over 4 GiB, and behind the sandbox's link a broken shortcut that the scan must not reach.
  test::ScratchFolder tree;
  tree.Write(L"present.exe", "MZ");
  std::wstring deep = L"deep";
  while (deep.size() < 280) deep += L"\\a long folder name";
  const std::wstring unicode = tree / L"Ünïcödé ярлык.lnk", deepLink = tree / (deep + L"\\长.lnk");
  const std::wstring kept = tree / L"kept.lnk", healthy = tree / L"healthy.lnk";
  for (const std::wstring& file : {unicode, deepLink, kept}) test::WriteShortcut(file, L"C:\\gone\\missing.exe");
  test::WriteShortcut(healthy, tree / L"present.exe");
  test::WriteShortcut(L"C:\\linked\\behind.lnk", L"C:\\gone\\missing.exe");
  ASSERT_TRUE(test::MakeSparse(tree / L"big\\huge.img", test::kSparseSize));

  Tfrmmain window(false);
  window.ShowModeless();
  test::Pump();
  bool scanned = false;
  test::WhenShown(foundation::Text(text::ScanEntry), [&](HWND shown) {
    auto* scan = dynamic_cast<Tfrmscan*>(ui::Window::FromHandle(shown));
    ASSERT_NE(scan, nullptr);
    scan->ChooseDrives(true);
    test::ChooseSeededAndLinks(scan->Drives(), tree.Path());
    test::Pump();
    test::Screenshot(shown, L"pathwell_window_scan");
    EXPECT_TRUE(test::ClippedTexts(shown).empty());
    test::ClickButton(shown, test::CaptionOf(text::ScanEntry));
    scanned = true;
  });
  test::ClickButton(window.Handle(), test::CaptionOf(text::ScanAction));
  ASSERT_TRUE(scanned);

  formats::Strings found;
  for (const Finding& finding : window.Findings()) found.push_back(finding.Path());
  EXPECT_THAT(found, testing::UnorderedElementsAre(unicode, deepLink, kept));
  for (const Finding& finding : window.Findings()) EXPECT_EQ(finding.target, L"C:\\gone\\missing.exe");
  window.Select(0);
  test::Screenshot(window.Handle(), L"pathwell_window_found");
  EXPECT_TRUE(test::ClippedTexts(window.Handle()).empty());

  for (Finding& finding : window.Findings()) finding.checked = finding.Path() != kept;
  window.Reload();
  {
    test::MessageBoxes boxes({IDYES});
    test::ClickButton(window.Handle(), test::CaptionOf(text::DeleteAction));
    EXPECT_EQ(boxes.shown().size(), 1u);
  }
  ASSERT_EQ(window.Findings().size(), 1u);
  EXPECT_EQ(window.Findings()[0].Path(), kept);
  EXPECT_FALSE(platform::FileExists(unicode));
  EXPECT_FALSE(platform::FileExists(deepLink));
  for (const std::wstring& file : {kept, healthy, std::wstring(L"C:\\linked\\behind.lnk")}) {
    EXPECT_TRUE(platform::FileExists(file)) << formats::ToUtf8(file);
  }
  const formats::Bytes keptBytes = test::ReadFileBytes(kept);

  const std::wstring section = test::NewestBackup(L"17001");
  ASSERT_FALSE(section.empty());
  const std::wstring said = test::RestoreWithToolWindow([&] { window.actrestoreExecute(); }, L"pathwell");
  EXPECT_THAT(said, HasSubstr(foundation::Text(text::RestoredCount, L"2")));
  EXPECT_TRUE(platform::FileExists(unicode));
  EXPECT_TRUE(platform::FileExists(deepLink));
  // Every shortcut was saved as written: the restored ones are the same bytes as their kept sibling.
  EXPECT_EQ(test::ReadFileBytes(unicode), keptBytes);

  for (const std::wstring& file : {unicode, deepLink}) ASSERT_TRUE(platform::DeleteFileOrLink(file));
  test::RestoreWithCentre(section, L"pathwell_restore_centre");
  EXPECT_TRUE(platform::FileExists(unicode));
  EXPECT_TRUE(platform::FileExists(deepLink));
}

TEST_F(PathwellWindowTest, FixesAShortcutThroughItsOpenDialogAndOffersItsMenus) {
  test::ScratchFolder tree;
  tree.Write(L"new place\\present.exe", "MZ");
  const std::wstring shortcut = tree / L"Прог ярлык.lnk", target = tree / L"new place\\present.exe";
  test::WriteShortcut(shortcut, L"C:\\gone\\missing.exe");
  Tfrmmain window(false);
  window.ShowModeless();
  test::Pump();
  ScanThroughWindow(window, tree.Path());
  ASSERT_EQ(window.Findings().size(), 1u);
  window.Select(0);
  test::Pump();

  // The menu bar: File, Edit with its Check menu, and Help with the help topics and the home page.
  const HMENU bar = ::GetMenu(window.Handle());
  ASSERT_NE(bar, nullptr);
  const auto item = [](HMENU menu, int at) {
    wchar_t caption[128] = {};
    ::GetMenuStringW(menu, at, caption, 128, MF_BYPOSITION);
    return ui::WithoutAccessMarks(caption);
  };
  ASSERT_EQ(::GetMenuItemCount(bar), 3);
  EXPECT_EQ(item(bar, 0), test::CaptionOf(text::FileMenu));
  EXPECT_EQ(item(bar, 1), test::CaptionOf(text::EditMenu));
  EXPECT_EQ(item(bar, 2), test::CaptionOf(text::Help));
  EXPECT_EQ(item(::GetSubMenu(bar, 1), 0), test::CaptionOf(text::CheckMenu));
  const HMENU help = ::GetSubMenu(bar, 2);
  EXPECT_EQ(item(help, 0), test::CaptionOf(text::HelpTopics));
  EXPECT_EQ(item(help, 2), test::CaptionOf(text::HomePage));
  test::Screenshot(window.Handle(), L"pathwell_window_menus");

  // Repair opens the open dialog under its own title; the chosen file becomes the target, and the row is no longer
  // ticked, as its target is there.
  bool chose = false;
  test::WhenShown(foundation::Text(text::ChooseTarget), [&](HWND dialog) {
    chose = true;
    test::Screenshot(dialog, L"pathwell_fix_dialog");
    for (const int name : {cmb13, edt1}) ::SetDlgItemTextW(dialog, name, target.c_str());
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  test::ClickButton(window.Handle(), test::CaptionOf(text::Repair));
  ASSERT_TRUE(chose);
  ASSERT_EQ(window.Findings().size(), 1u);
  EXPECT_EQ(window.Findings()[0].target, target);
  EXPECT_FALSE(window.Findings()[0].checked);
  const auto link = foundation::GetShellLinkInfo(shortcut);
  ASSERT_TRUE(link);
  EXPECT_EQ(link->target, target);
  EXPECT_THAT(window.StatusText(), HasSubstr(L" => " + target));
}

TEST_F(PathwellWindowTest, ARescanAndADialogClosedMidScanLeaveNoRowUnseen) {
  // Enough broken shortcuts that a scan takes a while.
  test::ScratchFolder tree;
  const std::wstring first = tree / L"0\\0.lnk";
  test::WriteShortcut(first, L"C:\\gone\\missing.exe");
  constexpr size_t kShortcuts = 3000;
  for (size_t i = 1; i < kShortcuts; ++i) {
    const std::wstring copy = tree / (std::to_wstring(i % 30) + L"\\" + std::to_wstring(i) + L".lnk");
    ASSERT_TRUE(platform::CreateFolders(platform::ParentFolder(copy)));
    ASSERT_TRUE(::CopyFileW(first.c_str(), copy.c_str(), TRUE));
  }
  Tfrmmain window(false);
  window.ShowModeless();
  test::Pump();
  ScanThroughWindow(window, tree.Path());
  ASSERT_EQ(window.Findings().size(), kShortcuts);
  EXPECT_EQ(test::ListRows(window.Handle()), kShortcuts);

  // While a second scan runs, the list shows only what its data holds, however often it is painted.
  size_t shownDuring = SIZE_MAX, heldDuring = SIZE_MAX;
  ScanThroughWindow(window, tree.Path(), [&](HWND) {
    ::RedrawWindow(window.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    shownDuring = test::ListRows(window.Handle());
    heldDuring = window.Findings().size();
  });
  EXPECT_EQ(shownDuring, heldDuring);
  EXPECT_EQ(window.Findings().size(), kShortcuts);
  EXPECT_EQ(test::ListRows(window.Handle()), kShortcuts);

  // The title bar's button stops the scan as Cancel does: what was found by then is shown, and nothing comes later.
  bool closedMidScan = false;
  ScanThroughWindow(window, tree.Path(),
                    [&](HWND dialog) { closedMidScan = test::CloseWhileScanning<Tfrmscan>(dialog); });
  ASSERT_TRUE(closedMidScan);
  const size_t found = window.Findings().size();
  EXPECT_GT(found, 0u);
  EXPECT_LT(found, kShortcuts);
  EXPECT_TRUE(std::ranges::all_of(window.Findings(), &Finding::checked));
  EXPECT_EQ(test::ListRows(window.Handle()), found);
  test::Pump(std::chrono::milliseconds(1500));
  EXPECT_EQ(window.Findings().size(), found);
  EXPECT_EQ(test::ListRows(window.Handle()), found);
}

}  // namespace
}  // namespace pathwell
