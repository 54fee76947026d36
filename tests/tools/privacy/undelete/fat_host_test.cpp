#include "disk/fat.h"
#include "images.h"

namespace undelete {
namespace {

using formats::Bytes;

struct Planted {
  const char* path;    // as it was written, below the root
  const char* listed;  // as the scan lists it: a short name has lost its first character to the deletion mark
  const char* pattern;
  size_t size;
};

// Deleted files of every kind: long and short names, in the root, a live folder and a deleted one.
const Planted kDeleted[] = {
    {"Long file name.txt", "Long file name.txt", "long", 3000},
    {"SHORT.TXT", "$HORT.TXT", "short", 700},
    {"big.bin", "$ig.bin", "big", 200000},
    {"live/åsa long name.txt", "live\\åsa long name.txt", "asa", 1500},
    {"gone/kept in gone.txt", "$one\\kept in gone.txt", "kept", 2500},
    {"gone/deep/deeper.txt", "$one\\$eep\\$eeper.txt", "deeper", 900},
};

// A FAT volume made and changed by the usual tools. reused.bin is deleted first and its clusters then taken by a
// file that fills the volume; the others are deleted after that, so their clusters are still free.
Bytes MakeVolume(int bits, uint32_t sector = 512) {
  ::test::HostFolder folder;
  const std::string size = bits == 12 ? "1440" : bits == 16 ? "32768" : "40000";
  const std::string tools = "MTOOLS_SKIP_CHECK=1 ";
  folder.Run("mkfs.fat -C -F " + std::to_string(bits) + " -S " + std::to_string(sector) +
             (bits == 32 || sector > 512 ? " -s 1" : "") + " -n FAT" + std::to_string(bits) + "VOL v.img " + size +
             " >/dev/null");
  folder.Run(tools + "mmd -i v.img ::/live ::/gone ::/gone/deep");
  const auto put = [&](const std::string& path, const Bytes& content) {
    ::test::WriteHostFile(folder / "f", content);
    folder.Run(tools + "mcopy -i v.img f '::/" + path + "'");
  };
  for (const Planted& file : kDeleted) put(file.path, test::Pattern(file.pattern, file.size));
  put("live/keep.txt", test::Pattern("keep", 100));
  put("reused.bin", test::Pattern("reused", 8192));
  folder.Run(tools + "mdel -i v.img ::/reused.bin");
  const std::string free =
      folder.Run(tools + "mdir -i v.img ::/ | sed -n 's/ *\\([0-9 ]*\\) bytes free/\\1/p' | tr -d ' '");
  put("live/after.bin", Bytes(std::stoull(free), 'a'));
  for (const Planted& file : kDeleted) {
    if (!std::string_view(file.path).starts_with("gone/"))
      folder.Run(tools + "mdel -i v.img '::/" + std::string(file.path) + "'");
  }
  folder.Run(tools + "mdeltree -i v.img ::/gone");
  return ::test::ReadHostFile(folder / "v.img");
}

std::wstring Wide(std::string_view utf8) { return formats::FromUtf8(utf8); }

TEST(FatImage, RecoversLongAndShortNamesInLiveAndDeletedFolders) {
  for (const auto& [bits, sector] : {std::pair{12, 512u}, {16, 512u}, {32, 512u}, {16, 4096u}}) {
    SCOPED_TRACE(std::to_string(bits) + " " + std::to_string(sector));
    test::Image image(MakeVolume(bits, sector), sector);
    VolumeInfo info;
    ASSERT_EQ(Probe(image.volume, info), Error::NoError);
    EXPECT_EQ(static_cast<int>(info.system), bits == 12 ? 1 : bits == 16 ? 2 : 3);
    const std::wstring root = L"E: (FAT" + std::to_wstring(bits) + L"VOL)";
    EXPECT_EQ(info.label, root.substr(4, root.size() - 5));
    const FoundFiles found = test::ScanAll(image.volume);

    std::vector<std::wstring> paths, expected = {root, root + L"\\live", root + L"\\$one", root + L"\\$one\\$eep"};
    for (size_t i = 0; i < found.Count(); ++i) paths.push_back(found.FullPath(i));
    for (const Planted& file : kDeleted) {
      expected.push_back(root + L"\\" + Wide(file.listed));
      const size_t index = test::Find(found, expected.back());
      ASSERT_NE(index, SIZE_MAX) << formats::ToUtf8(expected.back());
      EXPECT_EQ(found[index].file.condition, 100);
      const test::Copied copied = test::RecoverToMemory(image.volume, found[index].file);
      EXPECT_TRUE(copied.result.whole);
      EXPECT_EQ(OutcomeOf(found[index].file, copied.result), Outcome::kWhole);
      EXPECT_TRUE(copied.bytes == test::Pattern(file.pattern, file.size)) << file.path;
    }
    expected.push_back(root + L"\\$eused.bin");
    EXPECT_THAT(paths, testing::UnorderedElementsAreArray(expected));
    const size_t reused = test::Find(found, root + L"\\$eused.bin");
    ASSERT_NE(reused, SIZE_MAX);
    EXPECT_EQ(found[reused].file.condition, 0);
    // Every byte could be read, but they are another file's now, and the summary says so.
    const test::Copied overwritten = test::RecoverToMemory(image.volume, found[reused].file);
    EXPECT_EQ(overwritten.bytes, Bytes(8192, 'a'));
    EXPECT_TRUE(overwritten.result.whole);
    EXPECT_EQ(OutcomeOf(found[reused].file, overwritten.result), Outcome::kOverwritten);
  }
}

// The 32-byte entry in the fixed root whose eleven name bytes, but for the first, are these.
size_t RootEntry(const Bytes& image, const fat::Geometry& geometry, std::string_view name) {
  for (size_t at = geometry.rootOffset; at < geometry.dataOffset; at += 32) {
    if (std::equal(name.begin() + 1, name.end(), image.begin() + at + 1)) return at;
  }
  ADD_FAILURE() << name;
  return 0;
}

TEST(FatImage, DamagedChainsAndFoldersEnd) {
  Bytes bytes = MakeVolume(16);
  const fat::Geometry geometry = *fat::ParseBoot(bytes, bytes.size());
  // The live folder's chain comes back to itself.
  const size_t live = RootEntry(bytes, geometry, "LIVE       ");
  const uint16_t cluster = bytes[live + 26] | bytes[live + 27] << 8;
  bytes[geometry.fatOffset + cluster * 2] = static_cast<uint8_t>(cluster);
  bytes[geometry.fatOffset + cluster * 2 + 1] = static_cast<uint8_t>(cluster >> 8);
  // FAT16 keeps other things in the high cluster word.
  const size_t big = RootEntry(bytes, geometry, "?IG     BIN");
  bytes[big + 20] = 0x34;
  bytes[big + 21] = 0x12;
  // The deleted folder names itself as its own subfolder, which is not walked again.
  const size_t gone = RootEntry(bytes, geometry, "?ONE       ");
  const uint16_t goneCluster = bytes[gone + 26] | bytes[gone + 27] << 8;
  for (size_t at = geometry.ClusterOffset(goneCluster); at < geometry.ClusterOffset(goneCluster + 1); at += 32) {
    if (std::string_view(reinterpret_cast<const char*>(&bytes[at + 1]), 10) == "EEP       ") {
      bytes[at + 26] = static_cast<uint8_t>(goneCluster);
      bytes[at + 27] = static_cast<uint8_t>(goneCluster >> 8);
    }
  }
  test::Image image(std::move(bytes));
  const FoundFiles found = test::ScanAll(image.volume);
  size_t asa = 0, kept = 0;
  for (size_t i = 0; i < found.Count(); ++i) {
    asa += found[i].file.name == Wide("åsa long name.txt");
    kept += found[i].file.name == L"kept in gone.txt";
  }
  EXPECT_EQ(asa, 1u);
  EXPECT_EQ(kept, 1u);
  const size_t index = test::Find(found, L"E: (FAT16VOL)\\$ig.bin");
  ASSERT_NE(index, SIZE_MAX);
  EXPECT_TRUE(test::RecoverToMemory(image.volume, found[index].file).bytes == test::Pattern("big", 200000));
}

// A live folder made after a deleted one takes its freed cluster (and a later root slot, for its long name); a
// folder whose name begins with the byte 0xE5 is written with 0x05 in its place.
TEST(FatImage, FindsFilesInFoldersThatReuseAClusterOrBeginWith0x05) {
  ::test::HostFolder folder;
  const std::string tools = "MTOOLS_SKIP_CHECK=1 ";
  folder.Run("mkfs.fat -C -F 12 -n REUSE v.img 1440 >/dev/null");
  folder.Run(tools + "mmd -i v.img ::/old ::/keep ::/xdir");
  const auto put = [&](const std::string& path, const std::string& pattern) {
    ::test::WriteHostFile(folder / "f", test::Pattern(pattern, 1000));
    folder.Run(tools + "mcopy -i v.img f '::/" + path + "'");
  };
  put("old/in old.txt", "old");
  folder.Run(tools + "mdeltree -i v.img ::/old");
  folder.Run(tools + "mmd -i v.img '::/New folder name'");
  put("New folder name/in new.txt", "new");
  put("xdir/in sigma.txt", "sigma");
  folder.Run(tools + "mmd -i v.img ::/xdir/sub");
  put("xdir/sub/in sub.txt", "sub");
  folder.Run(tools + "mdel -i v.img '::/New folder name/in new.txt' '::/xdir/in sigma.txt' '::/xdir/sub/in sub.txt'");
  Bytes bytes = ::test::ReadHostFile(folder / "v.img");
  const fat::Geometry geometry = *fat::ParseBoot(bytes, bytes.size());
  const size_t old = RootEntry(bytes, geometry, "?LD        "), fresh = RootEntry(bytes, geometry, "NEWFOL~1   ");
  ASSERT_EQ(bytes[old], 0xE5);
  ASSERT_TRUE(std::equal(bytes.begin() + old + 26, bytes.begin() + old + 28, bytes.begin() + fresh + 26));
  bytes[RootEntry(bytes, geometry, "XDIR       ")] = 0x05;

  for (const bool system : {false, true}) {
    SCOPED_TRACE(system);
    test::Image image(bytes);
    ScanOptions options;
    options.folders = {L"e:\\"};
    options.drive = L'E';
    // A code page of two-byte characters reads the name's bytes as a whole.
    if (system) {
      options.oemText = [](formats::ByteView name) {
        std::wstring text = fat::Oem437(name);
        if (text.starts_with(L"\u03c3D")) text.replace(0, 2, L"\u6f22");
        return text;
      };
    }
    FoundFiles found;
    ASSERT_EQ(Scan(image.volume, options, {}, {.found = [&](FoundFile&& file) { found.Add(L'E', std::move(file)); }}),
              Error::NoError);
    const std::wstring root = L"E: (REUSE)\\";
    for (const auto& [path, pattern] : {std::pair{L"New folder name\\in new.txt", "new"},
                                        {L"$ld\\in new.txt", "new"},
                                        {system ? L"\u6f22ir\\in sigma.txt" : L"\u03c3dir\\in sigma.txt", "sigma"}}) {
      const size_t index = test::Find(found, root + path);
      ASSERT_NE(index, SIZE_MAX) << formats::ToUtf8(path);
      EXPECT_EQ(test::RecoverToMemory(image.volume, found[index].file).bytes, test::Pattern(pattern, 1000));
    }
  }

  // A folder made and deleted again and again leaves deleted entries that all name the cluster that the live one
  // holds now. However many of them come first, the live folder and those below it are walked on their own path.
  const size_t live = RootEntry(bytes, geometry, "XDIR       ");
  size_t end = live;
  while (bytes[end] != 0) end += 32;
  for (size_t i = 0; i <= 10; ++i) std::copy_n(bytes.begin() + live, 32, bytes.begin() + end + i * 32);
  for (size_t i = 0; i < 10; ++i) bytes[end + i * 32] = 0xE5;
  bytes[live] = 0xE5;
  test::Image image(std::move(bytes));
  const FoundFiles found = test::ScanAll(image.volume);
  EXPECT_NE(test::Find(found, L"E: (REUSE)\\\u03c3dir\\in sigma.txt"), SIZE_MAX);
  EXPECT_NE(test::Find(found, L"E: (REUSE)\\\u03c3dir\\sub\\in sub.txt"), SIZE_MAX);
  EXPECT_NE(test::Find(found, L"E: (REUSE)\\$dir\\in sigma.txt"), SIZE_MAX);
}

Bytes BootSector(uint32_t clusters, bool fat32) {
  Bytes boot(512, 0);
  const auto put = [&](size_t at, uint32_t value, size_t size) {
    for (size_t i = 0; i < size; ++i) boot[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  const uint32_t fatSectors = (clusters + 2) * 4 / 512 + 1, rootEntries = fat32 ? 0 : 512;
  put(0x0B, 512, 2);
  put(0x0D, 1, 1);
  put(0x0E, 1, 2);
  put(0x10, 1, 1);
  put(0x11, rootEntries, 2);
  put(0x20, 1 + fatSectors + rootEntries / 16 + clusters, 4);
  put(fat32 ? 0x24 : 0x16, fatSectors, fat32 ? 4 : 2);
  put(0x2C, 2, 4);
  return boot;
}

TEST(FatBoot, TypeFollowsTheClusterCountAndGeometryMustBePossible) {
  const struct {
    uint32_t clusters;
    bool fat32;
    FileSystem type;
  } cases[] = {{4084, false, FileSystem::Fat12},
               {4085, false, FileSystem::Fat16},
               {65524, false, FileSystem::Fat16},
               {65525, true, FileSystem::Fat32},
               {65525, false, FileSystem::Unknown}};  // FAT32 has no fixed root
  for (const auto& c : cases) {
    const std::optional<fat::Geometry> geometry = fat::ParseBoot(BootSector(c.clusters, c.fat32), UINT64_MAX);
    EXPECT_EQ(geometry ? geometry->type : FileSystem::Unknown, c.type) << c.clusters;
    if (geometry) {
      EXPECT_EQ(geometry->clusterCount, c.clusters);
    }
  }
  // A volume cut short keeps the type that its boot sector declares, but only the clusters that it holds.
  const std::optional<fat::Geometry> cut = fat::ParseBoot(BootSector(100000, true), 1 << 20);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->type, FileSystem::Fat32);
  EXPECT_EQ(cut->clusterCount, 2048 - 1 - (100002 * 4 / 512 + 1));
  Bytes zeroed(4096, 0), ntfsWithoutGeometry(4096, 0), oddCluster = BootSector(5000, false);
  std::copy_n("NTFS    ", 8, ntfsWithoutGeometry.begin() + 3);
  oddCluster[0x0D] = 3;
  for (Bytes* boot : {&zeroed, &ntfsWithoutGeometry, &oddCluster}) {
    formats::MemorySource source(*boot);
    ImageVolume volume(source, 512);
    VolumeInfo info;
    EXPECT_EQ(Probe(volume, info), Error::NoError);
    EXPECT_EQ(info.system, FileSystem::Unknown);
    EXPECT_EQ(Scan(volume, {}, {}, {}), Error::InvalidParameter);
  }
  EXPECT_EQ(fat::DosTime(0x5022, 0x1883), 132224078460000000u);  // 2 January 2020, 03:04:06
}

TEST(FatImage, SurvivesMutatedMetadata) {
  const Bytes sound = MakeVolume(12);
  const size_t span = 32768;
  int listed = 0;
  ::test::ForEachMutation(formats::ByteView(sound).first(span), 400, [&](formats::ByteView front) {
    Bytes bytes(front.begin(), front.end());
    bytes.insert(bytes.end(), sound.begin() + span, sound.end());
    test::Image image(std::move(bytes));
    Error error;
    const FoundFiles found = test::ScanAll(image.volume, L'E', {}, &error);
    for (size_t i = 0; i < found.Count(); ++i) {
      if (found[i].file.folder) continue;
      ++listed;
      formats::MemorySink sink(64 << 20);
      const Recovered result = Recover(image.volume, found[i].file, sink, {});
      EXPECT_EQ(result.written, found[i].file.size);
    }
  });
  EXPECT_GT(listed, 400);
}

}  // namespace
}  // namespace undelete

namespace undelete {
namespace {

TEST(Scan, SearchesTheChosenFoldersReportsProgressAndStops) {
  test::Image fat(MakeVolume(16));
  test::Image ntfs(test::Gunzip("ntfs.img.gz"));
  const struct {
    Volume& volume;
    const wchar_t* folder;
    std::vector<std::wstring> files;
  } cases[] = {
      {fat.volume, L"E:\\Live", {L"åsa long name.txt"}},
      {fat.volume, L"e:\\liv", {}},
      {ntfs.volume, L"e:\\DOCS\\", {L"fragmented.bin", L"sparse.bin"}},
      {ntfs.volume, L"e:\\doc", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(formats::ToUtf8(c.folder));
    ScanOptions options;
    options.drive = L'E';
    options.folders = {c.folder};
    std::vector<std::wstring> files;
    std::vector<int> progress;
    const ScanEvents events{.found =
                                [&](FoundFile&& file) {
                                  if (!file.folder) files.push_back(file.name);
                                },
                            .progress = [&](int percent) { progress.push_back(percent); }};
    EXPECT_EQ(Scan(c.volume, options, {}, events), Error::NoError);
    EXPECT_THAT(files, testing::UnorderedElementsAreArray(c.files));
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);

    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(Scan(c.volume, options, stop.get_token(), events), Error::UserAbort);
  }
  const FoundFiles found = test::ScanAll(ntfs.volume);
  std::stop_source stop;
  formats::MemorySink sink;
  const Recovered stopped = Recover(ntfs.volume, found[test::Find(found, L"E: (Fixture)\\many\\listed.bin")].file, sink,
                                    stop.get_token(), [&](int percent) {
                                      if (percent >= 10) stop.request_stop();
                                    });
  EXPECT_EQ(stopped.error, Error::UserAbort);
  EXPECT_FALSE(stopped.whole);
  EXPECT_LT(sink.bytes.size(), 600u * 4096);
}

}  // namespace
}  // namespace undelete
