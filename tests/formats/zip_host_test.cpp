#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "formats/strings.h"
#include "formats/zip.h"
#include "formats/zip_format.h"
#include "host/host.h"

namespace formats::zip {
namespace {

constexpr wchar_t kPassword[] = L"tk4817";
// 4 March 2021, 05:06:07.1234567 UTC, and a second later for the access time and a day earlier for creation.
constexpr uint64_t kModified = 132593079671234567;
constexpr FileTimes kTimes{kModified, kModified + 10000000, kModified - 864000000000};

struct Item {
  NewEntry entry;
  Bytes content;
};

Bytes Text(size_t size) {
  std::string text;
  for (int line = 0; text.size() < size; ++line) text += "line " + std::to_string(line * 7 % 1000) + " of a text\n";
  text.resize(size);
  return Bytes(text.begin(), text.end());
}

std::vector<Item> SampleItems() {
  return {
      {{L"text.txt", Method::Deflate, kArchive, DosDateTime(2021, 3, 4, 5, 6, 7), kTimes}, Text(200000)},
      {{L"random.bin", Method::Store, kArchive | kReadOnly | kHidden}, test::RandomBytes(70000, 2)},
      {{L"packed random.bin"}, test::RandomBytes(5000, 3)},
      {{L"empty"}, {}},
      {{L"empty stored", Method::Store}, {}},
      {{FromUtf8("Grüße\\日本 😀.txt"), Method::Deflate, kArchive, kEarliestDosTime, kTimes}, Text(100)},
      {{L"Grüße/"}, {}},
  };
}

Bytes Archive(const std::vector<Item>& items, std::wstring_view password) {
  MemorySink sink;
  Writer writer(sink, password);
  for (const Item& item : items) EXPECT_TRUE(writer.Add(item.entry, item.content)) << ToUtf8(item.entry.name);
  EXPECT_TRUE(writer.Finish());
  return std::move(sink.bytes);
}

uint32_t Crc(ByteView bytes) { return static_cast<uint32_t>(crc32_z(0, bytes.data(), bytes.size())); }

TEST(Zip, KeepsContentNamesTimesAndAttributes) {
  const std::vector<Item> items = SampleItems();
  for (const std::wstring_view password : {L"", kPassword}) {
    const Bytes archive = Archive(items, password);
    MemorySource source(archive);
    Result<Reader> reader = Reader::Open(source);
    ASSERT_TRUE(reader) << reader.Error().Code();
    ASSERT_EQ(reader->Entries().size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      const Entry& entry = reader->Entries()[i];
      const NewEntry& written = items[i].entry;
      std::wstring name = written.name;
      std::ranges::replace(name, L'\\', L'/');
      EXPECT_EQ(entry.name, name);
      EXPECT_EQ(entry.size, items[i].content.size());
      EXPECT_EQ(entry.dosTime, written.dosTime);
      EXPECT_EQ(entry.times, written.times);
      EXPECT_EQ(entry.attributes, written.attributes | (name.ends_with(L'/') ? kDirectory : 0));
      EXPECT_EQ(entry.encrypted, !password.empty() && !entry.IsFolder());
      EXPECT_EQ(*reader->ExtractBytes(entry, 1 << 20, password), items[i].content) << ToUtf8(name);
    }
    EXPECT_LT(reader->Find(L"TEXT.TXT")->packedSize, 50000u);
    EXPECT_EQ(reader->Find(FromUtf8("grüße\\日本 😀.TXT")), &reader->Entries()[5]);
    EXPECT_EQ(reader->Find(L"text"), nullptr);
  }
}

// The header's check byte lets one wrong password in 256 through, and then the data fails its own check.
int WrongPasswordsTold(const Reader& reader, const Entry& entry) {
  int told = 0;
  for (const wchar_t* wrong : {L"tk4818", L"TK4817", L"tk481", L"tk48177", L"a", L"b", L"c", L"d"}) {
    MemorySink sink;
    const Status status = reader.Extract(entry, sink, wrong);
    EXPECT_FALSE(status) << ToUtf8(wrong);
    told += status == error::WrongPassword;
  }
  return told;
}

TEST(Zip, TellsAWrongPasswordFromDamage) {
  const Bytes archive = Archive(SampleItems(), kPassword);
  MemorySource source(archive);
  const Reader reader = *Reader::Open(source);
  for (const Entry& entry : reader.Entries()) {
    // An empty entry has no data to tell one in 256 wrong passwords by, and yields the same nothing for all.
    if (!entry.encrypted || entry.size == 0) continue;
    MemorySink sink;
    EXPECT_EQ(reader.Extract(entry, sink).Code(), error::WrongPassword.Code());
    EXPECT_GE(WrongPasswordsTold(reader, entry), 6);
  }
}

// Patches a little-endian field of a copy.
Bytes Patched(Bytes bytes, size_t at, uint64_t value, size_t size) {
  for (size_t i = 0; i < size; ++i, value >>= 8) bytes.at(at + i) = static_cast<uint8_t>(value);
  return bytes;
}

size_t Find(const Bytes& bytes, uint32_t signature, size_t from = 0) {
  Bytes pattern;
  AppendNumber(pattern, signature, 4);
  return std::search(bytes.begin() + from, bytes.end(), pattern.begin(), pattern.end()) - bytes.begin();
}

TEST(Zip, DamageGivesAClearError) {
  const Bytes text = Text(3000);
  const Bytes stored = Archive({{{L"a", Method::Store}, text}}, L"");
  const Bytes deflated = Archive({{{L"a"}, text}}, L"");
  const size_t central = Find(stored, detail::kCentralSignature);
  const size_t deflatedCentral = Find(deflated, detail::kCentralSignature);
  const struct {
    const char* what;
    Bytes archive;
    Status opened, extracted;
  } cases[] = {
      {"a changed byte of stored data", Patched(stored, 40, 'X', 1), {}, error::Checksum},
      {"a changed checksum", Patched(stored, central + 16, 0x12345678, 4), {}, error::Checksum},
      {"a changed byte of deflated data", Patched(deflated, 100, 0x55, 1), {}, error::InvalidData},
      {"a smaller declared size", Patched(deflated, deflatedCentral + 24, 2999, 4), {}, error::InvalidData},
      {"a larger declared size", Patched(deflated, deflatedCentral + 24, 3001, 4), {}, error::InvalidData},
      {"a packed size beyond the file", Patched(stored, central + 20, 0x7FFFFFFF, 4), {}, error::InvalidData},
      {"an unknown method", Patched(stored, central + 10, 12, 2), {}, error::NotSupported},
      {"a second disk", Patched(stored, stored.size() - 18, 1, 2), error::NotSupported, {}},
      {"more entries than the directory holds", Patched(stored, stored.size() - 12, 2, 2), error::InvalidData, {}},
      {"a cut end record", Bytes(stored.begin(), stored.end() - 5), error::InvalidData, {}},
      {"no archive at all", Text(100), error::InvalidData, {}},
  };
  for (const auto& c : cases) {
    MemorySource source(c.archive);
    Result<Reader> reader = Reader::Open(source);
    EXPECT_EQ(reader.Error().Code(), c.opened.Code()) << c.what;
    if (!reader) continue;
    MemorySink sink;
    EXPECT_EQ(reader->Extract(reader->Entries()[0], sink).Code(), c.extracted.Code()) << c.what;
    EXPECT_LE(sink.bytes.size(), reader->Entries()[0].size) << c.what;
  }
}

TEST(Zip, MutatedArchivesGiveOnlyCleanErrors) {
  const Bytes archive = Archive({{{L"text.txt", Method::Deflate, kArchive, kEarliestDosTime, kTimes}, Text(1500)},
                                 {{L"stored", Method::Store}, Text(300)},
                                 {{L"ü/"}, {}}},
                                kPassword);
  const Bytes open = Archive({{{L"text.txt"}, Text(1500)}, {{L"stored", Method::Store}, Text(300)}}, L"");
  const Status clean[] = {{}, error::InvalidData, error::Checksum, error::WrongPassword, error::NotSupported};
  for (const Bytes* sound : {&archive, &open}) {
    test::ForEachMutation(*sound, 3000, [&](ByteView bytes) {
      MemorySource source(bytes);
      const Result<Reader> reader = Reader::Open(source);
      if (!reader) {
        EXPECT_TRUE(std::ranges::count(clean, reader.Error())) << reader.Error().Code();
        return;
      }
      for (const Entry& entry : reader->Entries()) {
        MemorySink sink(1 << 20);
        const Status status = reader->Extract(entry, sink, kPassword);
        EXPECT_TRUE(std::ranges::count(clean, status)) << status.Code();
        if (status) {
          EXPECT_EQ(Crc(sink.bytes), entry.crc);
        }
        EXPECT_LE(sink.bytes.size(), entry.size);
      }
    });
  }
}

TEST(Zip, UnzipReadsOurs) {
  const test::HostFolder folder;
  const std::vector<Item> items = SampleItems();
  test::WriteHostFile(folder / "ours.zip", Archive(items, kPassword));
  EXPECT_THAT(folder.Run("unzip -P tk4817 -t ours.zip"), testing::HasSubstr("No errors detected"));
  folder.Run("unzip -q -P tk4817 ours.zip -d out");
  for (const Item& item : items) {
    std::string name = ToUtf8(item.entry.name);
    std::ranges::replace(name, '\\', '/');
    if (name.ends_with('/')) {
      EXPECT_TRUE(std::filesystem::is_directory(folder / ("out/" + name))) << name;
    } else {
      EXPECT_EQ(test::ReadHostFile(folder / ("out/" + name)), item.content) << name;
    }
  }
  // The exact times win over the DOS time, which unzip would otherwise take as local time.
  const int64_t seconds = static_cast<int64_t>((kModified - detail::kUnixEpoch) / detail::kFileTimeSecond);
  EXPECT_EQ(folder.Run("stat -c %Y 'out/Grüße/日本 😀.txt'"), std::to_string(seconds) + "\n");
  EXPECT_THAT(folder.Run("ls -l out"), testing::HasSubstr("-r--r--r--"));
}

TEST(Zip, ReadsWhatZipWrites) {
  const test::HostFolder folder;
  const Bytes text = Text(150000), random = test::RandomBytes(70000, 5);
  std::filesystem::create_directory(folder / "dir");
  test::WriteHostFile(folder / "text.txt", text);
  test::WriteHostFile(folder / "random.bin", random);
  test::WriteHostFile(folder / "dir/Grüße.txt", text);
  test::WriteHostFile(folder / "empty", {});
  folder.Run("touch -d '2021-03-04 05:06:07 UTC' text.txt random.bin dir/Grüße.txt empty dir && chmod a-w random.bin");
  const std::map<std::wstring, const Bytes*> contents = {
      {L"text.txt", &text}, {L"random.bin", &random}, {L"dir/Grüße.txt", &text}, {L"-", &text}};
  const Bytes none;
  const uint64_t modified = detail::kUnixEpoch + 1614834367 * detail::kFileTimeSecond;

  const struct {
    const char* command;
    const wchar_t* password;
  } cases[] = {
      {"zip -q -r -P tk4817 z.zip text.txt random.bin dir empty", kPassword},
      {"zip -q -r -fz -P tk4817 z.zip text.txt random.bin dir empty", kPassword},
      {"zip -q -r -0 z.zip text.txt random.bin dir empty", L""},
      {"zip -q -fz z.zip text.txt random.bin", L""},
      // From a pipe, so the sizes follow the data and the check byte is that of the time.
      {"cat text.txt | zip -q -P tk4817 z.zip -", kPassword},
      {"cat text.txt | zip -q -fz z.zip -", L""},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(folder / "z.zip");
    folder.Run(c.command);
    const Bytes archive = test::ReadHostFile(folder / "z.zip");
    MemorySource source(archive);
    Result<Reader> reader = Reader::Open(source);
    ASSERT_TRUE(reader) << c.command;
    EXPECT_FALSE(reader->Entries().empty());
    for (const Entry& entry : reader->Entries()) {
      const auto found = contents.find(entry.name);
      const Bytes& expected = found == contents.end() ? none : *found->second;
      EXPECT_EQ(*reader->ExtractBytes(entry, 1 << 20, c.password), expected) << c.command << " " << ToUtf8(entry.name);
      EXPECT_EQ(entry.encrypted, *c.password && !entry.IsFolder()) << c.command;
      EXPECT_EQ(entry.IsFolder(), entry.name == L"dir/") << c.command;
      if (entry.name != L"-") {
        EXPECT_EQ(entry.times.modified, modified) << c.command << " " << ToUtf8(entry.name);
        EXPECT_EQ(entry.attributes & kReadOnly, entry.name == L"random.bin" ? kReadOnly : 0) << ToUtf8(entry.name);
      }
    }
    if (*c.password) {
      EXPECT_GE(WrongPasswordsTold(*reader, reader->Entries()[0]), 6) << c.command;
    }
  }
}

// Keeps long runs of zeros as their length alone, so that an archive beyond 4 GiB fits in memory.
class SparseArchive final : public Sink, public Source {
 public:
  Status Write(ByteView bytes) override {
    const bool zeros =
        bytes.size() >= 4096 && !bytes[0] && !std::memcmp(bytes.data(), bytes.data() + 1, bytes.size() - 1);
    if (stretches_.empty() || stretches_.back().zeros != zeros) stretches_.push_back({size_, zeros});
    if (!zeros) Append(stretches_.back().bytes, bytes);
    stretches_.back().length += bytes.size();
    size_ += bytes.size();
    return {};
  }
  Result<uint64_t> Size() override { return size_; }
  Status ReadAt(uint64_t offset, std::span<uint8_t> into) override {
    if (offset > size_ || into.size() > size_ - offset) return error::EndOfFile;
    for (const Stretch& stretch : stretches_) {
      if (into.empty()) break;
      if (offset >= stretch.start + stretch.length) continue;
      const size_t count =
          static_cast<size_t>(std::min<uint64_t>(into.size(), stretch.start + stretch.length - offset));
      if (stretch.zeros) {
        std::memset(into.data(), 0, count);
      } else {
        std::copy_n(stretch.bytes.begin() + (offset - stretch.start), count, into.begin());
      }
      into = into.subspan(count);
      offset += count;
    }
    return {};
  }
  // As a sparse file, whose holes take no room on the disk.
  void Save(const std::filesystem::path& path) const {
    {
      std::ofstream file(path, std::ios::binary);
      for (const Stretch& stretch : stretches_) {
        if (stretch.zeros) continue;
        file.seekp(static_cast<std::streamoff>(stretch.start));
        file << AsChars(stretch.bytes);
      }
    }
    std::filesystem::resize_file(path, size_);
  }

 private:
  struct Stretch {
    uint64_t start;
    bool zeros;
    uint64_t length = 0;
    Bytes bytes;
  };
  std::vector<Stretch> stretches_;
  uint64_t size_ = 0;
};

class Zeros final : public Source {
 public:
  explicit Zeros(uint64_t size) : size_(size) {}
  Result<uint64_t> Size() override { return size_; }
  Status ReadAt(uint64_t offset, std::span<uint8_t> into) override {
    if (offset > size_ || into.size() > size_ - offset) return error::EndOfFile;
    std::memset(into.data(), 0, into.size());
    return {};
  }

 private:
  uint64_t size_;
};

class Counter final : public Sink {
 public:
  Status Write(ByteView bytes) override {
    count += bytes.size();
    return {};
  }
  uint64_t count = 0;
};

TEST(Zip, GoesBeyond4GiB) {
  constexpr uint64_t kLarge = (uint64_t{1} << 32) + 100000;
  const Bytes text = Text(5000);
  SparseArchive archive;
  {
    Writer writer(archive);
    Zeros zeros(kLarge);
    ASSERT_TRUE(writer.Add({L"zeros", Method::Store}, zeros));
    // Without a size given up front, this one too is written with the large fields.
    ASSERT_TRUE(writer.Begin({L"after.txt"}));
    ASSERT_TRUE(writer.Write(ByteView(text).first(1000)));
    ASSERT_TRUE(writer.Write(ByteView(text).subspan(1000)));
    ASSERT_TRUE(writer.End());
    ASSERT_TRUE(writer.Finish());
  }
  const Reader reader = *Reader::Open(archive);
  ASSERT_EQ(reader.Entries().size(), 2u);
  EXPECT_EQ(reader.Entries()[0].size, kLarge);
  EXPECT_EQ(reader.Entries()[0].packedSize, kLarge);
  EXPECT_GT(reader.Entries()[1].headerOffset, kLarge);
  EXPECT_EQ(*reader.ExtractBytes(reader.Entries()[1], 1 << 20), text);
  Counter counter;
  EXPECT_TRUE(reader.Extract(reader.Entries()[0], counter));
  EXPECT_EQ(counter.count, kLarge);

  const test::HostFolder folder;
  archive.Save(folder / "large.zip");
  EXPECT_THAT(folder.Run("unzip -l large.zip"), testing::HasSubstr(std::to_string(kLarge)));
  EXPECT_EQ(folder.Run("unzip -p large.zip after.txt"), AsChars(text));
}

TEST(Zip, CountsEntriesBeyondTheSmallEndRecord) {
  constexpr size_t kCount = 70000;
  MemorySink sink;
  {
    Writer writer(sink, kPassword);
    for (size_t i = 0; i < kCount; ++i) {
      const std::string number = std::to_string(i);
      ASSERT_TRUE(writer.Add({L"n/" + Padded(i, 5), Method::Store}, AsBytes(number)));
    }
    ASSERT_TRUE(writer.Finish());
  }
  MemorySource source(sink.bytes);
  const Reader reader = *Reader::Open(source);
  ASSERT_EQ(reader.Entries().size(), kCount);
  EXPECT_EQ(*reader.ExtractBytes(*reader.Find(L"n/69999"), 10, kPassword), Bytes({'6', '9', '9', '9', '9'}));

  const test::HostFolder folder;
  test::WriteHostFile(folder / "many.zip", sink.bytes);
  EXPECT_THAT(folder.Run("unzip -tq -P tk4817 many.zip"), testing::HasSubstr("No errors detected"));
}

// Fails to read beyond a place, as a file does that another program has locked in stretch.
class Unreadable final : public Source {
 public:
  Unreadable(Bytes bytes, size_t readable) : bytes_(std::move(bytes)), readable_(readable) {}
  Result<uint64_t> Size() override { return uint64_t{bytes_.size()}; }
  Status ReadAt(uint64_t offset, std::span<uint8_t> into) override {
    if (offset + into.size() > readable_) return error::AccessDenied;
    std::copy_n(bytes_.begin() + offset, into.size(), into.begin());
    return {};
  }

 private:
  Bytes bytes_;
  size_t readable_;
};

TEST(Zip, LeavesOutWhatCannotBeReadAndStopsAtAFullDisk) {
  MemorySink sink;
  {
    Writer writer(sink, kPassword);
    ASSERT_TRUE(writer.Add({L"before"}, Text(100)));
    Unreadable unreadable(Text(300000), 200000);
    EXPECT_EQ(writer.Add({L"unreadable"}, unreadable).Code(), error::AccessDenied.Code());
    ASSERT_TRUE(writer.Add({L"after"}, Text(300)));
    ASSERT_TRUE(writer.Finish());
  }
  MemorySource source(sink.bytes);
  const Reader reader = *Reader::Open(source);
  ASSERT_EQ(reader.Entries().size(), 2u);
  EXPECT_EQ(reader.Entries()[0].name, L"before");
  EXPECT_EQ(*reader.ExtractBytes(reader.Entries()[1], 1000, kPassword), Text(300));
  const test::HostFolder folder;
  test::WriteHostFile(folder / "gap.zip", sink.bytes);
  EXPECT_THAT(folder.Run("unzip -t -P tk4817 gap.zip"), testing::HasSubstr("No errors detected"));

  MemorySink small(5000);
  Writer writer(small);
  EXPECT_EQ(writer.Add({L"large", Method::Store}, Text(10000)).Code(), error::TooLarge.Code());
  EXPECT_EQ(writer.Add({L"small"}, Text(10)).Code(), error::TooLarge.Code());
  EXPECT_EQ(writer.Finish().Code(), error::TooLarge.Code());
}

TEST(Zip, DecodesNamesOfEveryOrigin) {
  const struct {
    std::string_view raw;
    uint16_t flags;
    uint8_t host;
    std::wstring_view name;
  } cases[] = {
      {"\x81\xE1.txt", 0, detail::kHostDos, L"\xFC\xDF.txt"},
      {"\x81\xE1", 0, detail::kHostNtfs, L"\xFC\xDF"},
      {"\xC3\xBC", 0, detail::kHostDos, L"\x251C\x255D"},
      {"\xC3\xBC", detail::kFlagUtf8, detail::kHostDos, L"\xFC"},
      {"\xC3\xBC", 0, detail::kHostUnix, L"\xFC"},
      {"\x80\xFC\x81", 0, detail::kHostUnix, L"\x20AC\xFC\x81"},
  };
  for (const auto& c : cases) EXPECT_EQ(detail::DecodeName(AsBytes(c.raw), c.flags, c.host), c.name) << c.raw;
}

TEST(Zip, NamesThatStayInTheirFolder) {
  const std::pair<std::wstring_view, bool> plain[] = {
      {L"0000000003.Sfi", true}, {L"tolvane.ini", true}, {L"a b", true},      {L"COM10", true},
      {L"console.txt", true},    {L"", false},           {L".", false},       {L"..", false},
      {L"a/b", false},           {L"a\\b", false},       {L"c:x", false},     {L"x:stream", false},
      {L"NUL", false},           {L"nul.txt", false},    {L"Com1", false},    {L"lpt9.log", false},
      {L"COM\xB9", false},       {L"CON .txt", false},   {L"conout$", false}, {L"name.", false},
      {L"name ", false},         {L"a\x01", false},      {L"a?b", false},     {L"a|b", false},
  };
  for (const auto& [name, isPlain] : plain) EXPECT_EQ(IsPlainName(name), isPlain) << ToUtf8(name);

  const std::pair<std::wstring_view, std::wstring_view> relative[] = {
      {L"a/b/c.txt", L"a\\b\\c.txt"},
      {L"dir/", L"dir"},
      {L"a\\b", L"a\\b"},
      {L"../x", L""},
      {L"a/../x", L""},
      {L"/abs", L""},
      {L"C:/x", L""},
      {L"a//b", L""},
      {L"a/nul", L""},
      {L"", L""},
      {L"\\\\server\\share", L""},
  };
  for (const auto& [name, path] : relative) {
    const Result<std::wstring> made = RelativePath(name);
    EXPECT_EQ(made.Or(L""), path) << ToUtf8(name);
    if (!made) {
      EXPECT_EQ(made.Error().Code(), error::InvalidName.Code());
    }
  }
}

}  // namespace
}  // namespace formats::zip
