#include "disk/lznt1.h"
#include "disk/ntfs.h"
#include "images.h"

#include <set>

namespace undelete {
namespace {

using formats::Bytes;
using test::Image;

constexpr uint64_t kRecordSize = 1024;

// The byte offset of a record in the main image, whose MFT lies in one piece.
uint64_t RecordAt(const Bytes& image, uint64_t number) {
  formats::ByteReader boot(image);
  return boot.Seek(0x30).U64() * 4096 + number * kRecordSize;
}

// The offset in the image of the record's first attribute of that type.
uint64_t AttributeAt(const Bytes& image, uint64_t number, uint32_t type) {
  const uint64_t record = RecordAt(image, number);
  formats::ByteReader reader(formats::ByteView(image).subspan(record, kRecordSize));
  for (uint64_t at = reader.Seek(0x14).U16(); at < kRecordSize;) {
    reader.Seek(at);
    const uint32_t found = reader.U32(), length = reader.U32();
    if (found == type) return record + at;
    if (found == 0xFFFFFFFF || length == 0) break;
    at += length;
  }
  ADD_FAILURE() << "no attribute " << type << " in record " << number;
  return 0;
}

// The offset of the value of a resident one.
uint64_t ValueAt(const Bytes& image, uint64_t number, uint32_t type) {
  const uint64_t attribute = AttributeAt(image, number, type);
  return attribute + (image[attribute + 0x14] | image[attribute + 0x15] << 8);
}

void Put(Bytes& image, uint64_t at, uint64_t value, size_t size) {
  for (size_t i = 0; i < size; ++i, value >>= 8) image[at + i] = static_cast<uint8_t>(value);
}

Bytes SparseContent() {
  Bytes expected(262144, 0);
  const Bytes data = test::Pattern("sparse", 12288);
  for (const auto& [block, at] : {std::pair{0, 0}, {1, 32}, {2, 63}}) {
    std::copy_n(data.begin() + block * 4096, 4096, expected.begin() + at * 4096);
  }
  return expected;
}

TEST(NtfsImage, RecoversEachKindOfFileWithItsNameAndFolder) {
  Image image(test::Gunzip("ntfs.img.gz"));
  const FoundFiles found = test::ScanAll(image.volume);
  DiskBuffer disk(image.volume);
  std::optional<ntfs::Mft> mft = ntfs::Mft::Open(disk);
  ASSERT_TRUE(mft);
  enum Shape { kResident, kPieces, kSparse, kCompressed, kListed, kPlain };
  const struct {
    const wchar_t* path;
    Bytes content;
    Shape shape;
  } cases[] = {
      {L"E: (Fixture)\\Ωmega résumé.txt", test::Pattern("resident", 300), kResident},
      {L"E: (Fixture)\\docs\\fragmented.bin", test::Pattern("fragmented", 81920), kPieces},
      {L"E: (Fixture)\\docs\\sparse.bin", SparseContent(), kSparse},
      {L"E: (Fixture)\\packed\\compressed.txt", test::Pattern("compressed", 102400), kCompressed},
      {L"E: (Fixture)\\many\\listed.bin", test::Pattern("listed", 600 * 4096), kListed},
      {L"E: (Fixture)\\gone\\inner.txt", test::Pattern("inner", 6000), kPlain},
      {L"E: (Fixture)\\streams.txt", test::Pattern("streams", 2000), kPlain},
      {L"E: (Fixture)\\crowd\\f2399.txt", test::Pattern("crowd", 200), kResident},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(formats::ToUtf8(c.path));
    const size_t index = test::Find(found, c.path);
    ASSERT_NE(index, SIZE_MAX);
    const FoundFile& file = found[index].file;
    EXPECT_EQ(file.condition, 100);
    const test::Copied copied = test::RecoverToMemory(image.volume, file);
    EXPECT_EQ(copied.result.error, Error::NoError);
    EXPECT_TRUE(copied.result.whole);
    EXPECT_TRUE(copied.bytes == c.content);

    // The image really holds the shape that the case is about.
    const std::optional<ntfs::Record> record = mft->ReadRecord(file.location);
    ASSERT_TRUE(record);
    const std::optional<ntfs::DataStream> data = mft->Data(*record, L"");
    ASSERT_TRUE(data);
    const auto sparseRuns = std::ranges::count_if(data->runs, [](const ntfs::Run& run) { return run.cluster < 0; });
    const bool listed = std::ranges::any_of(
        record->attributes, [](const ntfs::Attribute& a) { return a.type == ntfs::type::AttributeList; });
    EXPECT_EQ(data->resident, c.shape == kResident);
    EXPECT_EQ(data->compressed, c.shape == kCompressed);
    EXPECT_EQ(listed, c.shape == kListed);
    if (c.shape == kPieces) {
      EXPECT_GT(data->runs.size(), 1u);
    }
    if (c.shape == kSparse || c.shape == kCompressed) {
      EXPECT_GT(sparseRuns, 0);
    }
  }

  // The MFT is in pieces, and the record numbers go on across them.
  const uint64_t firstPiece = mft->Runs().front().length * 4096 / kRecordSize;
  EXPECT_GT(mft->Runs().size(), 1u);
  EXPECT_GE(found[test::Find(found, L"E: (Fixture)\\crowd\\f2399.txt")].file.location, firstPiece);

  const FoundFile& streams = found[test::Find(found, L"E: (Fixture)\\streams.txt")].file;
  EXPECT_EQ(NamedStreams(image.volume, streams), std::vector<std::wstring>{L"extra"});
  std::string text;
  for (int i = 0; i < 3; ++i) text += "named stream data\n";
  EXPECT_TRUE(test::RecoverToMemory(image.volume, streams, L"extra").bytes == Bytes(text.begin(), text.end()));
  EXPECT_EQ(test::RecoverToMemory(image.volume, streams, L"none").result.error, Error::InvalidParameter);
}

TEST(NtfsImage, ListsDeletedFilesOnlyUnderTheirFolders) {
  Image image(test::Gunzip("ntfs.img.gz"));
  const FoundFiles found = test::ScanAll(image.volume);
  std::vector<std::wstring> files, folders;
  for (size_t i = 0; i < found.Count(); ++i) (found[i].file.folder ? folders : files).push_back(found.FullPath(i));
  // No live file, no empty record, no folder without a result; the deleted folder keeps its name.
  EXPECT_THAT(folders, testing::ElementsAre(L"E: (Fixture)", L"E: (Fixture)\\docs", L"E: (Fixture)\\packed",
                                            L"E: (Fixture)\\many", L"E: (Fixture)\\gone", L"E: (Fixture)\\crowd"));
  EXPECT_EQ(files.size(), 9u);
  EXPECT_EQ(found.FileCount(), 9u);
  EXPECT_TRUE(found[test::Find(found, L"E: (Fixture)\\gone")].file.deleted);
  EXPECT_FALSE(found[test::Find(found, L"E: (Fixture)\\docs")].file.deleted);
}

TEST(NtfsImage, ReusedClustersLowerTheCondition) {
  Image image(test::Gunzip("ntfs.img.gz"));
  const FoundFiles found = test::ScanAll(image.volume);
  const size_t reused = test::Find(found, L"E: (Fixture)\\reused.bin");
  ASSERT_NE(reused, SIZE_MAX);
  EXPECT_LT(found[reused].file.condition, 100);
  // The bytes there are now another file's, which the summary tells.
  const test::Copied copied = test::RecoverToMemory(image.volume, found[reused].file);
  EXPECT_FALSE(copied.bytes == test::Pattern("reused", 65536));
  EXPECT_EQ(OutcomeOf(found[reused].file, copied.result),
            found[reused].file.condition == 0 ? Outcome::kOverwritten : Outcome::kReused);
}

TEST(NtfsImage, DamagedRecordsKeepTheOthersTrue) {
  Bytes bytes = test::Gunzip("ntfs.img.gz");
  // The record before fragmented.bin is no FILE record any more; the walk steps one record, not one cluster.
  Put(bytes, RecordAt(bytes, 70), 0x44414142, 4);
  // The deleted folder's record now holds a file: its contents hang under a lost folder.
  Put(bytes, RecordAt(bytes, 67) + 0x16, 0x01, 2);
  // docs and packed name each other as parent.
  Put(bytes, ValueAt(bytes, 64, ntfs::type::FileName), 65, 6);
  Put(bytes, ValueAt(bytes, 65, ntfs::type::FileName), 64, 6);
  Image image(std::move(bytes));
  const FoundFiles found = test::ScanAll(image.volume);
  const size_t fragmented = test::Find(found, L"E: (Fixture)\\packed\\docs\\fragmented.bin");
  ASSERT_NE(fragmented, SIZE_MAX);
  EXPECT_EQ(found[fragmented].file.location, 71u);
  EXPECT_TRUE(test::RecoverToMemory(image.volume, found[fragmented].file).bytes == test::Pattern("fragmented", 81920));
  EXPECT_NE(test::Find(found, L"E: (Fixture)\\packed\\docs\\sparse.bin"), SIZE_MAX);
  EXPECT_NE(test::Find(found, L"E: (Fixture)\\Folder 67\\inner.txt"), SIZE_MAX);
  EXPECT_NE(test::Find(found, L"E: (Fixture)\\packed\\compressed.txt"), SIZE_MAX);
}

TEST(NtfsImage, WhatCannotBeReadWholeIsReportedSo) {
  Bytes bytes = test::Gunzip("ntfs.img.gz");
  // streams.txt marked encrypted.
  Put(bytes, ValueAt(bytes, 77, ntfs::type::StandardInformation) + 0x20, 0x4020, 4);
  Image image(std::move(bytes));
  const FoundFiles found = test::ScanAll(image.volume);
  const FoundFile& encrypted = found[test::Find(found, L"E: (Fixture)\\streams.txt")].file;
  EXPECT_TRUE(encrypted.encrypted);
  test::Copied copied = test::RecoverToMemory(image.volume, encrypted);
  EXPECT_EQ(copied.result.error, Error::AccessViolation);
  EXPECT_FALSE(copied.result.whole);
  EXPECT_TRUE(copied.bytes.empty());

  // A record taken again since the scan describes some other file now.
  FoundFile reused = found[test::Find(found, L"E: (Fixture)\\gone\\inner.txt")].file;
  ++reused.sequence;
  EXPECT_EQ(test::RecoverToMemory(image.volume, reused).result.error, Error::CouldNotReadDisk);

  // A file larger than its data still gets its recorded length, the rest in zeros.
  FoundFile longer = found[test::Find(found, L"E: (Fixture)\\docs\\fragmented.bin")].file;
  longer.size += 5000;
  copied = test::RecoverToMemory(image.volume, longer);
  EXPECT_EQ(copied.result.error, Error::NoError);
  EXPECT_FALSE(copied.result.whole);
  ASSERT_EQ(copied.bytes.size(), longer.size);
  EXPECT_TRUE(
      std::equal(copied.bytes.begin(), copied.bytes.begin() + 81920, test::Pattern("fragmented", 81920).begin()));
  EXPECT_EQ(std::count(copied.bytes.begin() + 81920, copied.bytes.end(), 0), 5000);
}

// What a damaged record claims is not taken at its word: not a size beyond the volume, not a runlist that cannot be
// decoded, and not MFT runs that come back to records already walked.
TEST(NtfsImage, DamagedSizesRunsAndMftRunsAreNotBelieved) {
  constexpr uint64_t kFragmented = 71;
  Bytes bytes = test::Gunzip("ntfs.img.gz");
  const uint64_t data = AttributeAt(bytes, kFragmented, ntfs::type::Data);
  Put(bytes, data + 0x30, INT64_MAX, 8);
  Image absurd(bytes);
  FoundFiles found = test::ScanAll(absurd.volume);
  size_t index = test::Find(found, L"E: (Fixture)\\docs\\fragmented.bin");
  ASSERT_NE(index, SIZE_MAX);
  // As much as its runs hold, which is all of it here; but a size that had to be cut is no proof of that, and the
  // summary does not call the file whole.
  EXPECT_EQ(found[index].file.size, 81920u);
  EXPECT_EQ(found[index].file.condition, 100);
  const test::Copied copied = test::RecoverToMemory(absurd.volume, found[index].file);
  EXPECT_TRUE(copied.bytes == test::Pattern("fragmented", 81920));
  EXPECT_EQ(OutcomeOf(found[index].file, copied.result), Outcome::kDamaged);
  // An output that fills up is a failure to write, not to read.
  formats::MemorySink full(50000);
  const Recovered unwritten = Recover(absurd.volume, found[index].file, full, {});
  EXPECT_EQ(unwritten.error, Error::FileIoError);
  EXPECT_FALSE(unwritten.output);
  EXPECT_EQ(OutcomeOf(found[index].file, unwritten), Outcome::kNotWritten);

  // Its second run's header now asks for a length of fifteen bytes.
  bytes = test::Gunzip("ntfs.img.gz");
  const uint64_t runs = data + (bytes[data + 0x20] | bytes[data + 0x21] << 8);
  const uint8_t first = bytes[runs];
  bytes[runs + 1 + (first & 0x0F) + (first >> 4)] = 0x0F;
  Image undecodable(bytes);
  found = test::ScanAll(undecodable.volume);
  index = test::Find(found, L"E: (Fixture)\\docs\\fragmented.bin");
  ASSERT_NE(index, SIZE_MAX);
  EXPECT_EQ(found[index].file.condition, 0);
  // Not another file's clusters: where its data lies is what cannot be told.
  const test::Copied undecoded = test::RecoverToMemory(undecodable.volume, found[index].file);
  EXPECT_FALSE(undecoded.result.whole);
  EXPECT_EQ(OutcomeOf(found[index].file, undecoded.result), Outcome::kDamaged);

  // The MFT's second piece starts where its first does.
  Bytes looped = test::Gunzip("ntfs.img.gz");
  const uint64_t mftData = AttributeAt(looped, 0, ntfs::type::Data);
  const uint64_t mftRuns = mftData + (looped[mftData + 0x20] | looped[mftData + 0x21] << 8);
  const uint8_t header = looped[mftRuns];
  const uint64_t second = mftRuns + 1 + (header & 0x0F) + (header >> 4);
  for (size_t i = 0; i < static_cast<size_t>(looped[second] >> 4); ++i)
    looped[second + 1 + (looped[second] & 0x0F) + i] = 0;
  Image loop(std::move(looped));
  DiskBuffer disk(loop.volume);
  const std::optional<ntfs::Mft> mft = ntfs::Mft::Open(disk);
  ASSERT_TRUE(mft);
  ASSERT_GT(mft->Runs().size(), 1u);
  EXPECT_LT(mft->Runs()[1].cluster, 0);
  found = test::ScanAll(loop.volume);
  size_t copies = 0;
  for (size_t i = 0; i < found.Count(); ++i) copies += found[i].file.name == L"fragmented.bin";
  EXPECT_EQ(copies, 1u);
  // What lay in the lost piece is lost with it.
  EXPECT_EQ(test::Find(found, L"E: (Fixture)\\crowd\\f2399.txt"), SIZE_MAX);
}

// An attribute list is followed once per record, whatever is looked up in it afterwards.
TEST(NtfsImage, AnAttributeListIsReadOncePerRecordItNames) {
  Image image(test::Gunzip("ntfs.img.gz"));
  const FoundFiles found = test::ScanAll(image.volume);
  const FoundFile& listed = found[test::Find(found, L"E: (Fixture)\\many\\listed.bin")].file;
  DiskBuffer disk(image.volume);
  std::optional<ntfs::Mft> mft = ntfs::Mft::Open(disk);
  ASSERT_TRUE(mft);
  const std::optional<ntfs::Record> record = mft->ReadRecord(listed.location);
  ASSERT_TRUE(record);
  const uint64_t before = mft->RecordReads();
  const ntfs::Record gathered = mft->Gathered(*record);
  const uint64_t reads = mft->RecordReads() - before;
  EXPECT_GE(reads, 1u);
  std::set<uint64_t> holders;
  for (const ntfs::Attribute& attribute : gathered.attributes) EXPECT_NE(attribute.type, ntfs::type::AttributeList);
  for (const uint32_t type : {ntfs::type::StandardInformation, ntfs::type::FileName, ntfs::type::Data}) {
    EXPECT_FALSE(mft->Find(gathered, type).empty()) << type;
  }
  ASSERT_TRUE(mft->Data(gathered, L""));
  EXPECT_EQ(mft->Data(gathered, L"")->size, 600u * 4096);
  EXPECT_EQ(mft->RecordReads() - before, reads);
  // Each lookup in the record itself follows the whole list again.
  Ignore(mft->Find(*record, ntfs::type::Data));
  EXPECT_EQ(mft->RecordReads() - before, 2 * reads);
}

TEST(NtfsImage, ReadsVolumesOfLargeSectors) {
  Image image(test::Gunzip("ntfs4k.img.gz"), 4096);
  VolumeInfo info;
  EXPECT_EQ(Probe(image.volume, info), Error::NoError);
  EXPECT_EQ(info.system, FileSystem::Ntfs);
  EXPECT_EQ(info.label, L"Big");
  const FoundFiles found = test::ScanAll(image.volume, L'F');
  const std::pair<const wchar_t*, Bytes> cases[] = {{L"F: (Big)\\small.txt", test::Pattern("small", 200)},
                                                    {L"F: (Big)\\large.bin", test::Pattern("large", 50000)}};
  for (const auto& [path, content] : cases) {
    const size_t index = test::Find(found, path);
    ASSERT_NE(index, SIZE_MAX) << formats::ToUtf8(path);
    const test::Copied copied = test::RecoverToMemory(image.volume, found[index].file);
    EXPECT_TRUE(copied.result.whole);
    EXPECT_TRUE(copied.bytes == content) << formats::ToUtf8(path);
  }
}

TEST(NtfsRecords, FixupsArePer512BytesAndBoundedByTheRecord) {
  const auto record = [](uint16_t arrayOffset, uint16_t count, bool tailsMatch) {
    Bytes bytes(1024, 0x11);
    std::copy_n("FILE", 4, bytes.begin());
    Put(bytes, 4, arrayOffset, 2);
    Put(bytes, 6, count, 2);
    Put(bytes, 0x30, 0xABCD, 2);  // the sequence number, then the saved tails
    Put(bytes, 0x32, 0x2222, 2);
    Put(bytes, 0x34, 0x3333, 2);
    Put(bytes, 510, 0xABCD, 2);
    Put(bytes, 1022, tailsMatch ? 0xABCD : 0xABCE, 2);
    return bytes;
  };
  Bytes good = record(0x30, 3, true);
  ASSERT_TRUE(ntfs::ApplyFixups(good));
  EXPECT_EQ(good[510], 0x22);
  EXPECT_EQ(good[1023], 0x33);
  Bytes unfixed = record(0x30, 0, false);
  EXPECT_TRUE(ntfs::ApplyFixups(unfixed));
  const std::pair<uint16_t, uint16_t> rejected[] = {{0x30, 4}, {1020, 3}, {0x30, 600}};
  for (const auto& [offset, count] : rejected) {
    Bytes bytes = record(offset, count, true);
    EXPECT_FALSE(ntfs::ApplyFixups(bytes)) << offset << " " << count;
  }
  Bytes torn = record(0x30, 3, false);
  EXPECT_FALSE(ntfs::ApplyFixups(torn));
}

TEST(NtfsRecords, RunlistsStayOnTheVolume) {
  const struct {
    Bytes runs;
    std::vector<std::tuple<uint64_t, int64_t, uint64_t>> expected;  // VCN, cluster, length
  } cases[] = {
      // Forward, backward (a negative offset), sparse, and the end.
      {{0x21, 0x10, 0x00, 0x01, 0x11, 0x05, 0xF0, 0x01, 0x08, 0x00},
       {{10, 0, 0}, {0, 0x100, 0x10}, {0x10, 0xF0, 5}, {0x15, -1, 8}}},
      // A run that would leave the volume ends the list.
      {{0x11, 0x04, 0x10, 0x21, 0x04, 0xFF, 0x7F}, {{10, 0, 0}, {0, 0x10, 4}}},
      // A length field of no bytes ends it, as does a field wider than eight bytes.
      {{0x11, 0x04, 0x10, 0x10, 0x05}, {{10, 0, 0}, {0, 0x10, 4}}},
      {{0x19, 0x01}, {{10, 0, 0}}},
  };
  for (const auto& c : cases) {
    const std::vector<ntfs::Run> runs = ntfs::DecodeRuns(c.runs, 0, 0x1000);
    ASSERT_EQ(runs.size() + 1, c.expected.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      const auto [vcn, cluster, length] = c.expected[i + 1];
      EXPECT_EQ(runs[i].vcn, vcn);
      EXPECT_EQ(runs[i].cluster, cluster);
      EXPECT_EQ(runs[i].length, length);
    }
  }
}

// A chunk that holds "abc" and a back-reference that repeats it three times more.
const Bytes kSmallChunk = {0x05, 0xB0, 0x08, 'a', 'b', 'c', 0x06, 0x20};

TEST(Lznt1, ProducesWholeChunksAndRejectsDamage) {
  Bytes out(8192, 0xEE);
  ASSERT_EQ(DecompressLznt1(kSmallChunk, out), 4096u);
  EXPECT_EQ(std::string(out.begin(), out.begin() + 12), "abcabcabcabc");
  EXPECT_EQ(std::count(out.begin() + 12, out.begin() + 4096, 0), 4096 - 12);

  Bytes stored = {0xFF, 0x3F};
  stored.resize(4098, 'x');
  EXPECT_EQ(DecompressLznt1(stored, out), 4096u);
  Bytes twice = stored;
  formats::Append(twice, kSmallChunk);
  EXPECT_EQ(DecompressLznt1(twice, out), 8192u);
  EXPECT_EQ(out[4096 + 11], 'c');

  const Bytes damaged[] = {
      {0xFE, 0x3F, 'x', 'x', 'x', 'x'},           // a stored chunk of the wrong size
      {0x05, 0xB0, 0x01, 0x00, 0x10, 'a', 'b'},   // a back-reference before anything was produced
      {0x05, 0xB0, 0x02, 'a', 0x00, 0x30, 0, 0},  // one that points before the chunk's start
      {0x20, 0xB0, 'a', 'b'},                     // a chunk longer than the input
  };
  for (const Bytes& input : damaged) EXPECT_FALSE(DecompressLznt1(input, out)) << input.size();
}

// A volume of 4 KiB clusters in memory, for data streams laid out by hand.
struct Clusters {
  explicit Clusters(size_t count) : bytes(count * 4096) {}
  void Put(size_t cluster, const Bytes& data) { std::ranges::copy(data, bytes.begin() + cluster * 4096); }
  Bytes Read(ntfs::DataStream stream, bool* whole = nullptr) {
    formats::MemorySource source(bytes);
    ImageVolume volume(source, 512);
    DiskBuffer disk(volume);
    ntfs::Geometry geometry;
    geometry.clusterSize = 4096;
    geometry.clusterCount = bytes.size() / 4096;
    ntfs::DataReader reader(disk, geometry, std::move(stream));
    Bytes out(reader.Size());
    EXPECT_EQ(reader.Read(0, out), out.size());
    if (whole) *whole = reader.Whole();
    return out;
  }
  Bytes bytes;
};

ntfs::DataStream Stream(uint64_t size, bool compressed, std::vector<ntfs::Run> runs) {
  ntfs::DataStream stream;
  stream.resident = false;
  stream.size = stream.initialized = size;
  stream.compressed = compressed;
  stream.unitExponent = compressed ? 4 : 0;
  stream.runs = std::move(runs);
  return stream;
}

TEST(NtfsData, DecompressesOnlyCompressedStreamsAndUnitsAcrossRuns) {
  Clusters disk(8);
  disk.Put(1, kSmallChunk);
  const std::vector<ntfs::Run> oneCluster = {{0, 1, 1}, {1, -1, 15}};
  // A plain stream whose first bytes happen to look like a compressed chunk keeps them.
  const Bytes plain = disk.Read(Stream(8, false, oneCluster));
  EXPECT_TRUE(plain == Bytes(kSmallChunk.begin(), kSmallChunk.end()));
  EXPECT_EQ(formats::AsChars(disk.Read(Stream(12, true, oneCluster))), "abcabcabcabc");

  // A unit whose stored part lies in two runs far apart: a stored chunk that spills into the second run, and then
  // the small one.
  Bytes stored = {0xFF, 0x3F};
  for (int i = 0; i < 4096; ++i) stored.push_back(static_cast<uint8_t>(i * 7));
  formats::Append(stored, kSmallChunk);
  disk.Put(3, Bytes(stored.begin(), stored.begin() + 4096));
  disk.Put(6, Bytes(stored.begin() + 4096, stored.end()));
  bool whole = false;
  const Bytes spanning = disk.Read(Stream(4108, true, {{0, 3, 1}, {1, 6, 1}, {2, -1, 14}}), &whole);
  EXPECT_TRUE(whole);
  EXPECT_TRUE(std::equal(spanning.begin(), spanning.begin() + 4096, stored.begin() + 2));
  EXPECT_EQ(formats::AsChars(spanning).substr(4096), "abcabcabcabc");

  // Sparse runs and bytes past the initialised size read as zeros; a missing run does too, but not whole.
  disk.Put(2, Bytes(4096, 'q'));
  ntfs::DataStream partly = Stream(12288, false, {{0, 2, 1}, {1, -1, 1}, {2, 2, 1}});
  partly.initialized = 9000;
  const Bytes zeros = disk.Read(partly, &whole);
  EXPECT_TRUE(whole);
  EXPECT_EQ(std::count(zeros.begin(), zeros.end(), 'q'), 4096 + 9000 - 8192);
  disk.Read(Stream(12288, false, {{0, 2, 1}}), &whole);
  EXPECT_FALSE(whole);
  // A gap between runs loses the gap only.
  const Bytes gap = disk.Read(Stream(12288, false, {{0, 2, 1}, {2, 2, 1}}), &whole);
  EXPECT_FALSE(whole);
  EXPECT_EQ(std::count(gap.begin(), gap.end(), 'q'), 8192);
  EXPECT_EQ(std::count(gap.begin() + 4096, gap.begin() + 8192, 0), 4096);
}

// Bounds what a damaged image can make the parsers ask for; larger requests end the test.
TEST(NtfsImage, SurvivesMutatedMetadata) {
  const Bytes sound = test::Gunzip("ntfs.img.gz");
  const uint64_t mft = RecordAt(sound, 0);
  const size_t span = 96 * kRecordSize;
  int listed = 0;
  ::test::ForEachMutation(formats::ByteView(sound).subspan(mft, span), 300, [&](formats::ByteView records) {
    Bytes bytes(sound.begin(), sound.begin() + mft);
    formats::Append(bytes, records);
    bytes.insert(bytes.end(), sound.begin() + mft + span, sound.end());
    Image image(std::move(bytes));
    Error error;
    const FoundFiles found = test::ScanAll(image.volume, L'E', {}, &error);
    for (size_t i = 0; i < found.Count(); ++i) {
      if (found[i].file.folder) continue;
      ++listed;
      formats::MemorySink sink(64 << 20);
      const Recovered result = Recover(image.volume, found[i].file, sink, {});
      if (result.error == Error::NoError) {
        EXPECT_EQ(result.written, found[i].file.size);
      }
      for (const std::wstring& stream : NamedStreams(image.volume, found[i].file)) {
        formats::MemorySink more(64 << 20);
        Ignore(Recover(image.volume, found[i].file, more, {}, {}, stream));
      }
    }
  });
  // Most damage leaves most files findable; a run that found nothing tested nothing.
  EXPECT_GT(listed, 300);
}

}  // namespace
}  // namespace undelete

// Allocations that a damaged disk asks for must stay small.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=256:allocator_may_return_null=0"; }
