// Pathwell: deleting findings after saving them, and the restore of that backup.
#include "engines/backup/restorer.h"
#include "foundation/language.h"
#include "pathwell/pathwell_window.h"
#include "pathwell/shortcut_fixing.h"
#include "platform/files.h"
#include "support/support.h"

namespace pathwell {
namespace {

TEST(PathwellDelete, SavesEachTickedRowUnderItsNumberAndRestoresThem) {
  test::ScratchFolder folder;
  const engines::Catalogue catalogue(folder / L"Backups\\");
  folder.Write(L"menu\\Ünïcödé.lnk", "shortcut bytes");
  folder.Write(L"menu\\kept.lnk", "kept");
  folder.Write(L"menu\\other.lnk", "other");
  ASSERT_TRUE(platform::CreateFolders(folder / L"menu\\Leer"));
  const std::wstring menu = folder / L"menu";
  std::vector<Finding> findings = {
      {.name = L"kept.lnk", .target = L"C:\\gone.exe", .location = menu, .checked = false},
      {.name = L"Ünïcödé.lnk", .target = L"C:\\gone.exe", .location = menu},
      {.name = L"Leer", .location = menu},
      {.name = L"other.lnk", .target = L"C:\\gone.exe", .location = menu, .checked = false},
  };
  const DeleteReport report = DeleteFindings(findings, true, catalogue, [](const std::wstring& path) {
    return platform::FolderExists(path) ? platform::RemoveFolder(path) : platform::DeleteFileOrLink(path);
  });
  EXPECT_EQ(report.deleted, 2u);
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].name, L"kept.lnk");
  EXPECT_TRUE(platform::FileExists(folder / L"menu\\kept.lnk"));
  const auto sections = engines::EntriesOfType(catalogue, L"17001");
  ASSERT_EQ(sections->size(), 1u);
  const auto items = engines::ReadArchiveManifest(*catalogue.FileOf(sections->front()));
  ASSERT_EQ(items->size(), 2u);
  // From the last row to the first, under the rows' own numbers.
  EXPECT_EQ((*items)[0].section, L"Folder2");
  EXPECT_EQ((*items)[1].section, L"0000000001.Sfi");
  EXPECT_TRUE(engines::RestoreEntry(catalogue, sections->front()).Complete());
  EXPECT_TRUE(platform::FolderExists(folder / L"menu\\Leer"));
  EXPECT_TRUE(platform::FileExists(folder / L"menu\\Ünïcödé.lnk"));
}

TEST(PathwellDelete, NothingGoesWhenTheBackupCannotBeMade) {
  test::ScratchFolder folder;
  folder.Write(L"Backups", "a file where the folder should be");
  const engines::Catalogue catalogue(folder / L"Backups\\");
  folder.Write(L"a.lnk", "x");
  std::vector<Finding> findings = {{.name = L"a.lnk", .target = L"C:\\gone.exe", .location = folder / L""}};
  findings[0].location = platform::ExcludeTrailingSlash(folder.Path());
  const DeleteReport report = DeleteFindings(findings, true, catalogue, [](const std::wstring&) { return Status(); });
  EXPECT_NE(report.backupFailure, Status());
  EXPECT_EQ(findings.size(), 1u);
  EXPECT_TRUE(platform::FileExists(folder / L"a.lnk"));
}

TEST(PathwellWindow, ShowsItsFindings) {
  ASSERT_TRUE(foundation::LoadLanguage(platform::ProgramFolder()));
  test::ScratchRegistry registry;
  Tfrmmain window(false);
  window.Findings() = {
      {.name = L"Old Editor.lnk",
       .target = L"C:\\Program Files\\Old Editor\\editor.exe",
       .location = L"C:\\Users\\Public\\Desktop",
       .description = L"Edits text"},
      {.name = L"Spiele", .location = L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"},
  };
  window.Reload();
  window.ShowModeless();
  window.Select(0);
  test::Pump();
  EXPECT_EQ(window.StatusText(),
            L"C:\\Users\\Public\\Desktop\\Old Editor.lnk => C:\\Program Files\\Old Editor\\editor.exe");
  test::Screenshot(window.Handle(), L"pathwell_main");
}

}  // namespace
}  // namespace pathwell
