// Hollin: which folders count as empty, the deletion with its backup, and the restore of that backup.
#include "dialogs/tool_restore/tool_restore.h"
#include "engines/backup/restorer.h"
#include "foundation/language.h"
#include "hollin/empty_folders.h"
#include "hollin/hollin_window.h"
#include "platform/files.h"
#include "support/support.h"

namespace hollin {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

formats::Strings Find(const formats::Strings& roots, const formats::Strings& masks = {}) {
  formats::Strings found;
  platform::Progress progress;
  EXPECT_TRUE(FindEmptyFolders(roots, masks, {}, progress, [&](std::wstring path) { found.push_back(path); }));
  return found;
}

TEST(HollinSearch, ReportsFoldersThatHoldNoFileChildrenFirst) {
  test::ScratchFolder folder;
  const std::wstring root = folder / L"tree";
  for (const wchar_t* path : {L"tree\\Ünï;cödé\\leer\\", L"tree\\full\\", L"tree\\hidden\\", L"tree\\ignored\\x\\"}) {
    ASSERT_TRUE(platform::CreateFolders(folder / path));
  }
  folder.Write(L"tree\\full\\file.txt", "x");
  ::SetFileAttributesW((folder / L"tree\\hidden").c_str(), FILE_ATTRIBUTE_HIDDEN);
  std::wstring deep = root;
  while (deep.size() < 300) deep += L"\\a long empty folder";
  ASSERT_TRUE(platform::CreateFolders(deep));
  const formats::Strings found = Find({root}, {formats::Lower(folder / L"tree\\ignored")});
  EXPECT_THAT(found, testing::Contains(folder / L"tree\\Ünï;cödé\\leer"));
  EXPECT_THAT(found, testing::Contains(folder / L"tree\\Ünï;cödé"));
  EXPECT_THAT(found, testing::Contains(deep));
  for (const std::wstring& path : found) {
    EXPECT_EQ(path.find(L"full"), std::wstring::npos);
    EXPECT_EQ(path.find(L"hidden"), std::wstring::npos);
    EXPECT_EQ(path.find(L"ignored"), std::wstring::npos);
  }
  // The tree holds a file, a hidden folder and an ignored one, so it is not empty itself.
  EXPECT_EQ(std::ranges::count(found, root), 0);
  const auto child = std::ranges::find(found, folder / L"tree\\Ünï;cödé\\leer");
  const auto parent = std::ranges::find(found, folder / L"tree\\Ünï;cödé");
  EXPECT_LT(child, parent);
}

TEST(HollinSearch, AFolderWithALinkIsNotEmptyAndTheTargetIsNotLookedAt) {
  EXPECT_TRUE(Find({L"C:\\links"}).empty());
  EXPECT_TRUE(platform::FileExists(L"C:\\linked\\target.txt"));
}

TEST(HollinDelete, ListsEveryFolderThatWentAndChecksEmptinessAgain) {
  test::ScratchFolder folder;
  const engines::Catalogue catalogue(folder / L"Backups\\");
  for (const wchar_t* path : {L"a\\b\\", L"c\\", L"d\\"}) ASSERT_TRUE(platform::CreateFolders(folder / path));
  std::vector<EmptyFolder> records;
  for (const wchar_t* path : {L"a", L"a\\b", L"c", L"d"}) records.push_back({.path = folder / path});
  records[1].checked = false;  // under a ticked parent: it goes with it
  records[3].checked = false;
  // Something arrived in "c" after the search.
  folder.Write(L"c\\new.txt", "x");
  const FolderDeleteReport report = DeleteCheckedFolders(records, true, catalogue, [](const std::wstring& paths) {
    for (const wchar_t* path = paths.c_str(); *path; path += wcslen(path) + 1) {
      EXPECT_TRUE(platform::RemoveFolder(std::wstring(path) + L"\\b"));
      EXPECT_TRUE(platform::RemoveFolder(path));
    }
    return Status();
  });
  EXPECT_EQ(report.removed, 2u);
  EXPECT_THAT(report.notEmpty, ElementsAre(folder / L"c"));
  EXPECT_TRUE(platform::FolderExists(folder / L"c"));
  const auto sections = engines::EntriesOfType(catalogue, L"16001");
  ASSERT_EQ(sections->size(), 1u);
  const auto items = dialogs::ReadBackupItems(catalogue, dialogs::RestoreKind::EmptyFolders(), sections->front());
  std::vector<std::wstring> listed;
  for (const auto& item : *items) listed.push_back(item.longName);
  EXPECT_THAT(listed, UnorderedElementsAre(folder / L"a", folder / L"a\\b"));
  // The restore centre's call makes them again.
  EXPECT_TRUE(engines::RestoreEntry(catalogue, sections->front()).Complete());
  EXPECT_TRUE(platform::FolderExists(folder / L"a\\b"));
}

TEST(HollinDelete, ACancelledDeletionLeavesNoBackup) {
  test::ScratchFolder folder;
  const engines::Catalogue catalogue(folder / L"Backups\\");
  ASSERT_TRUE(platform::CreateFolders(folder / L"a"));
  std::vector<EmptyFolder> records = {{.path = folder / L"a"}};
  const auto report =
      DeleteCheckedFolders(records, true, catalogue, [](const std::wstring&) { return error::Cancelled; });
  EXPECT_TRUE(report.cancelled);
  EXPECT_FALSE(records[0].removed);
  EXPECT_TRUE(engines::EntriesOfType(catalogue, L"16001")->empty());
}

TEST(HollinWindow, ShowsTheFoldersAsATree) {
  ASSERT_TRUE(foundation::LoadLanguage(platform::ProgramFolder()));
  test::ScratchRegistry registry;
  test::ScratchFolder folder;
  Tfrmmain window({}, false);
  for (const wchar_t* path : {L"Projekt\\alt", L"Projekt", L"Fotos\\2019\\leer", L"Fotos\\2019", L"Fotos"}) {
    window.Records().push_back({.path = folder / path});
  }
  window.Rebuild();
  window.ShowModeless();
  test::Pump();
  EXPECT_EQ(window.ShownCount(), 5u);
  test::Screenshot(window.Handle(), L"hollin_main");
}

}  // namespace
}  // namespace hollin
