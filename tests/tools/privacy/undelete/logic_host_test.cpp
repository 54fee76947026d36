#include <thread>

#include "disk/engine.h"
#include "disk/log.h"
#include "disk/output_names.h"
#include "host/host.h"

namespace undelete {
namespace {

using formats::Strings;

TEST(NameMasks, MatchAnyMaskWhateverTheCase) {
  const NameMasks masks(L" *.txt ;; *.DOC ");
  EXPECT_EQ(masks.Masks(), (Strings{L"*.txt", L"*.DOC"}));
  const struct {
    const wchar_t* mask;
    const wchar_t* name;
    bool matches;
  } cases[] = {{L" *.txt ; *.DOC", L"A.TXT", true},
               {L" *.txt ; *.DOC", L"b.doc", true},
               {L" *.txt ; *.DOC", L"c.txt.bak", false},
               // "*.*" also takes a name without a dot, as a folder listing does.
               {L"*.*", L"README", true},
               {L"rep*", L"Report 1.pdf", true},
               {L"[ab]?.*", L"Bx.ini", true},
               {L"", L"anything", false}};
  for (const auto& c : cases) EXPECT_EQ(NameMasks(c.mask).Matches(c.name), c.matches) << formats::ToUtf8(c.mask);
}

TEST(Filter, TestsConditionAttributesSizeDatesAndName) {
  FoundFile file;
  file.name = L"notes.txt";
  file.size = 5000;
  file.condition = 60;
  file.attributes = 0x21;
  file.created = 1000;
  file.written = 5000;
  const auto with = [](uint32_t flags, auto change) {
    Filter filter;
    filter.flags = flags;
    change(filter);
    return filter;
  };
  const struct {
    Filter filter;
    bool passes;
  } cases[] = {
      {with(filter::Condition, [](Filter& f) { f.minimumCondition = 60; }), true},
      {with(filter::Condition, [](Filter& f) { f.minimumCondition = 61; }), false},
      {with(filter::Attributes, [](Filter& f) { f.attributeMask = 0x20; }), true},
      {with(filter::Attributes, [](Filter& f) { f.attributeMask = 0x22; }), false},
      {with(filter::Size | filter::SizeEqualKiB, [](Filter& f) { f.size = 4096; }), true},
      {with(filter::Size | filter::SizeEqualKiB, [](Filter& f) { f.size = 5120; }), false},
      {with(filter::Size | filter::SizeGreater, [](Filter& f) { f.size = 4999; }), true},
      {with(filter::Size | filter::SizeLess, [](Filter& f) { f.size = 5000; }), false},
      // Either time may lie in the range; UTC times are moved to the local clock first (bias 100).
      {with(filter::Dates, [](Filter& f) { f.dateFrom = 1100, f.dateTo = 1100; }), true},
      {with(filter::Dates, [](Filter& f) { f.dateFrom = 5100, f.dateTo = 9000; }), true},
      {with(filter::Dates, [](Filter& f) { f.dateFrom = 1101, f.dateTo = 5099; }), false},
      {with(filter::Name, [](Filter& f) { f.nameMask = L"*.doc;NOTES*"; }), true},
      {with(filter::Name, [](Filter& f) { f.nameMask = L"*.doc"; }), false},
      {with(0, [](Filter& f) { f.nameMask = L"*.doc"; }), true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Filter& filter = cases[i].filter;
    EXPECT_EQ(PassesFilter(file, filter, NameMasks(filter.nameMask), 100), cases[i].passes) << i;
  }
  file.localTimes = true;
  EXPECT_FALSE(PassesFilter(file, cases[8].filter, {}, 100));
}

TEST(Folders, ABroaderFolderCoversOnlyWhatLiesInIt) {
  EXPECT_EQ(CoveringFolders({L"C:\\", L"c:\\windows", L"D:\\Data\\"}), (Strings{L"c:\\", L"d:\\data\\"}));
  const Strings folders = CoveringFolders({L"c:\\win", L"c:\\windows", L"c:\\WIN\\"});
  EXPECT_EQ(folders, (Strings{L"c:\\win\\", L"c:\\windows\\"}));
  EXPECT_TRUE(InFolders(L"c:\\win\\x\\", {L"c:\\win\\"}));
  EXPECT_FALSE(InFolders(L"c:\\windows\\", {L"c:\\win\\"}));
  EXPECT_FALSE(InFolders(L"c:\\", {}));
  EXPECT_EQ(WithoutLabel(L"E: (Work: old)\\docs\\a.txt"), L"E:\\docs\\a.txt");

  // Drives in the order of their first folder, each with all of its own.
  const std::vector<DriveFolders> plan = PlanSearch({L"D:\\b", L"c:\\", L"d:\\a", L"C:\\x", L"nowhere"});
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_EQ(plan[0].drive, L'd');
  EXPECT_EQ(plan[0].folders, (Strings{L"d:\\b\\", L"d:\\a\\"}));
  EXPECT_EQ(plan[1].folders, (Strings{L"c:\\"}));
  EXPECT_EQ(WithoutLabel(RootName(L'E', L"Disk")), L"E:");
}

// A drive's files as a scan yields them: the root, a folder, and files in both.
FoundFiles Sample() {
  FoundFiles files;
  const auto add = [&](uint32_t id, uint32_t parent, const wchar_t* name, bool folder, uint8_t condition) {
    FoundFile file;
    file.id = id;
    file.parent = parent;
    file.name = name;
    file.folder = folder;
    file.condition = condition;
    files.Add(L'E', std::move(file));
  };
  add(0, kNoParent, L"E: (Disk)", true, 0);
  add(1, 0, L"a.txt", false, 100);
  add(2, 0, L"Docs", true, 0);
  add(3, 2, L"b.doc", false, 40);
  add(4, 2, L"c.txt", false, 90);
  add(5, 9, L"orphan.txt", false, 100);  // its parent never came
  return files;
}

TEST(FoundFiles, KnowPathsCountsAndChildren) {
  FoundFiles files = Sample();
  EXPECT_EQ(files.Count(), 6u);
  EXPECT_EQ(files.FileCount(), 4u);
  EXPECT_EQ(files.FullPath(3), L"E: (Disk)\\Docs\\b.doc");
  EXPECT_EQ(files.FolderPath(3), L"e:\\docs\\");
  EXPECT_EQ(files.FullPath(5), L"orphan.txt");
  EXPECT_EQ(files.Children(2), (std::vector<size_t>{3, 4}));
  FoundFile other;
  other.name = L"F: ()";
  other.folder = true;
  files.Add(L'F', other);
  files.RemoveDrive(L'E');
  EXPECT_EQ(files.Count(), 1u);
  EXPECT_EQ(files.FileCount(), 0u);
}

TEST(FoundView, ShowsFilesThatPassAndKeepsAnUnchangedFilter) {
  const FoundFiles files = Sample();
  FoundView view(files);
  Filter all;
  EXPECT_TRUE(view.Set(all));
  EXPECT_EQ(view.Count(), 4u);  // folders never show
  view.Remove(0);
  EXPECT_FALSE(view.Set(all));
  EXPECT_EQ(view.Count(), 3u);

  Filter inDocs;
  inDocs.flags = filter::Name | filter::Parent | filter::Condition;
  inDocs.nameMask = L"*.TXT";
  inDocs.parent = 2;
  inDocs.minimumCondition = 50;
  EXPECT_TRUE(view.Set(inDocs));
  ASSERT_EQ(view.Count(), 1u);
  EXPECT_EQ(view[0], 4u);
  EXPECT_FALSE(view.Offer(3));
}

TEST(OutputNames, NamesFromTheDiskStayInTheFolder) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"..\\..\\boot.ini", L".._.._boot.ini"},
      {L"a/b", L"a_b"},
      {L"file.txt:hidden", L"file.txt_hidden"},
      {L"..", L"._"},
      {L"", L"_"},
      {L"name. ", L"name._"},
      {L"con", L"_con"},
      {L"LPT1.txt", L"_LPT1.txt"},
      {L"Com9 .log", L"_Com9 .log"},
      {L"console", L"console"},
      {L"a\x01?b", L"a__b"},
      {L"Ωmega.txt", L"Ωmega.txt"},
  };
  for (const auto& [name, safe] : cases) EXPECT_EQ(SafeFileName(name), safe) << formats::ToUtf8(name);

  OutputNames names(L"D:\\out",
                    [](const std::wstring& path) { return formats::SameText(path, L"D:\\out\\a (2).txt"); });
  EXPECT_EQ(names.PathFor(L"a.txt"), L"D:\\out\\a.txt");
  EXPECT_EQ(names.PathFor(L"A.TXT"), L"D:\\out\\A (3).TXT");
  EXPECT_EQ(names.PathFor(L"a.txt"), L"D:\\out\\a (4).txt");
  EXPECT_EQ(names.PathFor(L".profile"), L"D:\\out\\.profile");
  EXPECT_EQ(names.PathFor(L".profile"), L"D:\\out\\.profile (2)");
  EXPECT_EQ(OutputNames::StreamPath(L"D:\\out\\a.txt", L"x:\\y"), L"D:\\out\\a.txt:x__y");
}

// Counts what is read from it, and takes only aligned reads of whole sectors.
class CountingVolume final : public Volume {
 public:
  CountingVolume(uint32_t sectorSize, uint64_t sectors, uint64_t bad = UINT64_MAX)
      : sectorSize_(sectorSize), sectors_(sectors), bad_(bad) {}
  uint32_t SectorSize() const override { return sectorSize_; }
  uint64_t SectorCount() const override { return sectors_; }
  Status ReadSectors(uint64_t first, std::span<uint8_t> into) override {
    EXPECT_EQ(into.size() % sectorSize_, 0u);
    if (first + into.size() / sectorSize_ > sectors_) return error::EndOfFile;
    if (first <= bad_ && first + into.size() / sectorSize_ > bad_) return error::InvalidData;
    for (size_t i = 0; i < into.size(); ++i) into[i] = static_cast<uint8_t>((first * sectorSize_ + i) % 251);
    ++reads;
    return {};
  }
  bool Reopen() override {
    ++reopens;
    if (healsOnReopen) bad_ = UINT64_MAX;
    return true;
  }
  int reads = 0, reopens = 0;
  bool healsOnReopen = false;

 private:
  uint32_t sectorSize_;
  uint64_t sectors_;
  uint64_t bad_;
};

TEST(DiskBuffer, ServesTwoWindowsAndReadsOnAcrossThem) {
  for (const uint32_t sector : {512u, 4096u}) {
    SCOPED_TRACE(sector);
    const uint64_t sectors = 200 * 1024 / sector;
    CountingVolume volume(sector, sectors);
    DiskBuffer disk(volume);
    uint8_t bytes[100];
    const auto expect = [&](uint64_t offset, size_t count) {
      for (size_t i = 0; i < count; ++i) ASSERT_EQ(bytes[i], (offset + i) % 251) << offset + i;
    };
    // Starts in the last bytes of one window and goes on into the next.
    EXPECT_EQ(disk.Read(0, std::span(bytes, 1)), 1u);
    EXPECT_EQ(disk.Read(65536 - 30, bytes), 100u);
    expect(65536 - 30, 100);
    EXPECT_EQ(volume.reads, 2);
    // Both windows are kept: going back reads nothing from the device.
    EXPECT_EQ(disk.Read(1000, std::span(bytes, 10)), 10u);
    EXPECT_EQ(disk.Read(70000, std::span(bytes, 10)), 10u);
    expect(70000, 10);
    EXPECT_EQ(volume.reads, 2);
    // The end of the volume ends a read.
    EXPECT_EQ(disk.Read(sectors * sector - 40, bytes), 40u);
    EXPECT_EQ(disk.Read(sectors * sector, bytes), 0u);
  }
  // A failed read opens the volume again once, which brings back a medium that was put back in; of a window with a
  // bad sector, those before it are still read.
  for (const bool heals : {true, false}) {
    CountingVolume volume(512, 1000, 300);
    volume.healsOnReopen = heals;
    DiskBuffer disk(volume);
    uint8_t bytes[100];
    EXPECT_EQ(disk.Read(300 * 512 - 60, bytes), heals ? 100u : 60u);
    // Once for each window that could not be read: the one before the bad sector and the one that starts on it.
    EXPECT_EQ(volume.reopens, heals ? 1 : 2);
  }
}

TEST(Logger, KeepsEveryLineAndHandsItToTheSubscribers) {
  Logger log([] { return std::wstring(L"2024-05-01 10:00:00"); });
  std::vector<std::pair<LogType, std::wstring>> seen;
  const size_t id = log.Subscribe([&](LogType type, const std::wstring& line) { seen.emplace_back(type, line); });
  log.Log(LogType::Warning, L"Scan terminated by user");
  log.Unsubscribe(id);
  // From other threads too, and from within a subscriber.
  log.Subscribe([&](LogType type, const std::wstring&) {
    if (type == LogType::Error) log.Log(LogType::Debug, L"again");
  });
  std::thread other([&] { log.Log(LogType::Error, L"Couldn't scan disk [-E-]: ERR_COULD_NOT_READ_DISK"); });
  other.join();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, LogType::Warning);
  EXPECT_EQ(seen[0].second, L"[2024-05-01 10:00:00] Scan terminated by user");
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Lines().back(), L"[2024-05-01 10:00:00] again");
}

TEST(Errors, HaveTheirNamesAndSeverity) {
  EXPECT_EQ(ErrorName(Error::CouldNotReadDisk), L"ERR_COULD_NOT_READ_DISK");
  EXPECT_EQ(ErrorName(Error::InitializationError), L"ERR_INITIALIZATION_ERROR");
  EXPECT_FALSE(IsFatal(Error::UserAbort));
  EXPECT_TRUE(IsFatal(Error::AlreadyScanning));
  EXPECT_EQ(FileSystemName(FileSystem::Fat32), L"Fat32");
}

}  // namespace
}  // namespace undelete
