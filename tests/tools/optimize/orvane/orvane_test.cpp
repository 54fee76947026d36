#include <atomic>
#include <thread>

#include "foundation/globals.h"
#include "orvane/disk_model.h"
#include "orvane/main_window.h"
#include "orvane/select_dialog.h"
#include "platform/files.h"
#include "support/support.h"
#include "ui/message_box.h"
// After the headers that bring <windows.h>.
#include <winioctl.h>

namespace orvane {
namespace {

constexpr uint64_t kSparse = 5ull << 30;

// Unicode names, a path beyond 260 characters, a folder whose name holds ";" and a sparse file over 4 GiB.
class Tree {
 public:
  Tree() {
    deep = L"deep\\" + std::wstring(130, L'x') + L"\\" + std::wstring(130, L'y') + L"\\";
    root.Write(L"Фото\\été.jpg", std::string(3000, 'j'));
    root.Write(L"Фото\\ÉTÉ2.JPG", std::string(1000, 'j'));
    root.Write(deep + L"长文件.txt", std::string(500, 't'));
    root.Write(L"a;b\\note.txt", std::string(20, 'n'));
    root.Write(L"only subfolders\\inner\\x.bin", "12345");
    sparse = test::MakeSparse(root / L"big\\disk.img", kSparse);
  }
  uint64_t Total() const { return 3000 + 1000 + 500 + 20 + 5 + (sparse ? kSparse : 0); }
  test::ScratchFolder root;
  std::wstring deep;
  bool sparse = false;
};

const FolderRecord* Find(const DiskModel& model, std::wstring_view path) {
  for (const FolderRecord& record : model.folders) {
    if (!record.pseudo && formats::SameText(record.path, platform::ExcludeTrailingSlash(path))) return &record;
  }
  return nullptr;
}

DiskModel Scan(std::vector<std::wstring> roots) {
  DiskModel model;
  platform::Progress progress;
  ScanDisk(model, {.roots = std::move(roots), .pseudoName = L"[files]", .topName = L"top"}, {}, progress);
  ComputeExtensions(model);
  return model;
}

TEST(DiskScan, TotalsEveryFolderInSixtyFourBitsAndKeepsOutOfLinks) {
  Tree tree;
  const DiskModel model = Scan({platform::ExcludeTrailingSlash(tree.root.Path())});
  ASSERT_FALSE(model.folders.empty());
  EXPECT_EQ(model.folders[0].size, tree.Total());
  EXPECT_EQ(model.folders[0].files, 6 - !tree.sparse);
  EXPECT_EQ(model.folders[0].name, platform::ExcludeTrailingSlash(tree.root.Path()));
  const FolderRecord* photos = Find(model, tree.root / L"Фото");
  ASSERT_NE(photos, nullptr);
  EXPECT_EQ(photos->name, L"Фото");
  EXPECT_EQ(photos->size, 4000u);
  // A folder with only subfolders still has its pseudo record, which has no files.
  const FolderRecord* only = Find(model, tree.root / L"only subfolders");
  ASSERT_NE(only, nullptr);
  EXPECT_EQ(model.folders[only->children[0]].files, 0);
  EXPECT_EQ(only->folders, 1);
  ASSERT_NE(Find(model, tree.root / tree.deep), nullptr);
  // The extensions gather their files whatever the case, and a second run gives the same.
  DiskModel again = model;
  ComputeExtensions(again);
  for (const DiskModel* m : {&model, static_cast<const DiskModel*>(&again)}) {
    const auto jpg = std::find_if(m->extensions.begin(), m->extensions.end(),
                                  [](const ExtensionRecord& e) { return formats::SameText(e.extension, L".jpg"); });
    ASSERT_NE(jpg, m->extensions.end());
    EXPECT_EQ(jpg->count, 2);
    EXPECT_EQ(jpg->size, 4000u);
  }
  // Where no file over 4 GiB can be made, the test below covers such sizes with records of its own.
  if (tree.sparse) {
    EXPECT_EQ(model.files.back().size, kSparse);
  }
}

TEST(DiskScan, SizesOverFourGibibytesAddUpWithoutLoss) {
  // Stands in for the sparse file where the file system cannot make one: the same records the walk would add.
  DiskModel model;
  const int32_t root = model.AddFolder(-1, L"C:", L"C:", FILE_ATTRIBUTE_DIRECTORY);
  const int32_t pseudo = model.AddFolder(root, L"[files]", {}, FILE_ATTRIBUTE_DIRECTORY);
  model.folders[pseudo].pseudo = true;
  const int32_t sub = model.AddFolder(root, L"vm", L"C:\\vm", FILE_ATTRIBUTE_DIRECTORY);
  const int32_t subFiles = model.AddFolder(sub, L"[files]", {}, FILE_ATTRIBUTE_DIRECTORY);
  model.folders[subFiles].pseudo = true;
  model.AddFile(subFiles, L"disk.img", kSparse, 0, 0);
  model.AddFile(subFiles, L"disk2.IMG", kSparse, 0, 0);
  model.AddFile(pseudo, L"a.txt", 7, 0, 0);
  model.AddUp();
  EXPECT_EQ(model.folders[root].size, 2 * kSparse + 7);
  ComputeExtensions(model);
  ASSERT_EQ(model.extensions.size(), 2u);
  EXPECT_EQ(model.extensions[1].size, 2 * kSparse);
  RemoveFile(model, 2);
  EXPECT_EQ(model.folders[root].size, kSparse + 7);
  EXPECT_EQ(model.folders[sub].files, 1);
}

TEST(DiskScan, ALinkIsAFolderOfNothingAndSeveralRootsShareATopRecord) {
  const DiskModel model = Scan({L"C:\\links", L"C:\\linked"});
  ASSERT_GE(model.folders.size(), 5u);
  EXPECT_TRUE(model.folders[0].top);
  EXPECT_EQ(model.folders[0].name, L"top");
  const FolderRecord* link = Find(model, L"C:\\links\\outside");
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(link->IsLink());
  EXPECT_EQ(link->size, 0u);
  // The target's file counts once, where it lies.
  EXPECT_EQ(model.folders[0].files, 1);
  EXPECT_EQ(model.folders[0].size, 5u);
}

TEST(DiskScan, SplitsRootsButKeepsAFolderNameWithASemicolon) {
  const struct {
    std::wstring list;
    std::vector<std::wstring> roots;
    bool drive;
  } cases[] = {
      {L"C:\\", {L"C:\\"}, true},
      {L";C:\\;D:\\", {L"C:\\", L"D:\\"}, false},
      {L"C:\\a;b\\c;D:\\x", {L"C:\\a;b\\c", L"D:\\x"}, false},
      {L"\\\\server\\share;c:\\x;y", {L"\\\\server\\share", L"c:\\x;y"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitRoots(c.list), c.roots) << c.list;
    EXPECT_EQ(IsDriveArgument(c.list), c.drive) << c.list;
  }
}

TEST(DiskScan, ProtectsTheFoldersThatOthersNeed) {
  for (const wchar_t* path : {L"d:\\recycler\\x", L"c:\\program files\\common files\\y", L"c:\\windows\\security",
                              L"c:\\users\\me\\sendto"}) {
    EXPECT_TRUE(IsProtected(path)) << path;
  }
  for (const wchar_t* path : {L"c:\\program files\\app", L"c:\\recycle", L"c:\\data\\temp"}) {
    EXPECT_FALSE(IsProtected(path)) << path;
  }
}

class OrvaneWindow : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(foundation::InitGlobals()); }
  test::ScratchRegistry registry;
};

TEST_F(OrvaneWindow, DeletesOnlyTheSelectedItemsAndTheyStayGoneAfterRefresh) {
  Tree tree;
  tree.root.Write(L"links\\keep.txt", "k");
  TfrmMain window;
  window.ShowModeless();
  window.StartScan({platform::ExcludeTrailingSlash(tree.root.Path()), L"C:\\links"}, false);
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Scanning() && window.vtreeFolders.ShownCount() > 0; }));
  test::Pump();
  const uint64_t before = window.model.folders[0].size;
  EXPECT_EQ(before, tree.Total() + 1);
  // The largest files: the biggest first when sorted so.
  window.vtreeLargest.Sort(1, false);
  ASSERT_GE(window.vtreeLargest.ShownCount(), 5u);
  // Open the tree to the photos, for the screenshot.
  window.vtreeFolders.Expand(window.vtreeFolders.ShownRow(1));
  test::Pump();
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  test::Screenshot(window.Handle(), L"orvane-main");

  // Delete the 3000-byte photo from the large-files view.
  window.vtreeLargest.Focus();
  ui::RowId photo = ui::kNoRow;
  for (size_t i = 0; i < window.vtreeLargest.ShownCount(); ++i) {
    const ui::RowId row = window.vtreeLargest.ShownRow(i);
    if (window.model.files[window.largestFiles.FileAt(row)].size == 3000) photo = row;
  }
  ASSERT_NE(photo, ui::kNoRow);
  window.vtreeLargest.Select(photo);
  const std::wstring photoPath = window.SelectedPath();
  ASSERT_TRUE(window.actDelete.Enabled());
  {
    test::ShellConfirmation confirm(IDYES);
    window.DeleteSelected();
  }
  EXPECT_FALSE(platform::FileExists(photoPath));
  EXPECT_TRUE(platform::FileExists(tree.root / L"Фото\\ÉTÉ2.JPG"));
  EXPECT_EQ(window.model.folders[0].size, before - 3000);
  window.Refresh();
  test::Pump();
  EXPECT_EQ(window.model.folders[0].size, before - 3000);
  for (size_t i = 0; i < window.vtreeLargest.ShownCount(); ++i) {
    EXPECT_NE(window.model.files[window.largestFiles.FileAt(window.vtreeLargest.ShownRow(i))].size, 3000u);
  }
  for (const ExtensionRecord& extension : window.model.extensions) {
    if (formats::SameText(extension.extension, L".jpg")) {
      EXPECT_EQ(extension.size, 1000u);
    }
  }

  // The link goes itself, after the user agreed; what it leads to stays.
  window.vtreeFolders.Focus();
  ui::RowId link = ui::kNoRow;
  for (int round = 0; round < 3 && link == ui::kNoRow; ++round) {
    for (size_t i = 0; i < window.vtreeFolders.ShownCount(); ++i) {
      const ui::RowId row = window.vtreeFolders.ShownRow(i);
      const std::wstring path = window.folderTree.PathOf(row);
      if (formats::SameText(path, L"C:\\links\\outside")) link = row;
      if (formats::SameText(path, L"C:\\links")) window.vtreeFolders.Expand(row);
    }
  }
  ASSERT_NE(link, ui::kNoRow);
  window.vtreeFolders.Select(link);
  std::vector<std::wstring> said;
  ui::SetMessageBoxAnswerer([&](std::wstring_view text, std::wstring_view, UINT) {
    said.emplace_back(text);
    return IDOK;
  });
  window.DeleteSelected();
  ui::SetMessageBoxAnswerer({});
  EXPECT_TRUE(platform::FileExists(L"C:\\linked\\target.txt"));
  EXPECT_TRUE(platform::FileExists(tree.root / L"links\\keep.txt"));
  // Wine cannot remove a link that the host made; then the user is told, and the link stays listed.
  const bool removed = !platform::Attributes(L"C:\\links\\outside");
  ASSERT_EQ(said.size(), removed ? 1u : 2u);
  EXPECT_EQ(window.vtreeFolders.IndexOf(link) >= 0, !removed);
  window.Refresh();
  test::Pump();
  EXPECT_EQ(window.model.folders[0].size, before - 3000);
}

// The shown row of the folder tree with this path, opening the rows above it; kNoRow when there is none.
ui::RowId RowOfPath(TfrmMain& window, const std::wstring& path) {
  for (int round = 0; round < 4; ++round) {
    for (size_t i = 0; i < window.vtreeFolders.ShownCount(); ++i) {
      const ui::RowId row = window.vtreeFolders.ShownRow(i);
      const std::wstring shown = window.folderTree.PathOf(row);
      if (formats::SameText(shown, path)) return row;
      if (formats::StartsText(path, shown + L"\\") && !window.vtreeFolders.IsExpanded(row))
        window.vtreeFolders.Expand(row);
    }
  }
  return ui::kNoRow;
}

bool Lists(TfrmMain& window, ui::TreeGrid& grid, FileList& files, std::wstring_view name) {
  for (size_t i = 0; i < grid.ShownCount(); ++i) {
    if (formats::SameText(window.model.FileName(window.model.files[files.FileAt(grid.ShownRow(i))]), name)) {
      return true;
    }
  }
  return false;
}

TEST_F(OrvaneWindow, WhatIsDeletedLeavesEveryViewAndTotalAndStaysGone) {
  Tree tree;
  const std::wstring root = platform::ExcludeTrailingSlash(tree.root.Path());
  TfrmMain window;
  window.ShowModeless();
  window.StartScan({root}, false);
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Scanning() && window.vtreeFolders.ShownCount() > 0; }));
  const uint64_t total = tree.Total();
  ASSERT_EQ(window.model.folders[0].size, total);
  const auto showExtension = [&](std::wstring_view extension) {
    const ui::RowId row = window.extensionList.RowOf(extension);
    if (row != ui::kNoRow) window.vtreeExtensions.Select(row);
    test::Pump();
    return row != ui::kNoRow;
  };
  ASSERT_TRUE(showExtension(L".jpg"));
  ASSERT_EQ(window.vtreeExtensionFiles.ShownCount(), 2u);
  const ui::RowId noteFolder = RowOfPath(window, tree.root / L"a;b");
  ASSERT_NE(noteFolder, ui::kNoRow);
  window.vtreeFolders.Expand(noteFolder);
  ASSERT_NE(RowOfPath(window, tree.root / L"a;b\\note.txt"), ui::kNoRow);

  // A folder with Unicode names goes from the folder tree, with both its photos.
  const ui::RowId photos = RowOfPath(window, tree.root / L"Фото");
  ASSERT_NE(photos, ui::kNoRow);
  window.vtreeFolders.Focus();
  window.vtreeFolders.Select(photos);
  ASSERT_TRUE(window.actDelete.Enabled());
  {
    test::ShellConfirmation confirm(IDYES);
    window.actDelete.Execute();
  }
  ASSERT_FALSE(platform::FolderExists(tree.root / L"Фото"));
  // A file that went through one of the file lists leaves the folder tree as well.
  ASSERT_TRUE(showExtension(L".txt"));
  ui::RowId note = ui::kNoRow;
  for (size_t i = 0; i < window.vtreeExtensionFiles.ShownCount(); ++i) {
    const ui::RowId row = window.vtreeExtensionFiles.ShownRow(i);
    if (window.model.FileName(window.model.files[window.extensionFiles.FileAt(row)]) == L"note.txt") note = row;
  }
  ASSERT_NE(note, ui::kNoRow);
  window.vtreeExtensionFiles.Focus();
  window.vtreeExtensionFiles.Select(note);
  ASSERT_EQ(window.SelectedPath(), tree.root / L"a;b\\note.txt");
  {
    test::ShellConfirmation confirm(IDYES);
    window.actDelete.Execute();
  }
  ASSERT_FALSE(platform::FileExists(tree.root / L"a;b\\note.txt"));

  for (const bool refreshed : {false, true}) {
    if (refreshed) {
      window.actRefresh.Execute();
      test::Pump();
    }
    SCOPED_TRACE(refreshed ? "after Refresh" : "at once");
    EXPECT_EQ(window.model.folders[0].size, total - 4020);
    EXPECT_EQ(window.model.folders[0].files, (tree.sparse ? 6 : 5) - 3);
    EXPECT_EQ(window.status.PartText(1), std::to_wstring((tree.sparse ? 6 : 5) - 3) + L" files in 7 folders");
    EXPECT_EQ(RowOfPath(window, tree.root / L"Фото"), ui::kNoRow);
    EXPECT_EQ(RowOfPath(window, tree.root / L"a;b\\note.txt"), ui::kNoRow);
    EXPECT_EQ(window.extensionList.RowOf(L".jpg"), ui::kNoRow);
    for (const wchar_t* name : {L"été.jpg", L"ÉTÉ2.JPG", L"note.txt"}) {
      EXPECT_FALSE(Lists(window, window.vtreeLargest, window.largestFiles, name)) << formats::ToUtf8(name);
      EXPECT_FALSE(Lists(window, window.vtreeExtensionFiles, window.extensionFiles, name)) << formats::ToUtf8(name);
    }
    const ExtensionRecord* text = window.extensionList.At(window.extensionList.RowOf(L".txt"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->count, 1);
    EXPECT_EQ(text->size, 500u);
    EXPECT_TRUE(Lists(window, window.vtreeLargest, window.largestFiles, L"长文件.txt"));
  }
  ASSERT_TRUE(showExtension(L".txt"));
  EXPECT_EQ(window.vtreeExtensionFiles.ShownCount(), 1u);
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  test::Screenshot(window.Handle(), L"orvane-after-delete");
}

TEST_F(OrvaneWindow, SelectionDialogOffersTheDrivesAndOneFolder) {
  TfrmSelectFolder select(nullptr);
  select.SetDrives({{.root = L"C:\\", .label = L"System", .total = 512ull << 30, .free = 120ull << 30},
                    {.root = L"D:\\", .label = L"Daten", .total = 2000ull << 30, .free = 1500ull << 30}});
  select.ShowModeless();
  test::Pump();
  EXPECT_THAT(test::ClippedTexts(select.Handle()), testing::IsEmpty());
  test::Screenshot(select.Handle(), L"orvane-select");
  // "C" is the drive chosen by default.
  EXPECT_TRUE(select.ctDrives.Checked(0));
  EXPECT_FALSE(select.ctDrives.Checked(1));
  test::ScratchFolder folder;
  select.rbIndividual.SetChecked(false);
  select.rbFolder.SetChecked(true);
  select.edFolder.SetText(folder.Path() + L"missing");
  select.UpdateActions();
  EXPECT_FALSE(select.actOk.Enabled());
  select.edFolder.SetText(L"  " + folder.Path() + L"  ");
  select.UpdateActions();
  ASSERT_TRUE(select.actOk.Enabled());
  select.actOk.Execute();
  EXPECT_FALSE(select.drives);
  EXPECT_EQ(select.roots, std::vector<std::wstring>{folder.Path()});
  EXPECT_EQ(LoadScanChoice().selection, Selection::kFolder);
}

}  // namespace
}  // namespace orvane
