// The tools' restore window: its list of one tool's backups, deleting one, and putting items back from the details.
#include "dialogs/tool_restore/tool_restore.h"
#include "dialogs/tool_restore/texts.h"
#include "engines/backup/backup_writer.h"
#include "platform/files.h"
#include "support/support.h"
#include "ui/message_box.h"

namespace dialogs {
namespace {

using testing::HasSubstr;
using testing::Not;

std::string Read(const std::wstring& path) {
  const formats::Bytes bytes = test::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// A disk cleaner backup of the three files, which are then deleted as the clean would.
std::wstring SaveAndDelete(const engines::Catalogue& catalogue, const std::vector<std::wstring>& files) {
  auto writer = engines::BackupWriter::Open(catalogue, engines::BackupKind::kArchive,
                                            engines::BackupPlace::Own(engines::backup_type::kDiskCleaner));
  EXPECT_TRUE(writer);
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_TRUE(writer->AddFile(files[i], i + 1, {{L"Size", L"5 Byte"}}, L".Jfi"));
  }
  EXPECT_TRUE(writer->Commit());
  for (const auto& file : files) EXPECT_TRUE(platform::DeleteFileOrLink(file));
  return writer->Name();
}

TEST(ToolRestore, ListsOnlyItsOwnTypeNewestFirstAndDeletesOne) {
  // The texts, so that the picture shows the captions that users read.
  ASSERT_TRUE(foundation::LoadLanguage(platform::ProgramFolder()));
  test::ScratchFolder folder;
  const engines::Catalogue catalogue(folder / L"Backups\\");
  ASSERT_TRUE(catalogue.Update([](formats::Ini& ini) {
    ini.Set(L"45000.5", L"Type", L"13001");
    ini.Set(L"45100.25", L"type", L"13001");
    ini.Set(L"45200.5", L"Type", L"16001");
  }));
  folder.Write(L"Backups\\45100.25", "archive");
  TfrmRestore window(nullptr, catalogue, RestoreKind::DiskCleaner());
  ASSERT_EQ(window.Rows().size(), 2u);
  EXPECT_EQ(window.Rows()[0].section, L"45100.25");
  EXPECT_THAT(window.Rows()[0].caption, HasSubstr(L"Backup - "));
  // Shown, or the picture is only black.
  window.ShowModeless();
  test::Screenshot(window.Handle(), L"tool_restore_list");
  window.SelectRow(0);
  window.btnDeleteClick();
  EXPECT_FALSE(platform::FileExists(folder / L"Backups\\45100.25"));
  ASSERT_EQ(window.Rows().size(), 1u);
  window.SelectRow(0);
  window.btnDeleteClick();
  EXPECT_TRUE(window.Rows().empty());
  EXPECT_EQ(catalogue.Read()->Sections(), formats::Strings{L"45200.5"});
}

TEST(ToolRestore, PutsBackTheCheckedFilesAndTellsSkippedFromFailed) {
  ASSERT_TRUE(foundation::LoadLanguage(platform::ProgramFolder()));
  test::ScratchFolder folder;
  const engines::Catalogue catalogue(folder / L"Backups\\");
  const std::wstring gone = folder / L"gone folder\\Ünïcödé файл.txt";
  const std::wstring present = folder / L"present.txt", unchecked = folder / L"unchecked.txt";
  folder.Write(L"gone folder\\Ünïcödé файл.txt", "first");
  folder.Write(L"present.txt", "saved");
  folder.Write(L"unchecked.txt", "third");
  const std::wstring section = SaveAndDelete(catalogue, {gone, present, unchecked});
  ASSERT_TRUE(platform::RemoveFolder(folder / L"gone folder"));
  folder.Write(L"present.txt", "newer");

  Tfrmrestoredetails details(nullptr, catalogue, RestoreKind::DiskCleaner(), section);
  ASSERT_EQ(details.ItemCount(), 3u);
  details.ShowModeless();
  test::Screenshot(details.Handle(), L"tool_restore_details");
  details.SetItemChecked(2, false);
  test::MessageBoxes boxes({IDOK});
  details.btnRestoreClick();
  EXPECT_EQ(Read(gone), "first");
  EXPECT_EQ(Read(present), "newer");
  EXPECT_FALSE(platform::FileExists(unchecked));
  ASSERT_EQ(boxes.shown().size(), 1u);
  const std::wstring& said = boxes.shown()[0].text;
  EXPECT_THAT(said, HasSubstr(foundation::Text(text::RestoredCount, L"1")));
  EXPECT_THAT(said, HasSubstr(foundation::Text(text::SkippedExisting, L"1")));
  EXPECT_THAT(said, HasSubstr(present));
  EXPECT_THAT(said, Not(HasSubstr(foundation::Text(text::RestoreFailedCount, L"1"))));
  EXPECT_THAT(said, Not(HasSubstr(foundation::Text(text::RestoreStopped))));
  // No extracted copy is left beside the file that was kept.
  EXPECT_FALSE(platform::FileExists(folder / L"0000000002.Sfi"));
}

TEST(ToolRestore, AStopAfterTheFirstItemSaysSo) {
  ASSERT_TRUE(foundation::LoadLanguage(platform::ProgramFolder()));
  test::ScratchFolder folder;
  const engines::Catalogue catalogue(folder / L"Backups\\");
  formats::Strings files;
  for (const wchar_t* name : {L"a.tmp", L"b.tmp", L"c.tmp"}) {
    folder.Write(name, "x");
    files.push_back(folder / name);
  }
  const std::wstring section = SaveAndDelete(catalogue, files);
  Tfrmrestoredetails details(nullptr, catalogue, RestoreKind::DiskCleaner(), section);
  details.OnStep = [&](size_t done) {
    if (done == 1) details.btnabortClick();
  };
  test::MessageBoxes boxes({IDOK});
  details.btnRestoreClick();
  EXPECT_TRUE(platform::FileExists(files[0]));
  EXPECT_FALSE(platform::FileExists(files[2]));
  EXPECT_TRUE(details.LastReport().stopped);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_THAT(boxes.shown()[0].text, HasSubstr(foundation::Text(text::RestoreStopped)));
}

TEST(ToolRestore, AFolderListMakesTheFoldersAgainAndAnUnreadableOneFails) {
  test::ScratchFolder folder;
  const engines::Catalogue catalogue(folder / L"Backups\\");
  folder.Write(L"Backups\\45300.5", "");
  const std::wstring deep = folder / L"a;b\\deep";
  folder.Write(L"Backups\\45300.5", formats::ToUtf8(L"\xFEFF[Folders]\r\n0=" + deep + L"\r\n1=relative\\path\r\n"));
  ASSERT_TRUE(catalogue.Set(L"45300.5", L"Type", L"16001"));
  auto items = ReadBackupItems(catalogue, RestoreKind::EmptyFolders(), L"45300.5");
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 2u);
  const auto report = RestoreBackupItems(catalogue, RestoreKind::EmptyFolders(), L"45300.5", *items, {}, {});
  EXPECT_TRUE(platform::FolderExists(deep));
  EXPECT_EQ(report.restored, 1u);
  ASSERT_EQ(report.failed.size(), 1u);
  EXPECT_EQ(report.failed[0].why, error::InvalidName);
}

}  // namespace
}  // namespace dialogs
