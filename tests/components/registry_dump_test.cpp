#include "components/registry_dump.h"

#include <array>
#include <atomic>

#include "formats/strings.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/walk.h"
#include "registry_tree.h"
#include "support/support.h"

namespace components {
namespace {

using formats::RegValue;
using formats::Strings;
using platform::RegKey;

// A key of the real current user, which other processes see as well; the scratch root is this process's alone.
class SharedKey {
 public:
  SharedKey() {
    static std::atomic<unsigned> counter{0};
    path_ =
        L"Software\\TolvaneTests\\dump" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
  }
  ~SharedKey() {
    Ignore(platform::DeleteKeyTree(HKEY_CURRENT_USER, path_));
    Ignore(platform::DeleteKeyTree(HKEY_CURRENT_USER, path_ + L"-injected"));
  }
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
};

std::vector<RegValue> SortedValues(const std::wstring& path) {
  auto values = RegKey::Open(HKEY_CURRENT_USER, path)->Values().Or({});
  std::ranges::sort(values, {}, &RegValue::name);
  return values;
}

Strings KeyLines(const Strings& dump) {
  Strings keys;
  std::ranges::copy_if(dump, std::back_inserter(keys), [](const std::wstring& line) { return line.starts_with(L'['); });
  return keys;
}

TEST(RegistryDump, ATreeOfEveryTypeAndAwkwardNamesComesBackExactly) {
  const struct {
    const char* what;
    Strings extraKeys;
    std::vector<RegValue> extraValues;
    std::string fileStart;
  } cases[] = {
      {"code page", {}, {}, "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\"},
      {"unicode",
       {L"\u00dcn\u00efc\u00f8d\u00e9 \u2602", L"\u65e5\u672c", L"\u65e5\u672c\\\xD800 lone"},
       {RegValue::FromString(L"\u2602 name", L"\u2602 text"), RegValue::FromInt(L"\xDC00", 1)},
       std::string("\xFF\xFER\0E\0G\0", 8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SharedKey shared;
    const std::wstring& top = shared.Path();
    const std::wstring injected = top + L"-injected";
    std::vector<RegValue> values = test::AwkwardValues(injected);
    values.insert(values.end(), c.extraValues.begin(), c.extraValues.end());
    test::Tree tree = {{L"", values},
                       {L"child \"quoted\" = [x]", {RegValue::FromString(L"s", L"t")}},
                       {L"child \"quoted\" = [x]\\grand\nchild", values},
                       {L"child \"quoted\" = [x]\\grand\nchild\\  leading and trailing ", {}},
                       {L"empty", {}}};
    for (const std::wstring& key : c.extraKeys) tree.push_back({key, values});
    test::Plant(HKEY_CURRENT_USER, top, tree);
    const test::Tree planted = test::Snapshot(HKEY_CURRENT_USER, top);
    ASSERT_EQ(planted.size(), tree.size());

    test::ScratchFolder folder;
    const formats::Bytes before = test::SystemExport(L"HKEY_CURRENT_USER\\" + top, folder / L"before.reg");
    ASSERT_FALSE(before.empty());
    TIORegistry dump;
    ASSERT_TRUE(dump.ExportRegistry(L"HKEY_CURRENT_USER", L"\\" + top, folder / L"dump.reg", true));
    const formats::Bytes file = test::ReadFileBytes(folder / L"dump.reg");
    EXPECT_EQ(formats::AsChars(file).substr(0, c.fileStart.size()), c.fileStart);

    ASSERT_TRUE(platform::DeleteKeyTree(HKEY_CURRENT_USER, top));
    ASSERT_FALSE(platform::KeyExists(HKEY_CURRENT_USER, top));
    EXPECT_TRUE(dump.ImportRegistry(folder / L"dump.reg", true));
    EXPECT_THAT(dump.FailedLines, testing::IsEmpty());

    // The system's export folds some strings together (one with an inner NUL, one without its NUL), so the values are
    // compared byte for byte as well.
    EXPECT_EQ(test::Snapshot(HKEY_CURRENT_USER, top), planted);
    EXPECT_EQ(test::SystemExport(L"HKEY_CURRENT_USER\\" + top, folder / L"after.reg"), before);
    EXPECT_FALSE(platform::KeyExists(HKEY_CURRENT_USER, injected));
  }
}

TEST(RegistryDump, ADumpInTheOlderFormImportsAsItAlwaysDid) {
  test::ScratchRegistry registry;
  test::ScratchFolder folder;
  // As the suite wrote dumps before every value had to come back exactly, and as another registry editor writes them.
  folder.Write(L"old.reg",
               "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Old]\r\n"
               "\"s\"=\"text\"\r\n\"n\"=dword:0000000A\r\n\"b\"=hex:01,FF,20\r\n\"e\"=\r\n\"h\"=\"hex:01,02\"\r\n"
               "\"d\"=\"dword:2\"\r\n\"na=me\"=\"v\"\r\n\"q\"=\"say \"hi\"\"\r\n\"x\"=hex:\r\n"
               "  \"indented\"=\"i\"\r\n; \"comment\"=\"c\"\r\n");
  const std::wstring editor =
      L"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Editor]\r\n@=\"default\"\r\n"
      L"\"single\"=\"one line\"\r\n\"long\"=hex:01,02,\\\r\n  03,04\r\n\"after\"=dword:00000001\r\n";
  formats::Bytes utf16 = {0xFF, 0xFE};
  const formats::Bytes text = formats::ToUtf16(editor);
  utf16.insert(utf16.end(), text.begin(), text.end());
  ASSERT_TRUE(platform::WriteWholeFile(folder / L"editor.reg", utf16));

  TIORegistry dump;
  EXPECT_TRUE(dump.ImportRegistry(folder / L"old.reg"));
  const std::vector<RegValue> old = {
      RegValue::FromString(L"s", L"text"),     RegValue::FromInt(L"n", 10),
      {L"b", REG_BINARY, {0x01, 0xFF, 0x20}},  RegValue::FromString(L"e", L""),
      {L"h", REG_BINARY, {0x01, 0x02}},        RegValue::FromInt(L"d", 2),
      RegValue::FromString(L"na", L"me=v"),    RegValue::FromString(L"q", L"say hi"),
      RegValue::FromString(L"indented", L"i"),
  };
  auto expected = old;
  std::ranges::sort(expected, {}, &RegValue::name);
  EXPECT_EQ(SortedValues(L"Software\\Old"), expected);

  // The default value and the continued line are not ours to read: the first is left out, the second said to fail.
  EXPECT_FALSE(dump.ImportRegistry(folder / L"editor.reg"));
  EXPECT_EQ(dump.FailedLines, (std::vector<RegLineFailure>{{6, L"\"long\"=hex:01,02,\\", error::InvalidData}}));
  EXPECT_EQ(SortedValues(L"Software\\Editor"),
            (std::vector<RegValue>{RegValue::FromInt(L"after", 1), RegValue::FromString(L"single", L"one line")}));
}

TEST(RegistryDump, ExportsChildrenBeforeTheirSubtreesAndGathersInMemory) {
  test::ScratchRegistry registry;
  test::Plant(HKEY_CURRENT_USER, L"Software\\K",
              {{L"", {RegValue::FromInt(L"n", 1)}}, {L"a\\x", {}}, {L"b\\y\\z", {RegValue::FromString(L"s", L"")}}});
  TIORegistry dump;
  dump.ExportDestination = eiProperty;
  ASSERT_TRUE(dump.ExportRegistry(L"", L"\\Software\\K", L"ignored.reg", true));
  const Strings deep = {L"",
                        L"[HKEY_CURRENT_USER\\Software\\K]",
                        L"\"n\"=dword:00000001",
                        L"",
                        L"[HKEY_CURRENT_USER\\Software\\K\\a]",
                        L"",
                        L"[HKEY_CURRENT_USER\\Software\\K\\b]",
                        L"",
                        L"[HKEY_CURRENT_USER\\Software\\K\\a\\x]",
                        L"",
                        L"[HKEY_CURRENT_USER\\Software\\K\\b\\y]",
                        L"",
                        L"[HKEY_CURRENT_USER\\Software\\K\\b\\y\\z]",
                        L"\"s\"=\"\""};
  EXPECT_EQ(dump.RegistryData, deep);

  // A second export appends; without the subtree the children are still listed.
  dump.RootKey = rkNONE;
  dump.KeyToGet = L"Software\\K";
  dump.IncludeSubKeys = false;
  ASSERT_TRUE(dump.ExportRegistry());
  EXPECT_EQ(KeyLines(Strings(dump.RegistryData.begin() + deep.size(), dump.RegistryData.end())),
            (Strings{L"[HKEY_CURRENT_USER\\Software\\K]", L"[HKEY_CURRENT_USER\\Software\\K\\a]",
                     L"[HKEY_CURRENT_USER\\Software\\K\\b]"}));
  EXPECT_EQ(dump.RegistryData.at(deep.size()), L"");

  // One value, with the key written as given.
  dump.RegistryData.clear();
  dump.ExportDestination = eiFile;
  ASSERT_TRUE(dump.ExportRegistry(L"HKEY_CURRENT_USER", L"\\Software\\K\\b\\y\\z", L"s", L"", true));
  EXPECT_EQ(dump.RegistryData,
            (Strings{L"REGEDIT4", L"", L"[HKEY_CURRENT_USER\\Software\\K\\b\\y\\z]", L"\"s\"=\"\""}));
}

TEST(RegistryDump, AFailedExportWritesNothing) {
  test::ScratchRegistry registry;
  test::Plant(HKEY_CURRENT_USER, L"Software\\K", {{L"", {RegValue::FromInt(L"n", 1)}}});
  test::ScratchFolder folder;
  folder.Write(L"dump.reg", "old");
  TIORegistry dump;
  EXPECT_TRUE(dump.ExportRegistry(L"HKEY_CURRENT_USER", L"Software\\Missing", folder / L"dump.reg", true).NotFound());
  // A value that is not there would otherwise come back as an empty string.
  EXPECT_TRUE(
      dump.ExportRegistry(L"HKEY_CURRENT_USER", L"Software\\K", L"missing", folder / L"dump.reg", true).NotFound());
  EXPECT_EQ(formats::AsChars(test::ReadFileBytes(folder / L"dump.reg")), "old");
  int files = 0;
  ASSERT_TRUE(platform::Walk(folder.Path(), {}, [&](const platform::WalkEntry&) {
    ++files;
    return platform::WalkStep::kContinue;
  }));
  EXPECT_EQ(files, 1);

  dump.ExportDestination = eiProperty;
  EXPECT_FALSE(dump.ExportRegistry(L"HKEY_CURRENT_USER", L"Software\\Missing", L"", true));
  EXPECT_FALSE(dump.ExportRegistry(L"HKEY_CURRENT_USER", L"Software\\K", L"missing", L"", true));
  EXPECT_THAT(dump.RegistryData, testing::IsEmpty());
}

TEST(RegistryDump, AnImportSaysWhichLinesItCouldNotWriteAndGoesOn) {
  test::ScratchRegistry registry;
  TIORegistry dump;
  dump.ImportSource = eiProperty;
  const std::wstring tooLong = L"[HKEY_CURRENT_USER\\Software\\" + std::wstring(300, L'k') + L"]";
  dump.RegistryData = {L"\"early\"=\"x\"",
                       L"[HKEY_CURRENT_USER\\Software\\ok]",
                       L"\"bad\"=hex:0G",
                       L"\"good\"=dword:00000005",
                       tooLong,
                       L"\"lost\"=\"y\"",
                       L"![HKEY_CURRENT_USER\\Software\\%0]",
                       L"[HKEY_CURRENT_USER\\Software\\ok]",
                       L"\"late\"=\"z\""};
  const Status imported = dump.ImportRegistry();
  EXPECT_EQ(imported, error::InvalidData);
  ASSERT_EQ(dump.FailedLines.size(), 5u);
  const size_t failedAt[] = {1, 3, 5, 6, 7};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(dump.FailedLines[i].line, failedAt[i]);
    EXPECT_EQ(dump.FailedLines[i].text, dump.RegistryData[failedAt[i] - 1]);
    EXPECT_FALSE(dump.FailedLines[i].reason);
  }
  // The line after a key that could not be made fails for the key's reason.
  EXPECT_EQ(dump.FailedLines[3].reason, dump.FailedLines[2].reason);
  EXPECT_EQ(SortedValues(L"Software\\ok"),
            (std::vector<RegValue>{RegValue::FromInt(L"good", 5), RegValue::FromString(L"late", L"z")}));

  // A missing file is said in a box; one that is there but unreadable is no "not found".
  test::ScratchFolder folder;
  dump.ImportSource = eiFile;
  {
    test::MessageBoxes boxes({IDOK});
    EXPECT_TRUE(dump.ImportRegistry(folder / L"gone.reg").NotFound());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, L"File \"" + (folder / L"gone.reg") + L"\" not found.");
  }
  folder.Write(L"locked.reg", "REGEDIT4\r\n");
  const platform::FileHandle locked(
      ::CreateFileW((folder / L"locked.reg").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(locked);
  const Status unreadable = dump.ImportRegistry(folder / L"locked.reg");
  EXPECT_FALSE(unreadable);
  EXPECT_FALSE(unreadable.NotFound());
}

TEST(RegistryDump, ReadsAndWritesSingleValuesWithFallbacks) {
  test::ScratchRegistry registry;
  TIORegistry dump;
  ASSERT_TRUE(dump.SetRegistryValue(L"\\Software\\V", L"n", -2));
  ASSERT_TRUE(dump.SetRegistryValue(L"\\Software\\V", L"b", true));
  ASSERT_TRUE(dump.SetRegistryValue(L"\\Software\\V", L"s", L"text"));
  EXPECT_EQ(dump.GetRegistryValue(L"\\Software\\V", L"n", 7), -2);
  EXPECT_EQ(dump.GetRegistryValue(L"\\Software\\V", L"b", false), true);
  EXPECT_EQ(dump.GetRegistryValue(L"\\Software\\V", L"s", L"x"), L"text");
  // Another type, a missing value or a missing key: the fallback.
  EXPECT_EQ(dump.GetRegistryValue(L"\\Software\\V", L"s", 7), 7);
  EXPECT_EQ(dump.GetRegistryValue(L"\\Software\\V", L"n", L"x"), L"x");
  EXPECT_EQ(dump.GetRegistryValue(L"\\Software\\V", L"missing", true), true);
  EXPECT_EQ(dump.GetRegistryValue(L"\\Software\\Missing", L"n", 7), 7);
  // The root is the component's.
  dump.RootKey = rkHKEY_LOCAL_MACHINE;
  EXPECT_EQ(dump.GetRegistryValue(L"\\Software\\V", L"n", 7), 7);
}

TEST(RegistryDump, ComparesANewerDumpWithAnOlderOne) {
  const Strings newer = {
      L"REGEDIT4",        L"", L"[HKEY_CURRENT_USER\\A]",   L"\"same\"=\"1\"", L"\"changed\"=\"new\"",
      L"\"added\"=\"x\"", L"", L"[HKEY_CURRENT_USER\\New]", L"\"n\"=\"1\""};
  const Strings older = {L"",
                         L"[HKEY_CURRENT_USER\\Gone]",
                         L"\"g\"=\"1\"",
                         L"",
                         L"[HKEY_CURRENT_USER\\A]",
                         L"\"same\"=\"1\"",
                         L"\"changed\"=\"old\"",
                         L"\"removed\"=\"y\""};
  TIORegistry dump;
  dump.RegHeader = L"HEADER";
  std::vector<std::array<uint32_t, 4>> calls;
  dump.OnProgressChange = [&](TIORegistry& sender, uint32_t progress, uint32_t level, uint32_t maxprogress,
                              uint32_t maxlevel) {
    EXPECT_EQ(&sender, &dump);
    calls.push_back({progress, level, maxprogress, maxlevel});
  };
  dump.CompareRegFiles(newer, older);
  EXPECT_EQ(dump.NewKeyList, (Strings{L"HEADER", L"[HKEY_CURRENT_USER\\New]", L"\"n\"=\"1\""}));
  EXPECT_EQ(dump.DeletedKeyList, (Strings{L"HEADER", L"[HKEY_CURRENT_USER\\Gone]", L"\"g\"=\"1\""}));
  EXPECT_EQ(dump.ExistingKeyList,
            (Strings{L"HEADER", L"[HKEY_CURRENT_USER\\A]", L"Removed : \"changed\"=\"old\"",
                     L"Removed : \"removed\"=\"y\"", L"Added   : \"changed\"=\"new\"", L"Added   : \"added\"=\"x\""}));
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), (std::array<uint32_t, 4>{1, 1, 9, 7}));
  EXPECT_EQ(calls[calls.size() - 2], (std::array<uint32_t, 4>{4, 7, 4, 7}));
  EXPECT_EQ(calls.back(), (std::array<uint32_t, 4>{0, 0, 0, 0}));
  EXPECT_TRUE(std::ranges::is_sorted(calls.begin(), calls.end() - 1, {}, [](const auto& call) { return call[1]; }));
}

}  // namespace
}  // namespace components
