// Hollin through its windows: a search of a seeded tree from the scan dialog, the deletion of the ticked folders
// to the Recycle Bin with their list, and the way back through its own restore window and the restore centre; and
// searches that start again or are closed while the window shows results.
#include <algorithm>

#include "../disk_tool_windows.h"
#include "foundation/language.h"
#include "hollin/hollin_window.h"
#include "hollin/ignore_editor.h"
#include "hollin/scan_dialog.h"
#include "hollin/texts.h"

namespace hollin {
namespace {

using testing::HasSubstr;

class HollinWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(foundation::InitGlobals());
    ASSERT_TRUE(foundation::LoadLanguage(platform::ProgramFolder()));
  }
  test::ScratchRegistry registry;
};

formats::Strings Shown(std::vector<EmptyFolder>& records) {
  formats::Strings paths;
  for (const EmptyFolder& record : records) {
    if (!record.removed) paths.push_back(record.path);
  }
  return paths;
}

TEST_F(HollinWindowTest, DeletesOnlyTheTickedFoldersAndBringsThemBackFromBothRestoreWindows) {
  // A Unicode folder with ";" in its name holding an empty one, a chain of empty folders deeper than 260
  // characters, a folder with a file, one with a sparse file over 4 GiB, one the user keeps, and, as a second
  // root, the sandbox's folder that holds only a link to a folder outside.
  test::ScratchFolder tree;
  const std::wstring unicode = tree / L"Ünï;cödé", inner = tree / L"Ünï;cödé\\leer", keep = tree / L"keep";
  std::wstring deepest = tree / L"deep";
  while (deepest.size() < 300) deepest += L"\\a long empty folder";
  for (const std::wstring& folder : {inner, deepest, keep}) ASSERT_TRUE(platform::CreateFolders(folder));
  tree.Write(L"full\\file.txt", "x");
  ASSERT_TRUE(test::MakeSparse(tree / L"big\\huge.img", test::kSparseSize));

  Tfrmmain window({}, false);
  window.ShowModeless();
  test::Pump();
  bool scanned = false;
  test::WhenShown(foundation::Text(text::ScanTitle), [&](HWND shown) {
    auto* scan = dynamic_cast<Tfrmscan*>(ui::Window::FromHandle(shown));
    ASSERT_NE(scan, nullptr);
    test::ChooseSeededAndLinks(scan->Drives(), tree.Path());
    test::Pump();
    test::Screenshot(shown, L"hollin_window_scan");
    EXPECT_TRUE(test::ClippedTexts(shown).empty());
    test::ClickButton(shown, test::CaptionOf(text::ScanEntry));
    scanned = true;
  });
  test::ClickButton(window.Handle(), test::CaptionOf(text::ScanAction));
  ASSERT_TRUE(scanned);

  // The findings: both Unicode folders, every folder of the deep chain, and the kept one; nothing that holds a
  // file, however large, or a link.
  formats::Strings expected = {unicode, inner, keep};
  for (std::wstring folder = deepest;; folder = platform::ExcludeTrailingSlash(platform::ParentFolder(folder))) {
    expected.push_back(folder);
    if (folder == tree / L"deep") break;
  }
  EXPECT_THAT(Shown(window.Records()), testing::UnorderedElementsAreArray(expected));
  EXPECT_EQ(window.ShownCount(), expected.size());
  test::Screenshot(window.Handle(), L"hollin_window_found");
  EXPECT_TRUE(test::ClippedTexts(window.Handle()).empty());

  for (EmptyFolder& record : window.Records()) record.checked = record.path != keep;
  window.Rebuild();
  {
    test::ShellConfirmation confirm(IDYES);
    test::ClickButton(window.Handle(), test::CaptionOf(text::DeleteAction));
  }
  EXPECT_EQ(Shown(window.Records()), formats::Strings{keep});
  EXPECT_EQ(window.ShownCount(), 1u);
  for (const std::wstring& folder : {unicode, deepest}) EXPECT_FALSE(platform::FolderExists(folder));
  EXPECT_TRUE(platform::FolderExists(keep));
  EXPECT_TRUE(platform::FileExists(tree / L"full\\file.txt"));
  EXPECT_TRUE(platform::FileExists(tree / L"big\\huge.img"));
  EXPECT_TRUE(platform::FileExists(L"C:\\linked\\target.txt"));

  // The list names every folder that went, the unticked-by-default children under a ticked parent among them.
  const std::wstring section = test::NewestBackup(L"16001");
  ASSERT_FALSE(section.empty());
  const engines::Catalogue catalogue(foundation::Globals().backupsDir);
  const formats::Ini list(platform::ReadTextFile(*catalogue.FileOf(section)).Or({}));
  formats::Strings listed;
  for (const auto& entry : list.Entries(L"Folders")) listed.push_back(entry.value);
  formats::Strings gone = expected;
  std::erase(gone, keep);
  EXPECT_THAT(listed, testing::UnorderedElementsAreArray(gone));

  const std::wstring said = test::RestoreWithToolWindow([&] { window.actrestoreExecute(); }, L"hollin");
  EXPECT_THAT(said, HasSubstr(foundation::Text(text::RestoredCount, std::to_wstring(gone.size()))));
  for (const std::wstring& folder : gone) EXPECT_TRUE(platform::FolderExists(folder)) << formats::ToUtf8(folder);

  std::ranges::sort(gone, std::greater{});
  for (const std::wstring& folder : gone) ASSERT_TRUE(platform::RemoveFolder(folder));
  test::RestoreWithCentre(section, L"hollin_restore_centre");
  for (const std::wstring& folder : gone) EXPECT_TRUE(platform::FolderExists(folder)) << formats::ToUtf8(folder);
}

void ScanThroughWindow(Tfrmmain& window, const std::wstring& root, const std::function<void(HWND)>& started = {}) {
  test::ScanThroughDialog(
      window.Handle(), test::CaptionOf(text::ScanAction), foundation::Text(text::ScanTitle),
      test::CaptionOf(text::ScanEntry), root,
      [](HWND dialog) -> dialogs::DrivePicker& {
        return dynamic_cast<Tfrmscan&>(*ui::Window::FromHandle(dialog)).Drives();
      },
      started);
}

TEST_F(HollinWindowTest, ARescanAndADialogClosedMidSearchShowOnlyWhatWasFound) {
  // Enough empty folders that a search takes a while, each beside a file, so that each is found on its own.
  test::ScratchFolder tree;
  constexpr size_t kFolders = 3000;
  for (size_t i = 0; i < 30; ++i) tree.Write(std::to_wstring(i) + L"\\file.txt", "x");
  for (size_t i = 0; i < kFolders; ++i) {
    ASSERT_TRUE(platform::CreateFolders(tree / (std::to_wstring(i % 30) + L"\\empty " + std::to_wstring(i))));
  }
  Tfrmmain window({}, false);
  window.ShowModeless();
  test::Pump();
  ScanThroughWindow(window, tree.Path());
  ASSERT_EQ(window.Records().size(), kFolders);
  EXPECT_EQ(test::ListRows(window.Handle()), kFolders);

  // While a second search runs, the tree shows only what its data holds, however often it is painted.
  size_t rowsDuring = SIZE_MAX, shownDuring = SIZE_MAX, heldDuring = 0;
  ScanThroughWindow(window, tree.Path(), [&](HWND) {
    ::RedrawWindow(window.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    rowsDuring = test::ListRows(window.Handle());
    shownDuring = window.ShownCount();
    heldDuring = window.Records().size();
  });
  EXPECT_EQ(rowsDuring, shownDuring);
  EXPECT_LE(shownDuring, heldDuring);
  EXPECT_EQ(window.Records().size(), kFolders);
  EXPECT_EQ(test::ListRows(window.Handle()), kFolders);

  // The title bar's button stops the search as Cancel does: what was found by then is shown, sorted, and nothing
  // comes later.
  bool closedMidSearch = false;
  ScanThroughWindow(window, tree.Path(),
                    [&](HWND dialog) { closedMidSearch = test::CloseWhileScanning<Tfrmscan>(dialog); });
  ASSERT_TRUE(closedMidSearch);
  const size_t found = window.Records().size();
  EXPECT_GT(found, 0u);
  EXPECT_LT(found, kFolders);
  EXPECT_EQ(test::ListRows(window.Handle()), found);
  EXPECT_TRUE(std::ranges::is_sorted(window.Records(), [](const EmptyFolder& a, const EmptyFolder& b) {
    return formats::Lower(a.path) < formats::Lower(b.path);
  }));
  test::Pump(std::chrono::milliseconds(1500));
  EXPECT_EQ(window.Records().size(), found);
  EXPECT_EQ(test::ListRows(window.Handle()), found);
}

TEST_F(HollinWindowTest, ShowsTheIgnoreListUnclipped) {
  ASSERT_TRUE(AddToIgnoreList({L"C:\\Projekte\\*\\leer", L"D:\\Archiv"}));
  Tfrmmain window({}, false);
  window.ShowModeless();
  Tfrmignore editor(&window);
  editor.ShowModeless();
  test::Pump();
  EXPECT_TRUE(test::ClippedTexts(editor.Handle()).empty());
  test::Screenshot(editor.Handle(), L"hollin_ignore_list");
}

}  // namespace
}  // namespace hollin
