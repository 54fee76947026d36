// Scarrow: what the scan lists on a seeded tree, what the clean removes and saves, the options' choice of types,
// and its window.
#include "engines/backup/restorer.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "platform/files.h"
#include "platform/walk.h"
#include "scarrow/cleaner_settings.h"
#include "scarrow/cleanup_window.h"
#include "scarrow/disk_junk.h"
#include "support/support.h"

namespace scarrow {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

std::vector<std::wstring> Names(const std::vector<JunkFile>& files) {
  std::vector<std::wstring> names;
  for (const JunkFile& file : files) names.push_back(file.name);
  return names;
}

JunkRules Rules() {
  JunkRules rules;
  rules.masks = {L"*.tmp", L"~*"};
  rules.protectedPatterns = {L"\\keep\\*"};
  for (int i = 0; i < 4; ++i) rules.names[i] = L"group" + std::to_wstring(i);
  return rules;
}

// A tree with a Unicode name, a path over 260 characters, a protected file and an empty one.
struct Seeded {
  test::ScratchFolder folder;
  std::wstring deep;
  Seeded() {
    folder.Write(L"Ünïcödé файл.TMP", "12345");
    folder.Write(L"~WRL0001.doc", "12");
    folder.Write(L"x.tmp1", "keep");
    folder.Write(L"empty.txt", "");
    folder.Write(L"keep\\held.tmp", "1");
    std::wstring path;
    while (path.size() < 280) path += L"a long folder name\\";
    deep = path + L"deep.tmp";
    folder.Write(deep, "123");
  }
};

TEST(ScarrowScan, ListsJunkAndEmptyFilesWithTheirSizesAndPassesLinksBy) {
  Seeded seeded;
  // A junk file and an empty one that another program holds open are in use, and so not listed.
  seeded.folder.Write(L"busy.tmp", "1");
  seeded.folder.Write(L"busy empty.txt", "");
  std::vector<HANDLE> held;
  for (const wchar_t* name : {L"busy.tmp", L"busy empty.txt"}) {
    held.push_back(::CreateFileW((seeded.folder / name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_NE(held.back(), INVALID_HANDLE_VALUE);
  }
  platform::Progress progress;
  DriveIndex drive{-1};
  JunkScanResult result;
  ASSERT_TRUE(ScanDiskJunk({{seeded.folder.Path(), 0}}, Rules(), {}, progress, drive, result));
  for (const HANDLE handle : held) ::CloseHandle(handle);
  EXPECT_THAT(Names(result.junkFiles), UnorderedElementsAre(L"Ünïcödé файл.TMP", L"~WRL0001.doc", L"deep.tmp"));
  EXPECT_THAT(Names(result.emptyFiles), ElementsAre(L"empty.txt"));
  ASSERT_EQ(result.groups.size(), 3u);
  EXPECT_EQ(result.groups[0].kind, JunkKind::kRecycleBin);
  EXPECT_EQ(result.groups[1].kind, JunkKind::kJunkFiles);
  EXPECT_EQ(result.groups[1].fileCount, 3);
  EXPECT_EQ(result.groups[1].totalSize, 10);
  EXPECT_EQ(result.groups[2].check, GroupCheck::kUnchecked);
  EXPECT_FALSE(result.emptyFiles[0].checked);

  // The sandbox's link leads to a folder that holds junk: the walk does not go there.
  ASSERT_TRUE(platform::WriteWholeFile(L"C:\\linked\\outside.tmp", formats::Bytes{'x'}));
  JunkScanResult linked;
  ASSERT_TRUE(ScanDiskJunk({{L"C:\\links\\", 1}}, Rules(), {}, progress, drive, linked));
  EXPECT_TRUE(linked.junkFiles.empty());
}

// Candidates are asked about in batches: across many of them each file is listed once, in the order the walk met
// it, and only the one held open is missing.
TEST(ScarrowScan, ListsEveryFreeFileOnceAcrossManyCandidates) {
  test::ScratchFolder folder;
  constexpr int kFiles = 300;
  for (int i = 0; i < kFiles; ++i)
    folder.Write(L"d" + std::to_wstring(i % 7) + L"\\" + std::to_wstring(i) + L".tmp", "1");
  const HANDLE held =
      ::CreateFileW((folder / L"d3\\150.tmp").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::vector<std::wstring> walked;
  ASSERT_TRUE(platform::Walk(folder.Path(), {}, [&](const platform::WalkEntry& entry) {
    if (!entry.IsFolder() && entry.name != L"150.tmp") walked.emplace_back(entry.name);
    return platform::WalkStep::kContinue;
  }));
  platform::Progress progress;
  DriveIndex drive{-1};
  JunkScanResult result;
  ASSERT_TRUE(ScanDiskJunk({{folder.Path(), 0}}, Rules(), {}, progress, drive, result));
  ::CloseHandle(held);
  EXPECT_EQ(walked.size(), kFiles - 1u);
  EXPECT_EQ(Names(result.junkFiles), walked);
}

TEST(ScarrowClean, SavesWholeBeforeDeletingAndLeavesWhatCouldNotBeSaved) {
  Seeded seeded;
  const engines::Catalogue catalogue(seeded.folder / L"Backups\\");
  platform::Progress progress;
  DriveIndex drive{-1};
  JunkScanResult result;
  ASSERT_TRUE(ScanDiskJunk({{seeded.folder.Path(), 0}}, Rules(), {}, progress, drive, result));
  result.groups[1].backup = true;
  // One file is unchecked in the files view, one is held open so that it cannot be read.
  JunkFile* unchecked = nullptr;
  JunkFile* locked = nullptr;
  for (JunkFile& file : result.junkFiles) {
    if (file.name == L"~WRL0001.doc") unchecked = &file;
    if (file.name == L"deep.tmp") locked = &file;
  }
  unchecked->checked = false;
  const HANDLE held =
      ::CreateFileW(platform::ExtendedPath(locked->path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  JunkCleanJob job{&result.groups, &result.junkFiles, &result.emptyFiles, {}, true};
  const JunkCleanReport report = CleanDiskJunk(job, catalogue, {}, progress);
  ::CloseHandle(held);
  EXPECT_TRUE(report.backedUp);
  ASSERT_EQ(report.notSaved.size(), 1u);
  EXPECT_EQ(report.notSaved[0].item, locked->path);
  EXPECT_TRUE(platform::FileExists(locked->path));
  EXPECT_TRUE(platform::FileExists(unchecked->path));
  EXPECT_TRUE(platform::FileExists(seeded.folder / L"empty.txt"));
  const std::wstring unicode = seeded.folder / L"Ünïcödé файл.TMP";
  EXPECT_FALSE(platform::FileExists(unicode));
  EXPECT_FALSE(report.Complete());

  // The backup lists the saved file alone, and the restore centre's call brings it back.
  const auto sections = engines::EntriesOfType(catalogue, L"13001");
  ASSERT_EQ(sections->size(), 1u);
  const auto items = engines::ReadArchiveManifest(*catalogue.FileOf(sections->front()));
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ((*items)[0].section, L"0000000001.Jfi");
  EXPECT_EQ((*items)[0].longName, unicode);
  EXPECT_TRUE(engines::RestoreEntry(catalogue, sections->front()).Complete());
  EXPECT_TRUE(platform::FileExists(unicode));
}

TEST(ScarrowClean, WithTheModulesBackupOffNothingIsSaved) {
  Seeded seeded;
  const engines::Catalogue catalogue(seeded.folder / L"Backups\\");
  platform::Progress progress;
  DriveIndex drive{-1};
  JunkScanResult result;
  ASSERT_TRUE(ScanDiskJunk({{seeded.folder.Path(), 0}}, Rules(), {}, progress, drive, result));
  result.groups[1].backup = true;
  JunkCleanJob job{&result.groups, &result.junkFiles, &result.emptyFiles, {}, false, {L"bin", L"cache", L"junk"}};
  // The step names the group at hand, the other status the item.
  platform::Progress step;
  const JunkCleanReport report = CleanDiskJunk(job, catalogue, {}, progress, &step);
  EXPECT_FALSE(report.backedUp);
  EXPECT_EQ(report.deleted, 3u);
  EXPECT_EQ(step.Read().status, L"junk");
  EXPECT_THAT(progress.Read().status, testing::StartsWith(seeded.folder.Path()));
  EXPECT_TRUE(engines::EntriesOfType(catalogue, L"13001")->empty());
}

TEST(ScarrowOptions, ATypeIsChosenOnlyByItsOwnMask) {
  test::ScratchRegistry registry;
  formats::Ini info(
      L"[JunkTypeInfo]\r\n*.tmp=Temporary\r\n*.tmp1=Other\r\n*.bak=Backup\r\n[Default]\r\n*.tmp1=\r\n"
      L"[Exclude]\r\nC:\\Skip=\r\n");
  ASSERT_TRUE(SeedCleanerSettings(info));
  const auto types = LoadJunkTypes(ChosenMasks());
  ASSERT_EQ(types.size(), 3u);
  for (const JunkType& type : types) EXPECT_EQ(type.chosen, type.mask == L"*.tmp1") << formats::ToUtf8(type.mask);
  EXPECT_EQ(CheckedFolders(L"Exclude"), formats::Strings{L"C:\\Skip"});
  // The user's choice survives the next start's seeding; the descriptions follow the file.
  CleanerOptions options = LoadCleanerOptions();
  for (JunkType& type : options.types) type.chosen = type.chosen || type.mask == L"*.tmp";
  options.exclude[0].checked = false;
  ASSERT_TRUE(SaveCleanerOptions(options));
  ASSERT_TRUE(SeedCleanerSettings(info));
  EXPECT_THAT(ChosenMasks(), UnorderedElementsAre(L"*.tmp", L"*.tmp1"));
  EXPECT_TRUE(CheckedFolders(L"Exclude").empty());
}

TEST(ScarrowRules, ProtectedPatternsDropCommentsAndTails) {
  EXPECT_EQ(ParseProtectedPatterns({L"  ; comment", L"/ another", L"", L" \\a\\*.tmp  / why", L"\\b.dat"}),
            (formats::Strings{L"\\a\\*.tmp", L"\\b.dat"}));
}

TEST(ScarrowWindow, ShowsItsPages) {
  ASSERT_TRUE(foundation::LoadLanguage(platform::ProgramFolder()));
  test::ScratchRegistry registry;
  TfrmMainCleanup window;
  window.ShowModeless();
  test::Pump();
  EXPECT_EQ(window.Page(), 0);
  EXPECT_TRUE(test::ClippedTexts(window.Handle()).empty());
  test::Screenshot(window.Handle(), L"scarrow_drives");
}

}  // namespace
}  // namespace scarrow
