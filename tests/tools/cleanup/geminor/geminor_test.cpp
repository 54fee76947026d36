#include <atomic>
#include <thread>

#include "foundation/globals.h"
#include "foundation/language.h"
#include "foundation/text_services.h"
#include "geminor/duplicate_scan.h"
#include "geminor/result_list.h"
#include "geminor/results_window.h"
#include "geminor/scan_wizard.h"
#include "geminor/settings.h"
#include "geminor/text_prompt.h"
#include "geminor/texts.h"
#include "platform/files.h"
#include "support/support.h"
#include "ui/controls.h"
#include "ui/message_box.h"
// After the headers that bring <windows.h>.
#include <winioctl.h>

namespace geminor {
namespace {

constexpr uint64_t kSparse = 5ull << 30;

void SetTime(const std::wstring& path, const FILETIME& time) {
  auto file = platform::File::Open(path, platform::File::kReadWrite);
  ASSERT_TRUE(file);
  ASSERT_TRUE(file->SetTimes(nullptr, nullptr, &time));
}

// A tree of pairs and near-pairs: Unicode names, a path beyond 260 characters, a folder with "=" in its name.
class Tree {
 public:
  Tree() {
    const std::string ten = "0123456789";
    long_ = L"deep\\" + std::wstring(120, L'x') + L"\\" + std::wstring(120, L'y') + L"\\";
    for (const auto& [name, content] :
         std::vector<std::pair<std::wstring, std::string>>{{L"a\\Ünïcode 文件.txt", ten},
                                                           {L"b\\ünïcode 文件.TXT", ten},
                                                           {long_ + L"Ünïcode 文件.txt", ten},
                                                           {L"c=d\\same.txt", "abc"},
                                                           {L"e\\same.txt", "abc"},
                                                           {L"f\\settings.ini", "x"},
                                                           {L"g\\settings.ini", "x"},
                                                           {L"h\\other.txt", "abc"},
                                                           {L"h\\alone.txt", "zz"}}) {
      root.Write(name, content);
      SetTime(root / name, time);
    }
  }
  DuplicateOptions Options() const {
    DuplicateOptions options;
    options.roots = {root.Path()};
    options.allTypes = true;
    options.ignoreSmall = false;
    options.ignoreMasks = {L"*.ini"};
    return options;
  }
  test::ScratchFolder root;
  std::wstring long_;
  FILETIME time{0xD53E8000, 0x01D7A000};
};

std::vector<std::vector<std::wstring>> Groups(const DuplicateScan& scan, const std::wstring& root) {
  std::vector<std::vector<std::wstring>> groups;
  for (const ResultLine& line : scan.lines) {
    if (line.IsHeader()) {
      groups.emplace_back();
    } else {
      groups.back().push_back(line.path.substr(root.size()));
    }
  }
  return groups;
}

TEST(DuplicateScan, GroupsByTheChosenPropertiesAndNeverListsAFileTwice) {
  Tree tree;
  const std::wstring unicode = tree.long_ + L"Ünïcode 文件.txt";
  ASSERT_GT((tree.root / unicode).size(), 260u);
  const struct {
    bool name, size, time;
    std::vector<std::vector<std::wstring>> groups;
  } cases[] = {
      // "=" in a folder name is listed like any other; the ignored masks leave no group of one behind.
      {true,
       true,
       true,
       {{L"a\\Ünïcode 文件.txt", L"b\\ünïcode 文件.TXT", unicode}, {L"c=d\\same.txt", L"e\\same.txt"}}},
      // Size alone: the three-byte files are one group, whatever their names.
      {false,
       true,
       false,
       {{L"a\\Ünïcode 文件.txt", L"b\\ünïcode 文件.TXT", unicode},
        {L"c=d\\same.txt", L"e\\same.txt", L"h\\other.txt"}}},
  };
  for (const auto& c : cases) {
    DuplicateOptions options = tree.Options();
    options.sameName = c.name;
    options.sameSize = c.size;
    options.sameTime = c.time;
    // The same folder twice and one inside the other still see each file once.
    options.roots = {tree.root.Path(), tree.root / L"a", tree.root.Path()};
    platform::Progress progress;
    const DuplicateScan scan = FindDuplicates(options, {}, progress);
    std::vector<std::vector<std::wstring>> groups = Groups(scan, tree.root.Path());
    for (auto& group : groups) std::sort(group.begin(), group.end(), formats::LessText{});
    std::sort(groups.begin(), groups.end());
    auto expected = c.groups;
    for (auto& group : expected) std::sort(group.begin(), group.end(), formats::LessText{});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(groups, expected) << c.name << c.size << c.time;
    EXPECT_EQ(scan.filesSeen, 9u);
  }
}

TEST(DuplicateScan, DifferentTimesSplitAGroupAndAllCriteriaOffMakeOne) {
  Tree tree;
  FILETIME later = tree.time;
  later.dwHighDateTime += 1;
  SetTime(tree.root / L"e\\same.txt", later);
  DuplicateOptions options = tree.Options();
  platform::Progress progress;
  DuplicateScan scan = FindDuplicates(options, {}, progress);
  EXPECT_EQ(Groups(scan, tree.root.Path()).size(), 1u);
  options.sameName = options.sameSize = options.sameTime = false;
  options.ignoreMasks.clear();
  scan = FindDuplicates(options, {}, progress);
  ASSERT_EQ(Groups(scan, tree.root.Path()).size(), 1u);
  EXPECT_EQ(scan.files, 9u);
}

TEST(DuplicateScan, ListsGroupsByTheirKeysAndFilesByTheirPathsAsText) {
  test::ScratchFolder root;
  for (const wchar_t* name : {L"a\\n.txt", L"a b\\n.txt", L"a\\b\\n.txt", L"a\\c\\n.txt"}) root.Write(name, "abc");
  for (const wchar_t* name : {L"x\\m.txt", L"y\\m.txt"}) root.Write(name, "123456789");
  for (const wchar_t* name : {L"y\\z\\m.txt", L"x\\z\\m.txt"}) root.Write(name, "1234567890");
  DuplicateOptions options;
  options.roots = {root.Path()};
  options.allTypes = true;
  options.ignoreSmall = false;
  options.sameTime = false;
  platform::Progress progress;
  const DuplicateScan scan = FindDuplicates(options, {}, progress);
  // "m.txt|10" comes before "m.txt|9", and a folder's own file after those of its subfolders whose names sort first,
  // as the lines "key=path" sort as text.
  EXPECT_EQ(Groups(scan, root.Path()),
            (std::vector<std::vector<std::wstring>>{{L"x\\z\\m.txt", L"y\\z\\m.txt"},
                                                    {L"x\\m.txt", L"y\\m.txt"},
                                                    {L"a b\\n.txt", L"a\\b\\n.txt", L"a\\c\\n.txt", L"a\\n.txt"}}));
  ASSERT_FALSE(scan.lines.empty());
  EXPECT_EQ(scan.lines[0].key, L"m.txt|10");
}

TEST(DuplicateScan, ExcludedFoldersAndLinksAreNotEntered) {
  Tree tree;
  DuplicateOptions options = tree.Options();
  options.excludedFolders = {platform::ExcludeTrailingSlash(tree.root / L"deep")};
  // The sandbox's link leads to C:\linked; the walk must not follow it, so target.txt is met only where it lies.
  tree.root.Write(L"copy\\target.txt", "keep\n");
  options.roots.push_back(L"C:\\links");
  options.roots.push_back(L"C:\\linked");
  options.sameTime = false;
  platform::Progress progress;
  const DuplicateScan scan = FindDuplicates(options, {}, progress);
  size_t targets = 0;
  for (const ResultLine& line : scan.lines) {
    EXPECT_EQ(line.path.find(L"deep"), std::wstring::npos);
    EXPECT_EQ(line.path.find(L"links"), std::wstring::npos);
    targets += formats::EndsText(line.path, L"target.txt");
  }
  EXPECT_EQ(targets, 2u);

  // A drive root that is excluded is not searched when it is chosen, and a folder named with a trailing backslash
  // is left out as well.
  options.roots = {L"C:\\"};
  options.excludedFolders = {L"C:\\"};
  EXPECT_EQ(FindDuplicates(options, {}, progress).filesSeen, 0u);
  options.roots = {tree.root.Path()};
  options.excludedFolders = {tree.root / L"deep\\"};
  for (const ResultLine& line : FindDuplicates(options, {}, progress).lines) {
    EXPECT_EQ(line.path.find(L"deep"), std::wstring::npos);
  }
}

TEST(ResultList, ChecksExcludesAndDropsDeletedFiles) {
  const auto file = [](std::wstring path, bool checked = false) {
    return ResultLine{.path = std::move(path), .checked = checked};
  };
  ResultList lines = {
      {}, file(L"C:\\a\\1"), file(L"C:\\b\\1"), {}, file(L"C:\\a\\2"), file(L"C:\\c\\2"), file(L"C:\\a\\sub\\2"),
      {}, file(L"C:\\b\\3"), file(L"C:\\a\\3")};
  CheckFiles(lines, CheckRule::kFirstOfEachGroup);
  EXPECT_EQ(CheckedCount(lines), 3u);
  EXPECT_TRUE(lines[1].checked && lines[4].checked && lines[8].checked);
  // Leaving out C:\a ends the first and the last group, but not the middle one, which keeps two files.
  DropFolder(lines, L"C:\\A\\");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].path, L"C:\\c\\2");
  EXPECT_EQ(lines[2].path, L"C:\\a\\sub\\2");
  CheckFiles(lines, CheckRule::kInvert);
  const CheckedFiles checked = Checked(lines);
  EXPECT_EQ(checked.paths, (std::vector<std::wstring>{L"C:\\a\\sub\\2", L"C:\\c\\2"}));
  EXPECT_EQ(DoubleNulled(checked.paths), std::wstring(L"C:\\a\\sub\\2\0C:\\c\\2\0\0", 19));
  // An aborted delete drops only the files that are gone.
  DropDeleted(lines, checked.lines, false, [](const std::wstring& path) { return path == L"C:\\c\\2"; });
  ASSERT_EQ(lines.size(), 2u);
  DropDeleted(lines, {1}, true, {});
  EXPECT_TRUE(lines.empty());
}

TEST(Settings, WritesDefaultsAndKeepsWhatTheUserChose) {
  test::ScratchRegistry registry;
  Settings settings = LoadSettings();
  EXPECT_TRUE(settings.drives && settings.sameName && settings.ignoreSmall && !settings.allTypes);
  EXPECT_EQ(settings.fileMasks.size(), 22u);
  settings.fileMasks = {{L"*.mp4", true}, {L"*.mov", false}};
  settings.scanFolders = {L"C:\\Photos"};
  settings.ignoreSizeMb = 5;
  ASSERT_TRUE(SaveSettings(settings));
  Settings read = LoadSettings();
  std::sort(read.fileMasks.begin(), read.fileMasks.end());
  std::sort(settings.fileMasks.begin(), settings.fileMasks.end());
  EXPECT_EQ(read.fileMasks, settings.fileMasks);
  EXPECT_EQ(read.scanFolders, settings.scanFolders);
  EXPECT_EQ(read.ignoreSizeMb, 5u);
  EXPECT_EQ(UsableLines({L"  ; comment", L"/ note", L" *.ini / why ", L"", L"c:\\x"}),
            (formats::Strings{L"*.ini", L"c:\\x"}));
}

class GeminorWindows : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(foundation::InitGlobals()); }
  test::ScratchRegistry registry;
};

TEST_F(GeminorWindows, SearchesThroughTheWizardAndMovesOnlyTheTickedFilesToTheRecycleBin) {
  Tree tree;
  TfrmMain window;
  window.autoScan = false;
  window.ShowModeless();
  TfrmWizard wizard(&window, window.Lines());
  wizard.SetDrives({{.root = L"C:\\", .label = L"System", .total = 512ull << 30, .free = 120ull << 30},
                    {.root = L"D:\\", .label = L"Daten", .total = 2000ull << 30, .free = 1500ull << 30}});
  wizard.ShowModeless();
  test::Pump();
  EXPECT_THAT(test::ClippedTexts(wizard.Handle()), testing::IsEmpty());
  test::Screenshot(wizard.Handle(), L"geminor-wizard-where");
  wizard.rbDrives.SetChecked(false);
  wizard.rbFolders.SetChecked(true);
  wizard.lvFolders.Add(tree.root.Path());
  test::Click(wizard.rbFolders.Handle());
  test::Click(wizard.btnNext.Handle());
  ASSERT_EQ(wizard.CurrentPage(), TfrmWizard::kCriteria);
  wizard.rbAllTypes.SetChecked(true);
  wizard.rbListedTypes.SetChecked(false);
  wizard.cbIgnoreSmall.SetChecked(false);
  test::Screenshot(wizard.Handle(), L"geminor-wizard-criteria");
  {
    TfrmTextPrompt prompt(wizard, ui::PlainText(foundation::Text(text::AddMaskCaption)),
                          ui::PlainText(foundation::Text(text::AddMaskPrompt)));
    prompt.ShowModeless();
    test::Pump();
    EXPECT_THAT(test::ClippedTexts(prompt.Handle()), testing::IsEmpty());
    test::Screenshot(prompt.Handle(), L"geminor-add-mask");
  }
  test::Click(wizard.btnNext.Handle());
  wizard.lvExclude.Add(platform::ExcludeTrailingSlash(tree.root / L"deep"));
  test::Screenshot(wizard.Handle(), L"geminor-wizard-exclude");
  test::Click(wizard.btnNext.Handle());
  ASSERT_TRUE(test::PumpUntil([&] { return wizard.LastScan() != nullptr; }));
  test::Pump();
  test::Screenshot(wizard.Handle(), L"geminor-wizard-done");
  // The rule lists leave the .ini pair out; the excluded folder takes the long path's file away.
  EXPECT_EQ(window.Lines().size(), 6u);
  test::Click(wizard.btnNext.Handle());
  EXPECT_FALSE(wizard.Visible());

  window.Rebuild();
  window.CheckBy(static_cast<int>(CheckRule::kFirstOfEachGroup));
  test::Pump();
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  test::Screenshot(window.Handle(), L"geminor-results");
  const CheckedFiles ticked = Checked(window.Lines());
  ASSERT_EQ(ticked.paths.size(), 2u);
  {
    test::ShellConfirmation confirm(IDYES);
    window.DeleteChecked();
    EXPECT_GE(confirm.answered, 1);
  }
  for (const std::wstring& path : ticked.paths) EXPECT_FALSE(platform::FileExists(path)) << path;
  // Each group kept its other file, which was not ticked and stays on the disk.
  EXPECT_EQ(FileCount(window.Lines()), 2u);
  for (const ResultLine& line : window.Lines()) {
    if (!line.IsHeader()) {
      EXPECT_TRUE(platform::FileExists(line.path));
    }
  }
  EXPECT_TRUE(platform::FileExists(L"C:\\linked\\target.txt"));
}

TEST_F(GeminorWindows, AWizardClosedByItsTitleBarAfterASearchLeavesNoResults) {
  Tree tree;
  TfrmMain window;
  window.autoScan = false;
  // Open With is an action of its own, not a second Open.
  EXPECT_NE(ui::WithoutAccessMarks(window.actOpenWith.Caption()), ui::WithoutAccessMarks(window.actOpen.Caption()));
  // The main window stays hidden, so that the wizard is the one window with the program's caption.
  bool searched = false;
  test::WhenShown(ui::PlainText(foundation::Text(text::Geminor)), [&](HWND shown) {
    auto& wizard = dynamic_cast<TfrmWizard&>(*ui::Window::FromHandle(shown));
    wizard.rbDrives.SetChecked(false);
    wizard.rbFolders.SetChecked(true);
    wizard.lvFolders.Add(tree.root.Path());
    test::Click(wizard.rbFolders.Handle());
    test::Click(wizard.btnNext.Handle());
    wizard.rbAllTypes.SetChecked(true);
    wizard.rbListedTypes.SetChecked(false);
    wizard.cbIgnoreSmall.SetChecked(false);
    test::Click(wizard.btnNext.Handle());
    test::Click(wizard.btnNext.Handle());
    ASSERT_TRUE(test::PumpUntil([&] { return wizard.LastScan() != nullptr; }));
    searched = !window.Lines().empty();
    ::PostMessageW(shown, WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  window.Scan();
  EXPECT_TRUE(searched);
  EXPECT_TRUE(window.Lines().empty());
}

// Through the wizard and the results window, on a tree with Unicode names, a path beyond 260 characters, a pair of
// sparse files over 4 GiB and the sandbox's link that leads outside: the right groups and totals, only the ticked
// files go, and what the link leads to stays.
TEST_F(GeminorWindows, FindsTheSeededPairsAndRemovesOnlyTheTickedOnes) {
  Tree tree;
  for (const wchar_t* name : {L"big\\disk.img", L"big2\\DISK.IMG"}) {
    ASSERT_TRUE(test::MakeSparse(tree.root / name, kSparse));
    SetTime(tree.root / name, tree.time);
  }
  // The same file as the one the link leads to; the link is not entered, so it has no match.
  tree.root.Write(L"copy\\target.txt", "keep\n");
  TfrmMain window;
  window.autoScan = false;
  window.ShowModeless();
  TfrmWizard wizard(&window, window.Lines());
  wizard.ShowModeless();
  test::Pump();
  test::Click(wizard.rbFolders.Handle());
  wizard.lvFolders.Add(tree.root.Path());
  wizard.lvFolders.Add(L"C:\\links");
  test::Click(wizard.btnNext.Handle());
  ASSERT_EQ(wizard.CurrentPage(), TfrmWizard::kCriteria);
  test::Click(wizard.rbAllTypes.Handle());
  test::Click(wizard.cbIgnoreSmall.Handle());
  ASSERT_FALSE(wizard.cbIgnoreSmall.Checked());
  test::Click(wizard.btnNext.Handle());
  ASSERT_EQ(wizard.CurrentPage(), TfrmWizard::kExclude);
  test::Click(wizard.btnNext.Handle());
  ASSERT_TRUE(test::PumpUntil([&] { return wizard.LastScan() != nullptr; }, std::chrono::seconds(60)));
  // Twelve files: the nine of the tree, the two big ones and the copy; the .ini pair is one that the rule list
  // leaves out, and the copy, other.txt and alone.txt have no match.
  EXPECT_NE(test::TextOf(wizard.lblProgress.Handle()).find(L"12 files looked at; 7 of them"), std::wstring::npos)
      << formats::ToUtf8(test::TextOf(wizard.lblProgress.Handle()));
  test::Click(wizard.btnNext.Handle());
  ASSERT_FALSE(wizard.Visible());

  window.Rebuild();
  test::Pump();
  const std::wstring longPath = tree.root / (tree.long_ + L"Ünïcode 文件.txt");
  std::vector<std::vector<std::wstring>> groups;
  ui::RowId longRow = ui::kNoRow;
  for (size_t row = 0; row < window.Lines().size(); ++row) {
    const ResultLine& line = window.Lines()[row];
    if (line.IsHeader()) {
      groups.emplace_back();
      continue;
    }
    groups.back().push_back(line.path.substr(tree.root.Path().size()));
    EXPECT_EQ(line.path.find(L"links"), std::wstring::npos);
    if (line.path == longPath) longRow = static_cast<ui::RowId>(row);
    if (formats::EndsText(line.path, L".img")) {
      EXPECT_EQ(line.size, kSparse);
      EXPECT_EQ(window.model.Text(static_cast<ui::RowId>(row), ResultsModel::kSize),
                foundation::FormatSize(static_cast<int64_t>(kSparse)));
    }
  }
  EXPECT_EQ(groups, (std::vector<std::vector<std::wstring>>{
                        {L"big2\\DISK.IMG", L"big\\disk.img"},
                        {L"c=d\\same.txt", L"e\\same.txt"},
                        {L"a\\Ünïcode 文件.txt", L"b\\ünïcode 文件.TXT", tree.long_ + L"Ünïcode 文件.txt"}}));
  ASSERT_NE(longRow, ui::kNoRow);
  EXPECT_EQ(window.status.PartText(0), L"0 of 7 files checked");

  // The first of each group by the button, and the long path by the keyboard.
  test::Click(window.btnCheck.Handle());
  window.vtreeDuplicates.Select(longRow);
  ::SendMessageW(window.vtreeDuplicates.Handle(), WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(window.status.PartText(0), L"4 of 7 files checked");
  test::Pump();
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  test::Screenshot(window.Handle(), L"geminor-results-seeded");
  const CheckedFiles ticked = Checked(window.Lines());
  ASSERT_EQ(ticked.paths.size(), 4u);
  std::vector<std::wstring> kept;
  for (const ResultLine& line : window.Lines()) {
    if (!line.IsHeader() && !line.checked) kept.push_back(line.path);
  }
  {
    test::ShellConfirmation confirm(IDYES);
    // Every ticked file goes, the long path and the big one too, so nothing is left to report.
    test::MessageBoxes none;
    test::Click(window.btnDelete.Handle());
    ASSERT_TRUE(test::PumpUntil([&] { return CheckedCount(window.Lines()) == 0; }, std::chrono::seconds(60)));
    EXPECT_GE(confirm.answered, 1);
  }
  for (const std::wstring& path : ticked.paths) EXPECT_FALSE(platform::FileExists(path)) << formats::ToUtf8(path);
  for (const std::wstring& path : kept) EXPECT_TRUE(platform::FileExists(path)) << formats::ToUtf8(path);
  // The groups stay, each with the files that were not ticked.
  std::vector<std::wstring> listed;
  for (const ResultLine& line : window.Lines()) {
    if (!line.IsHeader()) listed.push_back(line.path);
  }
  EXPECT_EQ(listed, kept);
  EXPECT_EQ(window.Lines().size(), 6u);
  EXPECT_EQ(window.status.PartText(0), L"0 of 3 files checked");
  EXPECT_TRUE(platform::FileExists(L"C:\\linked\\target.txt"));
  EXPECT_TRUE(platform::FileExists(tree.root / L"copy\\target.txt"));
}

TEST_F(GeminorWindows, CancellingTheShellsConfirmationKeepsEveryLine) {
  Tree tree;
  TfrmMain window;
  window.autoScan = false;
  platform::Progress progress;
  window.Lines() = FindDuplicates(tree.Options(), {}, progress).lines;
  window.Rebuild();
  CheckFiles(window.Lines(), CheckRule::kAll);
  const size_t before = window.Lines().size();
  {
    test::ShellConfirmation confirm(IDNO);
    window.DeleteChecked();
  }
  EXPECT_EQ(window.Lines().size(), before);
  for (const ResultLine& line : window.Lines()) {
    if (!line.IsHeader()) {
      EXPECT_TRUE(platform::FileExists(line.path));
    }
  }
}

}  // namespace
}  // namespace geminor
