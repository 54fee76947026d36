// Pathwell through its windows: a drive scan of a seeded tree from the scan dialog, the deletion of the ticked
// shortcuts with their archive, and the way back through its own restore window and the restore centre.

#include "pathwell/pathwell_window.h"
#include "../disk_tool_windows.h"
#include "foundation/language.h"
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

}  // namespace
}  // namespace pathwell
