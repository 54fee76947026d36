// Scarrow through its window: a scan of a seeded tree, the files view, a clean of what is ticked with its backup,
// and the way back through its own restore window and through the restore centre; and a clean of a whole drive.
#include <map>

#include "../disk_tool_windows.h"
#include "foundation/language.h"
#include "scarrow/add_clude.h"
#include "scarrow/add_type.h"
#include "scarrow/cleaner_settings.h"
#include "scarrow/cleanup_window.h"
#include "scarrow/files_view.h"
#include "scarrow/options_dialog.h"
#include "scarrow/texts.h"

namespace scarrow {
namespace {

using testing::HasSubstr;

std::string Read(const std::wstring& path) {
  const formats::Bytes bytes = test::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

const JunkFile* FileNamed(const std::vector<JunkFile>& files, std::wstring_view name) {
  for (const JunkFile& file : files) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

size_t GroupRow(TfrmMainCleanup& window, JunkKind kind) {
  for (size_t row = 0; row < window.Groups().size(); ++row) {
    if (window.Groups()[row].kind == kind) return row;
  }
  ADD_FAILURE() << "no group of kind " << static_cast<int>(kind);
  return 0;
}

class ScarrowWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(foundation::InitGlobals());
    ASSERT_TRUE(foundation::LoadLanguage(platform::ProgramFolder()));
  }
  test::ScratchRegistry registry;
};

TEST_F(ScarrowWindowTest, CleansOnlyWhatIsTickedAndBringsItBackFromBothRestoreWindows) {
  // Unicode names, a path over 260 characters, a sparse junk file over 4 GiB, a file that is no junk, and, on the
  // second root, the sandbox's link to a folder outside that holds a junk file of its own.
  test::ScratchFolder tree;
  tree.Write(L"Ünïcödé файл.TMP", "12345");
  tree.Write(L"data.dat", "keep");
  tree.Write(L"Пусто\\empty.txt", "");
  std::wstring deep = L"deep";
  while (deep.size() < 280) deep += L"\\a long folder name";
  tree.Write(deep + L"\\长.tmp", "123");
  const bool sparse = test::MakeSparse(tree / L"big\\huge.tmp", test::kSparseSize);
  ASSERT_TRUE(sparse);
  ASSERT_TRUE(platform::WriteWholeFile(L"C:\\linked\\outside.tmp", formats::Bytes{'x'}));

  TfrmMainCleanup window;
  window.ShowModeless();
  test::ChooseSeededAndLinks(window.Drives(), tree.Path());
  test::Pump();
  EXPECT_TRUE(test::ClippedTexts(window.Handle()).empty());
  test::Screenshot(window.Handle(), L"scarrow_window_drives");
  test::ClickButton(window.Handle(), test::CaptionOf(text::Next));
  ASSERT_TRUE(test::PumpUntil([&] { return window.Page() == 2; }, std::chrono::seconds(120)));
  test::Screenshot(window.Handle(), L"scarrow_window_results");
  EXPECT_TRUE(test::ClippedTexts(window.Handle()).empty());

  // The findings: every junk file of the tree with its 64-bit size, the empty file unticked, nothing from behind
  // the link. The temp folders may add junk of their own, so the tree's files are picked out by path.
  std::vector<JunkFile>& junk = window.Found().junkFiles;
  const std::wstring unicode = tree / L"Ünïcödé файл.TMP", deepFile = tree / (deep + L"\\长.tmp");
  const std::wstring huge = tree / L"big\\huge.tmp", empty = tree / L"Пусто\\empty.txt";
  size_t fromTree = 0;
  for (const JunkFile& file : junk) fromTree += file.path.starts_with(tree.Path());
  EXPECT_EQ(fromTree, 3u);
  ASSERT_NE(FileNamed(junk, L"Ünïcödé файл.TMP"), nullptr);
  ASSERT_NE(FileNamed(junk, L"长.tmp"), nullptr);
  ASSERT_NE(FileNamed(junk, L"huge.tmp"), nullptr);
  EXPECT_EQ(FileNamed(junk, L"huge.tmp")->size, static_cast<int64_t>(test::kSparseSize));
  EXPECT_EQ(FileNamed(junk, L"outside.tmp"), nullptr);
  ASSERT_EQ(window.Found().emptyFiles.size(), 1u);
  EXPECT_EQ(window.Found().emptyFiles[0].path, empty);
  const size_t junkRow = GroupRow(window, JunkKind::kJunkFiles), emptyRow = GroupRow(window, JunkKind::kEmptyFiles);
  int64_t junkBytes = 0;
  for (const JunkFile& file : junk) junkBytes += file.size;
  EXPECT_EQ(window.Groups()[junkRow].fileCount, static_cast<int64_t>(junk.size()));
  EXPECT_EQ(window.Groups()[junkRow].totalSize, junkBytes);
  EXPECT_GE(junkBytes, static_cast<int64_t>(test::kSparseSize + 8));
  EXPECT_EQ(window.Groups()[emptyRow].check, GroupCheck::kUnchecked);
  int64_t found = 0;
  for (const JunkGroup& group : window.Groups()) found += group.checkedSize;
  EXPECT_THAT(window.TotalText(), HasSubstr(Megabytes(found)));

  // The user unticks the huge file in the files view, ticks the empty files and backs both groups up; the
  // Recycle Bin and the browser's cache are not this test's to empty.
  window.SelectGroup(junkRow);
  test::Pump();
  bool viewed = false;
  test::WhenShown(foundation::Text(text::Details), [&](HWND shown) {
    viewed = true;
    auto* view = dynamic_cast<Tfrmmain*>(ui::Window::FromHandle(shown));
    ASSERT_NE(view, nullptr);
    for (size_t i = 0; i < junk.size(); ++i) {
      if (junk[i].path == huge) view->SetViewChecked(i, false);
    }
    view->Select(0);
    test::Screenshot(shown, L"scarrow_window_files");
    EXPECT_TRUE(test::ClippedTexts(shown).empty());
    test::ClickButton(shown, test::CaptionOf(text::Ok));
  });
  test::ClickButton(window.Handle(), test::CaptionOf(text::ViewFiles));
  ASSERT_TRUE(viewed);
  EXPECT_EQ(window.Groups()[junkRow].check, GroupCheck::kMixed);
  EXPECT_EQ(window.Groups()[junkRow].checkedCount, static_cast<int64_t>(junk.size()) - 1);
  window.SetBackup(true);
  window.SelectGroup(emptyRow);
  test::Pump();
  window.SetGroupChecked(emptyRow, true);
  EXPECT_TRUE(window.Groups()[emptyRow].backup);
  for (size_t row = 0; row < window.Groups().size(); ++row) {
    if (row != junkRow && row != emptyRow) window.SetGroupChecked(row, false);
  }
  EXPECT_EQ(window.SizeText(), Megabytes(junkBytes - static_cast<int64_t>(test::kSparseSize)));

  test::ClickButton(window.Handle(), test::CaptionOf(text::Next));
  ASSERT_TRUE(test::PumpUntil(
      [&] { return test::FindChild(window.Handle(), test::CaptionOf(text::Finish), L"Button") != nullptr; },
      std::chrono::seconds(120)));
  test::Screenshot(window.Handle(), L"scarrow_window_clean");
  EXPECT_EQ(window.FinishText(), foundation::Text(text::CleanDone) + L"\n" + foundation::Text(text::CleanBackedUp));
  for (const std::wstring& gone : {unicode, deepFile, empty}) EXPECT_FALSE(platform::FileExists(gone));
  EXPECT_TRUE(platform::FileExists(huge));
  EXPECT_TRUE(platform::FileExists(tree / L"data.dat"));
  EXPECT_TRUE(platform::FileExists(L"C:\\linked\\outside.tmp"));
  EXPECT_TRUE(platform::FileExists(L"C:\\linked\\target.txt"));

  // The backup holds exactly the three files that went.
  const std::wstring section = test::NewestBackup(L"13001");
  ASSERT_FALSE(section.empty());
  const engines::Catalogue catalogue(foundation::Globals().backupsDir);
  const auto items = engines::ReadArchiveManifest(*catalogue.FileOf(section));
  ASSERT_TRUE(items);
  size_t saved = 0;
  for (const auto& item : *items) saved += item.longName.starts_with(tree.Path());
  EXPECT_EQ(saved, 3u);

  const std::wstring said = test::RestoreWithToolWindow([&] { window.btnRestoreClick(); }, L"scarrow");
  EXPECT_THAT(said, HasSubstr(foundation::Text(text::RestoredCount, std::to_wstring(items->size()))));
  EXPECT_EQ(Read(unicode), "12345");
  EXPECT_EQ(Read(deepFile), "123");
  EXPECT_TRUE(platform::FileExists(empty));

  for (const std::wstring& file : {unicode, deepFile, empty}) ASSERT_TRUE(platform::DeleteFileOrLink(file));
  test::RestoreWithCentre(section, L"scarrow_restore_centre");
  EXPECT_EQ(Read(unicode), "12345");
  EXPECT_EQ(Read(deepFile), "123");
  EXPECT_TRUE(platform::FileExists(empty));
}

// The whole of the sandbox's C:, as a user cleans a drive: a file in a shipped Exclude folder and one in the user's
// own, an Include folder, ordinary junk, and in the temp folder a file written just now and one written long ago.
TEST_F(ScarrowWindowTest, CleansAWholeDriveAndLeavesWhatItsRulesKeep) {
  test::ScratchFolder tree;
  const std::wstring temp = platform::IncludeTrailingSlash(foundation::Globals().tempDir);
  const std::wstring shippedExcluded = L"C:\\RECYCLER\\S-1-5-21\\Dc1.tmp", ownExcluded = tree / L"mine\\kept.tmp";
  const std::wstring plain = tree / L"plain\\leftover.tmp", included = tree / L"included\\notes.dat";
  const std::wstring includedJunk = tree / L"included\\sub\\cache.tmp";
  const std::wstring fresh = temp + L"scarrow in use.tmp", old = temp + L"scarrow left.tmp";
  for (const std::wstring& file : {shippedExcluded, ownExcluded, plain, included, includedJunk, fresh, old}) {
    ASSERT_TRUE(platform::CreateFolders(platform::ParentFolder(file)));
    ASSERT_TRUE(platform::WriteWholeFile(file, formats::Bytes{'1', '2', '3'}));
  }
  // The files of Include folders are kept, as the temp folders' are, while they are fresh.
  for (const std::wstring& file : {old, included, includedJunk}) test::Age(file, 10);

  TfrmMainCleanup window;
  // The user's own folders, as the options dialog keeps them beside the shipped ones.
  CleanerOptions options = LoadCleanerOptions();
  options.exclude.push_back({platform::ExcludeTrailingSlash(tree / L"mine"), true});
  options.include.push_back({platform::ExcludeTrailingSlash(tree / L"included"), true});
  ASSERT_TRUE(SaveCleanerOptions(options));
  window.ShowModeless();
  bool drive = false;
  for (size_t i = 0; i < window.Drives().Drives().size(); ++i) {
    const bool c = window.Drives().Drives()[i].root == L"C:\\";
    window.Drives().SetChecked(i, c);
    drive = drive || c;
  }
  ASSERT_TRUE(drive);
  test::Pump();
  test::ClickButton(window.Handle(), test::CaptionOf(text::Next));
  ASSERT_TRUE(test::PumpUntil([&] { return window.Page() == 2; }, std::chrono::seconds(300)));
  test::Screenshot(window.Handle(), L"scarrow_window_drive_results");
  EXPECT_TRUE(test::ClippedTexts(window.Handle()).empty());

  // Every file once, in one list or the other, by whatever name; the groups count each once.
  const auto key = [](std::wstring_view path) { return formats::Lower(formats::ReplaceText(path, L"\\\\", L"\\")); };
  std::map<std::wstring, int> listed;
  for (const auto* files : {&window.Found().junkFiles, &window.Found().emptyFiles}) {
    for (const JunkFile& file : *files) ++listed[key(file.path)];
  }
  for (const auto& [path, times] : listed) EXPECT_EQ(times, 1) << formats::ToUtf8(path);
  for (const std::wstring& file : {plain, included, includedJunk, old}) {
    EXPECT_EQ(listed.count(key(file)), 1u) << formats::ToUtf8(file);
  }
  for (const std::wstring& file : {shippedExcluded, ownExcluded, fresh}) {
    EXPECT_EQ(listed.count(key(file)), 0u) << formats::ToUtf8(file);
  }
  std::vector<JunkFile>& junk = window.Found().junkFiles;
  const size_t junkRow = GroupRow(window, JunkKind::kJunkFiles);
  int64_t junkBytes = 0;
  for (const JunkFile& file : junk) junkBytes += file.size;
  EXPECT_EQ(window.Groups()[junkRow].fileCount, static_cast<int64_t>(junk.size()));
  EXPECT_EQ(window.Groups()[junkRow].totalSize, junkBytes);
  int64_t found = 0;
  for (const JunkGroup& group : window.Groups()) found += group.checkedSize;
  EXPECT_THAT(window.TotalText(), HasSubstr(Megabytes(found)));

  // The rest of the prefix is other tests' to keep: only this test's files stay ticked.
  const formats::Strings planted{plain, included, includedJunk, old};
  window.SelectGroup(junkRow);
  test::Pump();
  test::WhenShown(foundation::Text(text::Details), [&](HWND shown) {
    auto* view = dynamic_cast<Tfrmmain*>(ui::Window::FromHandle(shown));
    ASSERT_NE(view, nullptr);
    for (size_t i = 0; i < junk.size(); ++i) view->SetViewChecked(i, std::ranges::count(planted, junk[i].path) > 0);
    test::ClickButton(shown, test::CaptionOf(text::Ok));
  });
  test::ClickButton(window.Handle(), test::CaptionOf(text::ViewFiles));
  EXPECT_EQ(window.Groups()[junkRow].checkedCount, 4);
  for (size_t row = 0; row < window.Groups().size(); ++row) {
    if (row != junkRow) window.SetGroupChecked(row, false);
  }
  test::ClickButton(window.Handle(), test::CaptionOf(text::Next));
  ASSERT_TRUE(test::PumpUntil(
      [&] { return test::FindChild(window.Handle(), test::CaptionOf(text::Finish), L"Button") != nullptr; },
      std::chrono::seconds(120)));
  test::Screenshot(window.Handle(), L"scarrow_window_drive_clean");
  EXPECT_EQ(window.FinishText(), foundation::Text(text::CleanDone) + L"\n");
  for (const std::wstring& file : planted) EXPECT_FALSE(platform::FileExists(file)) << formats::ToUtf8(file);
  for (const std::wstring& file : {shippedExcluded, ownExcluded, fresh}) {
    EXPECT_TRUE(platform::FileExists(file)) << formats::ToUtf8(file);
  }
  for (const std::wstring& file : {fresh, shippedExcluded}) EXPECT_TRUE(platform::DeleteFileOrLink(file));
}

TEST_F(ScarrowWindowTest, ShowsItsOtherTabAndDialogsUnclipped) {
  TfrmMainCleanup window;
  window.ShowModeless();
  window.ShowTab(1);
  test::Pump();
  EXPECT_TRUE(test::ClippedTexts(window.Handle()).empty());
  test::Screenshot(window.Handle(), L"scarrow_window_more");
  // A components applet that cannot be started says so.
  window.componentsCommand = L"C:\\nowhere\\sysocmgr.exe";
  {
    test::MessageBoxes boxes({IDOK});
    test::ClickButton(window.Handle(), test::CaptionOf(text::Components));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, foundation::Text(text::ComponentsFailed, window.componentsCommand));
  }
  TfrmOptions options(&window);
  options.ShowModeless();
  test::Pump();
  EXPECT_TRUE(test::ClippedTexts(options.Handle()).empty());
  test::Screenshot(options.Handle(), L"scarrow_options");
  TfrmAddtype type(&options);
  type.ShowModeless();
  test::Pump();
  EXPECT_TRUE(test::ClippedTexts(type.Handle()).empty());
  test::Screenshot(type.Handle(), L"scarrow_add_type");
  TfrmAddclude folder(&options, foundation::Text(text::ExcludeTab));
  folder.ShowModeless();
  test::Pump();
  EXPECT_TRUE(test::ClippedTexts(folder.Handle()).empty());
  test::Screenshot(folder.Handle(), L"scarrow_add_folder");
}

}  // namespace
}  // namespace scarrow
