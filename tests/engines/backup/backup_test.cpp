// The catalogue, its time names, the backup writer and restorer, and the housekeeping.
#include <set>

#include "engines/backup/backup_writer.h"
#include "engines/backup/catalogue.h"
#include "engines/backup/prepare.h"
#include "engines/backup/restorer.h"
#include "formats/zip.h"
#include "platform/files.h"
#include "platform/walk.h"
#include "support/support.h"

namespace engines {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

formats::Strings SectionsOf(const Catalogue& catalogue) { return catalogue.Read()->Sections(); }

TEST(BackupTimes, AreWrittenInTheLocaleAndReadWithEitherSeparator) {
  EXPECT_EQ(BackupTimeText(45123.567891203704, L'.'), L"45123.5678912037");
  EXPECT_EQ(BackupTimeText(45123.5, L','), L"45123,5");
  EXPECT_EQ(BackupTimeText(45123, L','), L"45123");
  const struct {
    std::wstring_view text;
    std::optional<double> days;
  } kCases[] = {
      {L"45123.5", 45123.5},    {L"45123,5", 45123.5},  {L" 45123 ", 45123},    {L"-1,25", -1.25},
      {L"4.5e1", 45},           {L"", std::nullopt},    {L"abc", std::nullopt}, {L"1.2.3", std::nullopt},
      {L"1,2.3", std::nullopt}, {L"12x", std::nullopt}, {L".", std::nullopt},   {L"1e", std::nullopt},
  };
  for (const auto& [text, days] : kCases) EXPECT_EQ(ParseBackupTime(text), days) << formats::ToUtf8(text);
  const double now = NowAsDays();
  EXPECT_GT(now, 44000);
  EXPECT_NEAR(*ParseBackupTime(BackupTimeText(now)), now, 1e-9);
}

TEST(BackupPassword, ComesFromTheSettingsFileWithTheSuitesDefault) {
  test::ScratchFolder folder;
  EXPECT_EQ(ReadBackupPassword(folder.Path()), L"tk4817");
  folder.Write(L"settings.ini", "[Special]\r\ncaption=x\r\n[Backup]\r\nPassword=\r\n");
  EXPECT_EQ(ReadBackupPassword(folder.Path()), L"tk4817");
  folder.Write(L"settings.ini", "[Backup]\r\nPassword=s3cret\r\n");
  EXPECT_EQ(ReadBackupPassword(folder.Path()), L"s3cret");
}

TEST(BackupPassword, ArchivesFromBeforeAChangeOfPasswordStillOpen) {
  EXPECT_THAT(RestorePasswords(L"s3cret"), ElementsAre(L"s3cret", L"tk4817"));
  EXPECT_THAT(RestorePasswords(L"tk4817"), ElementsAre(L"tk4817"));

  // An archive written with the suite's default, read after the setting was changed.
  test::ScratchFolder folder;
  const std::string packed(4000, 'x');
  {
    auto file = platform::AtomicFile::Create(folder / L"old.zip");
    ASSERT_TRUE(file);
    formats::zip::Writer writer(*file, L"tk4817");
    ASSERT_TRUE(writer.Add({.name = L"a.txt"}, formats::AsBytes("kept")));
    ASSERT_TRUE(writer.Add({.name = L"b.txt"}, formats::AsBytes(packed)));
    ASSERT_TRUE(writer.Finish());
    ASSERT_TRUE(file->Commit());
  }
  auto file = platform::File::Open(folder / L"old.zip", platform::File::kRead);
  ASSERT_TRUE(file);
  auto reader = formats::zip::Reader::Open(*file);
  ASSERT_TRUE(reader);
  const formats::zip::Entry& entry = reader->Entries().at(0);
  const auto opened = ExtractBytesTrying(*reader, entry, 100, RestorePasswords(L"s3cret"));
  ASSERT_TRUE(opened) << opened.Error().Code();
  EXPECT_EQ(*opened, (formats::Bytes{'k', 'e', 'p', 't'}));
  EXPECT_EQ(ExtractBytesTrying(*reader, entry, 100, {L"s3cret"}).Error(), error::WrongPassword);

  // One wrong password in 256 passes the header's check byte; the data then fails to inflate or its checksum, and
  // the default is still tried.
  const formats::zip::Entry& compressed = reader->Entries().at(1);
  std::wstring current;
  for (int i = 0; i < 20000 && current.empty(); ++i) {
    const std::wstring candidate = L"set" + std::to_wstring(i);
    if (ExtractBytesTrying(*reader, compressed, packed.size(), {candidate}).Error() != error::WrongPassword) {
      current = candidate;
    }
  }
  ASSERT_FALSE(current.empty());
  const auto inflated = ExtractBytesTrying(*reader, compressed, packed.size(), RestorePasswords(current));
  ASSERT_TRUE(inflated) << inflated.Error().Code();
  EXPECT_EQ(inflated->size(), packed.size());
}

TEST(Catalogue, NamesOnlyPlainFilesOfTheBackupsFolder) {
  test::ScratchFolder folder;
  const Catalogue catalogue(folder.Path());
  EXPECT_EQ(*catalogue.FileOf(L"45123.5"), folder / L"45123.5");
  for (std::wstring_view name : {L"", L"..", L"..\\index.ini", L"a\\b", L"C:\\x", L"C:x", L"NUL", L"x:stream"}) {
    EXPECT_EQ(catalogue.FileOf(name).Error(), error::InvalidName) << formats::ToUtf8(name);
  }
}

TEST(Catalogue, NeverGivesOneNameTwice) {
  test::ScratchFolder folder;
  const Catalogue catalogue(folder / L"Backups\\");
  // A name that a section holds is taken even without its file, and a file's name without its section.
  const std::wstring now = BackupTimeText(NowAsDays());
  ASSERT_TRUE(catalogue.Set(now, L"Type", L"29001"));
  std::set<std::wstring> names = {now};
  for (int i = 0; i < 40; ++i) {
    auto name = catalogue.ReserveName();
    ASSERT_TRUE(name) << name.Error().Code();
    EXPECT_TRUE(names.insert(*name).second) << formats::ToUtf8(*name);
    EXPECT_TRUE(platform::FileExists(folder / L"Backups\\" + *name));
  }
  auto session = OpenBackupSession(catalogue, L"29001");
  ASSERT_TRUE(session);
  EXPECT_TRUE(names.insert(*session).second);
  // The session's name is held by its section alone.
  EXPECT_FALSE(platform::FileExists(catalogue.Folder() + *session));
  EXPECT_EQ(catalogue.Read()->String(*session, L"Type"), L"29001");
}

// A writer lists its backup only once the file is whole; one that is dropped or fails leaves nothing behind.
TEST(BackupWriter, ListsTheBackupOnlyWhenItIsCommitted) {
  test::ScratchFolder folder;
  const Catalogue catalogue(folder / L"Backups\\");
  folder.Write(L"a.txt", "alpha");
  std::wstring name;
  {
    auto writer = BackupWriter::Open(catalogue, BackupKind::kArchive, BackupPlace::Own(L"17001"));
    ASSERT_TRUE(writer);
    name = writer->Name();
    ASSERT_TRUE(writer->AddFile(folder / L"a.txt", 0));
    EXPECT_THAT(SectionsOf(catalogue), IsEmpty());
  }
  EXPECT_FALSE(platform::Attributes(catalogue.Folder() + name));
  EXPECT_TRUE(platform::Walk(catalogue.Folder(), {}, [](const platform::WalkEntry& entry) {
    ADD_FAILURE() << formats::ToUtf8(entry.name);
    return platform::WalkStep::kContinue;
  }));

  auto writer = BackupWriter::Open(catalogue, BackupKind::kArchive, BackupPlace::Own(L"17001"));
  ASSERT_TRUE(writer);
  ASSERT_TRUE(writer->AddFile(folder / L"a.txt", 3, {{L"Size", L"5 Byte"}}, L".Jfi"));
  EXPECT_EQ(writer->AddFile(folder / L"missing.txt", 4), error::NotFound);
  ASSERT_TRUE(writer->AddFolder(folder / L"gone", 7));
  ASSERT_TRUE(writer->Commit());
  EXPECT_EQ(catalogue.Read()->String(writer->Name(), L"Type"), L"17001");

  // A standard archive: the file under its number, the manifest last, nothing else; all of it encrypted.
  auto file = platform::File::Open(writer->FilePath(), platform::File::kRead);
  ASSERT_TRUE(file);
  auto reader = formats::zip::Reader::Open(*file);
  ASSERT_TRUE(reader);
  std::vector<std::wstring> entries;
  for (const auto& entry : reader->Entries()) {
    entries.push_back(entry.name);
    EXPECT_TRUE(entry.encrypted);
  }
  EXPECT_THAT(entries, ElementsAre(L"0000000003.Sfi", L"tolvane.ini"));
  // One wrong password in 256 passes the header's check byte; then the data's own check refuses it.
  formats::MemorySink sink;
  const Status wrong = reader->Extract(reader->Entries()[0], sink, L"wrong");
  EXPECT_THAT(wrong.Code(),
              testing::AnyOf(error::WrongPassword.Code(), error::InvalidData.Code(), error::Checksum.Code()));

  const auto items = ReadArchiveManifest(writer->FilePath());
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ((*items)[0].section, L"0000000003.Jfi");
  EXPECT_EQ((*items)[0].longName, folder / L"a.txt");
  EXPECT_EQ((*items)[0].sizeText, L"5 Byte");
  EXPECT_EQ((*items)[1].kind, ArchiveItem::kFolder);
  EXPECT_EQ((*items)[1].section, L"Folder7");
}

TEST(BackupWriter, FailsBeforeAnythingWhenTheBackupsFolderCannotBeWritten) {
  test::ScratchFolder folder;
  folder.Write(L"file", "not a folder");
  const Catalogue catalogue(folder / L"file\\Backups\\");
  EXPECT_FALSE(BackupWriter::Open(catalogue, BackupKind::kRegistryDump, BackupPlace::Own(L"11001")));
  EXPECT_FALSE(OpenBackupSession(catalogue, L"29001"));
  EXPECT_EQ(
      BackupWriter::Open(Catalogue(folder.Path()), BackupKind::kArchive, BackupPlace::Part(L"", L"29602")).Error(),
      error::InvalidArgument);
}

// Files come back with their bytes, times and attributes; a file that is there again is left alone and reported.
TEST(Restorer, PutsFilesBackExactlyAndNeverOverwrites) {
  test::ScratchFolder folder;
  const Catalogue catalogue(folder / L"Backups\\");
  const std::wstring unicode = folder / L"deep\\\u0436\u4e2d.lnk", plain = folder / L"plain.txt",
                     present = folder / L"present.txt";
  std::string content(70000, 'x');
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7919 % 251);
  folder.Write(L"deep\\\u0436\u4e2d.lnk", content);
  folder.Write(L"plain.txt", "");
  folder.Write(L"present.txt", "old");
  ASSERT_TRUE(::SetFileAttributesW(plain.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
  WIN32_FILE_ATTRIBUTE_DATA before;
  ASSERT_TRUE(::GetFileAttributesExW(unicode.c_str(), GetFileExInfoStandard, &before));

  auto writer = BackupWriter::Open(catalogue, BackupKind::kArchive, BackupPlace::Own(L"13001"));
  ASSERT_TRUE(writer);
  ASSERT_TRUE(writer->AddFile(unicode, 1));
  ASSERT_TRUE(writer->AddFile(plain, 2));
  ASSERT_TRUE(writer->AddFile(present, 3));
  ASSERT_TRUE(writer->AddFolder(folder / L"empty\\inner", 4));
  ASSERT_TRUE(writer->Commit());

  ::Sleep(20);
  ::SetFileAttributesW(plain.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_TRUE(platform::DeleteFileOrLink(unicode));
  ASSERT_TRUE(platform::RemoveFolder(folder / L"deep"));
  ASSERT_TRUE(platform::DeleteFileOrLink(plain));
  folder.Write(L"present.txt", "new");

  const RestoreReport report = RestoreEntry(catalogue, writer->Name());
  EXPECT_EQ(report.restored, 3u);
  ASSERT_EQ(report.failed.size(), 1u);
  EXPECT_EQ(report.failed[0].item, present);
  EXPECT_EQ(report.failed[0].why, error::FileExists);
  EXPECT_EQ(test::ReadFileBytes(unicode), formats::Bytes(content.begin(), content.end()));
  EXPECT_EQ(test::ReadFileBytes(present), formats::Bytes({'n', 'e', 'w'}));
  EXPECT_TRUE(platform::FolderExists(folder / L"empty\\inner"));
  WIN32_FILE_ATTRIBUTE_DATA after;
  ASSERT_TRUE(::GetFileAttributesExW(unicode.c_str(), GetFileExInfoStandard, &after));
  EXPECT_EQ(::CompareFileTime(&before.ftLastWriteTime, &after.ftLastWriteTime), 0);
  EXPECT_EQ(*platform::Attributes(plain) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY),
            DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY});
  // No extracted copy is left beside the files.
  for (const std::wstring& leftover : {folder / L"0000000003.Sfi", folder / L"deep\\0000000001.Sfi"}) {
    EXPECT_FALSE(platform::Attributes(leftover));
  }

  // A selection of the items, stopped after the first.
  ::SetFileAttributesW(plain.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_TRUE(platform::DeleteFileOrLink(plain));
  ASSERT_TRUE(platform::DeleteFileOrLink(unicode));
  auto items = ReadArchiveManifest(writer->FilePath());
  ASSERT_TRUE(items);
  std::stop_source stop;
  std::vector<size_t> steps;
  const RestoreReport first = RestoreArchiveItems(writer->FilePath(), {(*items)[1], (*items)[0]}, stop.get_token(),
                                                  [&](size_t done, const ArchiveItem&) {
                                                    steps.push_back(done);
                                                    stop.request_stop();
                                                  });
  EXPECT_TRUE(first.stopped);
  EXPECT_EQ(first.restored, 1u);
  EXPECT_THAT(steps, ElementsAre(0u));
  EXPECT_TRUE(platform::FileExists(plain));
  EXPECT_FALSE(platform::FileExists(unicode));
}

TEST(Restorer, ReportsWhatItCannotRestore) {
  test::ScratchFolder folder;
  const Catalogue catalogue(folder.Path());
  folder.Write(L"damaged", "PK\3\4 not an archive");
  folder.Write(L"index.ini",
               "[1]\r\nType=14001\r\n[2]\r\nType=11001\r\n[3]\r\nType=29001\r\n29601=..\\outside\r\n29603=damaged\r\n"
               "[4]\r\nType=16001\r\n");
  folder.Write(L"4", "\xEF\xBB\xBF[Folders]\r\n0=relative\\folder\r\n1=" + formats::ToUtf8(folder / L"made") + "\r\n");
  EXPECT_EQ(RestoreEntry(catalogue, L"1").failed.at(0).why, error::NotFound);
  EXPECT_EQ(RestoreEntry(catalogue, L"2").failed.at(0).why, error::NotFound);
  const RestoreReport oneClick = RestoreEntry(catalogue, L"3");
  ASSERT_EQ(oneClick.failed.size(), 2u);
  EXPECT_EQ(oneClick.failed[0].why, error::InvalidName);
  EXPECT_FALSE(oneClick.failed[1].why);
  const RestoreReport folders = RestoreEntry(catalogue, L"4");
  EXPECT_EQ(folders.restored, 1u);
  EXPECT_EQ(folders.failed.at(0).why, error::InvalidName);
  EXPECT_TRUE(platform::FolderExists(folder / L"made"));
}

// Deleting an entry takes all its files, its own and those of its keys, but none that a bad name points at.
TEST(Restorer, DeletesAnEntryWithItsFiles) {
  test::ScratchFolder folder;
  const Catalogue catalogue(folder / L"Backups\\");
  folder.Write(L"outside", "keep");
  for (const char* name : {"10", "11", "12"}) folder.Write(std::wstring(L"Backups\\") + formats::FromUtf8(name), "x");
  ASSERT_TRUE(catalogue.Update([](formats::Ini& ini) {
    ini.Set(L"10", L"Type", L"29001");
    ini.Set(L"10", L"29601", L"11");
    ini.Set(L"10", L"29603", L"12");
    ini.Set(L"10", L"29606", L"..\\outside");
    ini.Set(L"20", L"Type", L"11001");
  }));
  EXPECT_EQ(EntrySize(catalogue, L"10"), 2u);
  EXPECT_TRUE(DeleteEntry(catalogue, L"10").Complete());
  EXPECT_THAT(SectionsOf(catalogue), ElementsAre(L"20"));
  for (const wchar_t* name : {L"10", L"11", L"12"}) EXPECT_FALSE(platform::Attributes(catalogue.Folder() + name));
  EXPECT_TRUE(platform::FileExists(folder / L"outside"));
}

class Housekeeping : public testing::Test {
 protected:
  // Sections with their files: a tool's own file, or the files that a one-click section's keys name.
  void Add(const std::wstring& name, std::wstring_view type, const formats::Strings& keyFiles = {}) {
    ASSERT_TRUE(catalogue_.Set(name, L"Type", type));
    if (keyFiles.empty()) folder_.Write(L"Backups\\" + name, "backup");
    for (size_t i = 0; i < keyFiles.size(); ++i) {
      ASSERT_TRUE(catalogue_.Set(name, backup_key::kAll[i], keyFiles[i]));
      folder_.Write(L"Backups\\" + keyFiles[i], "part");
    }
  }
  bool Exists(const std::wstring& name) const { return !!platform::Attributes(catalogue_.Folder() + name); }

  test::ScratchFolder folder_;
  Catalogue catalogue_{folder_ / L"Backups\\"};
};

TEST_F(Housekeeping, PrunesByAgeWithAllFilesAndReadsEitherSeparator) {
  const double now = 45000.5;
  Add(L"44900,25", L"11001");                         // old, another locale
  Add(L"44999.75", L"11001");                         // young
  Add(L"44999,5", L"17001");                          // young, another locale
  Add(L"not a time", L"13001");                       // counts as ancient
  Add(L"44980", L"29001", {L"44980.1", L"44980.2"});  // old one-click entry
  ASSERT_TRUE(PruneBackups(catalogue_, {60, 1}, now));
  EXPECT_THAT(SectionsOf(catalogue_), ElementsAre(L"44999.75", L"44999,5"));
  for (const wchar_t* gone : {L"44900,25", L"not a time", L"44980.1", L"44980.2"}) EXPECT_FALSE(Exists(gone));
  EXPECT_TRUE(Exists(L"44999,5"));

  // "Never" keeps everything, even a name that is no time at all.
  Add(L"still not a time", L"13001");
  ASSERT_TRUE(PruneBackups(catalogue_, {60, 6}, now));
  EXPECT_EQ(SectionsOf(catalogue_).size(), 3u);
}

TEST_F(Housekeeping, KeepsFewerThanTheMostByNameWithTheOneClickFiles) {
  const double now = 45000;
  // Ordered as text: "44999.9" sorts above "44999.10", though it is the older of the two.
  Add(L"44999.10", L"29001", {L"44999.11", L"44999.12", L"44999.13", L"44999.14"});
  Add(L"44999.9", L"11001");
  for (int i = 20; i < 78; ++i) Add(L"44999." + std::to_wstring(i), L"11001");
  ASSERT_EQ(SectionsOf(catalogue_).size(), 60u);
  ASSERT_TRUE(PruneBackups(catalogue_, {60, 1}, now));
  const formats::Strings left = SectionsOf(catalogue_);
  EXPECT_EQ(left.size(), 59u);
  EXPECT_FALSE(catalogue_.Read()->HasSection(L"44999.10"));
  for (const wchar_t* gone : {L"44999.11", L"44999.12", L"44999.13", L"44999.14"}) EXPECT_FALSE(Exists(gone));
  EXPECT_TRUE(Exists(L"44999.9"));

  // A damaged count (a negative number) counts as the default, so the 59 stay.
  ASSERT_TRUE(PruneBackups(catalogue_, {-1, 1}, now));
  EXPECT_EQ(SectionsOf(catalogue_).size(), 59u);
  ASSERT_TRUE(PruneBackups(catalogue_, {0, 1}, now));
  EXPECT_THAT(SectionsOf(catalogue_), IsEmpty());
}

TEST_F(Housekeeping, StopsBetweenEntries) {
  for (int i = 0; i < 5; ++i) Add(L"4000" + std::to_wstring(i), L"11001");
  std::stop_source stop;
  stop.request_stop();
  EXPECT_EQ(PruneBackups(catalogue_, {60, 1}, 45000, stop.get_token()), error::Cancelled);
  EXPECT_EQ(SectionsOf(catalogue_).size(), 4u);
}

TEST_F(Housekeeping, MigratesOldBackupsAndKeepsWhatCannotMove) {
  const std::wstring old = folder_ / L"AppData\\RivurivIrer\\Mendary\\Backups\\";
  folder_.Write(L"AppData\\RivurivIrer\\Mendary\\Backups\\index.ini",
                "[44000.5]\r\nname=x\r\n[44001.5]\r\n[..\\escape]\r\n[44002.5]\r\n");
  folder_.Write(L"AppData\\RivurivIrer\\Mendary\\Backups\\44000.5", "moves");
  folder_.Write(L"AppData\\RivurivIrer\\Mendary\\Backups\\44002.5", "name taken");
  Add(L"44002.5", L"17001");
  folder_.Write(L"AppData\\RivurivIrer\\Hollin\\Backups\\index.ini", "[44003.5]\r\n");
  folder_.Write(L"AppData\\RivurivIrer\\Hollin\\Backups\\44003.5", "[Folders]\r\n");

  EXPECT_FALSE(MigrateOldBackups(catalogue_, OldBackupFolders(folder_ / L"AppData")));
  const formats::Ini ini = *catalogue_.Read();
  EXPECT_THAT(ini.Sections(), UnorderedElementsAre(L"44002.5", L"44000.5", L"44003.5"));
  EXPECT_EQ(ini.String(L"44000.5", L"Type"), L"11001");
  EXPECT_THAT(ini.Entries(L"44000.5"), testing::SizeIs(1));
  EXPECT_EQ(ini.String(L"44003.5", L"Type"), L"16001");
  EXPECT_EQ(ini.String(L"44002.5", L"Type"), L"17001");
  EXPECT_EQ(test::ReadFileBytes(catalogue_.Folder() + L"44000.5"), formats::Bytes({'m', 'o', 'v', 'e', 's'}));
  // What could not move stays listed where its file is; the entry whose file was gone is dropped.
  EXPECT_THAT(formats::Ini(*platform::ReadTextFile(old + L"index.ini")).Sections(),
              ElementsAre(L"..\\escape", L"44002.5"));
  EXPECT_TRUE(platform::FileExists(old + L"44002.5"));
  EXPECT_FALSE(platform::FileExists(folder_ / L"AppData\\RivurivIrer\\Hollin\\Backups\\index.ini"));
  EXPECT_TRUE(platform::FolderExists(folder_ / L"AppData\\RivurivIrer\\Hollin\\Backups"));
}

}  // namespace
}  // namespace engines
