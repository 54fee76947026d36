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
    if (!entry.encrypted) continue;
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
  folder.Run("touch -d '2021-03-04 05:06:07 UTC' text.txt random.bin dir/Grüße.txt empty dir");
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
      }
    }
    if (*c.password) {
      EXPECT_GE(WrongPasswordsTold(*reader, reader->Entries()[0]), 6) << c.command;
    }
  }
}

}  // namespace
}  // namespace formats::zip
