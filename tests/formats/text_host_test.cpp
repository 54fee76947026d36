#include <iconv.h>
#include <zlib.h>

#include "formats/code_pages.h"
#include "formats/data_container.h"
#include "formats/ini.h"
#include "formats/mask.h"
#include "formats/registry_text.h"
#include "host/host.h"

namespace formats {
namespace {

TEST(Strings, FoldCaseBeyondAsciiAndKeepOddUnicode) {
  EXPECT_TRUE(SameText(L"ÄÖÜ Łódź ПРИВЕТ", L"äöü łÓDŹ привет"));
  EXPECT_EQ(Upper(L"straße ÿ я"), L"STRAßE Ÿ Я");
  const std::wstring odd = {L'a', 0xE9, 0x65E5, 0xD83D, 0xDE00, 0xDC00};
  EXPECT_EQ(FromUtf8(ToUtf8(odd)), odd);
  EXPECT_EQ(ToUtf8(odd.substr(3, 2)), "\xF0\x9F\x98\x80");
  EXPECT_EQ(FromUtf8("\xC0\xAF\x80"), L"\xFFFD\xFFFD");
  EXPECT_FALSE(ParseInt(L"9223372036854775808"));
}

// Every byte against the host's own converter; it refuses 1252's five unassigned bytes, which Windows maps to
// themselves.
TEST(CodePages, AgreeWithTheHostsConverter) {
  for (const auto& [name, convert] : {std::pair{"CP437", &FromOem437}, std::pair{"CP1252", &FromAnsi1252}}) {
    const iconv_t converter = iconv_open("UTF-16LE", name);
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << name;
    for (int byte = 0; byte < 256; ++byte) {
      char in = static_cast<char>(byte), out[4] = {};
      char *from = &in, *to = out;
      size_t inLeft = 1, outLeft = sizeof out;
      const bool converted = iconv(converter, &from, &inLeft, &to, &outLeft) != static_cast<size_t>(-1);
      const wchar_t expected =
          converted ? static_cast<wchar_t>(static_cast<uint8_t>(out[0]) | static_cast<uint8_t>(out[1]) << 8) : byte;
      EXPECT_EQ(static_cast<uint32_t>(convert(static_cast<uint8_t>(byte))), static_cast<uint32_t>(expected))
          << name << " byte " << byte;
    }
    iconv_close(converter);
  }
}

TEST(Masks, CoverTheWholeText) {
  const struct {
    const wchar_t *mask, *text;
    bool matches;
  } cases[] = {{L"*.tmp", L"X.TMP", true}, {L"*.tmp", L"x.tmp1", false}, {L"*?a", L"xaa", true},
               {L"a*b*c", L"abxbc", true}, {L"?", L"", false},           {L"**", L"", true},
               {L"[a-c]x", L"Bx", true},   {L"[!a-c]x", L"bx", false},   {L"a[", L"a[", true},
               {L"*.tmp", L".TMP", true},  {L"*.tmp", L"tmp", false},    {L"*\u00C4b", L"x\u00E4B", true},
               {L"*[0-9]", L"a7", true},   {L"*.t?p", L"a.tmp", true}};
  for (const auto& c : cases) EXPECT_EQ(MatchesMask(c.text, c.mask), c.matches) << ToUtf8(c.mask);
  EXPECT_TRUE(MatchWildcard(L"c:\\[1]\\*", L"C:\\[1]\\x"));
  EXPECT_TRUE(MatchWildcard(L"*[1]", L"a[1]"));
  EXPECT_TRUE(MatchesFileMask(L"README", L"*.*"));
}

TEST(Ini, KeepsOrderBlanksAndOneLinePerValue) {
  Ini ini(L"; note\n[B]\nkey = 1 \nKEY=2\n[A]\nx=y=z\n[C]\nn=3");
  ini.Set(L"a", L"padded", L" p ");
  ini.Set(L"A", L"evil", L"v\r\n[D]");
  ini.EraseSection(L"b");
  const Ini back(ini.ToText());
  EXPECT_EQ(back.Sections(), (Strings{L"A", L"C"}));
  EXPECT_EQ(back.String(L"a", L"X"), L"y=z");
  EXPECT_EQ(back.String(L"a", L"padded"), L" p ");
  EXPECT_EQ(ini.Int(L"C", L"n", 0), 3);
}

TEST(Ini, SettingOneValueInTextLeavesEveryOtherLineAsItWas) {
  const struct {
    std::wstring_view before, after;
  } cases[] = {
      // Comments, blanks, spacing and the old value's place stay; only the value changes.
      {L"; shipped\r\n[Special]\r\ncaption=41\r\n\r\n[compacta]\r\n ; set by the defragmenter\r\n Success = 1\r\n",
       L"; shipped\r\n[Special]\r\ncaption=41\r\n\r\n[compacta]\r\n ; set by the defragmenter\r\n Success = 0\r\n"},
      // The first of two equal keys is the one a reader finds; a comment that looks like the key is no key.
      {L"[Compacta]\n;Success=1\nSuccess=1\nSUCCESS=1", L"[Compacta]\n;Success=1\nSuccess=0\nSUCCESS=1"},
      // A missing key goes after the section's last entry, in the file's own line ends.
      {L"[Compacta]\nOther=2\n\n[Special]\nx=1\n", L"[Compacta]\nOther=2\nSuccess=0\n\n[Special]\nx=1\n"},
      {L"[Special]\r\nx=1\r\n[Compacta]", L"[Special]\r\nx=1\r\n[Compacta]\r\nSuccess=0\r\n"},
      // A missing section, or file, is added at the end.
      {L"[Special]\r\nx=1", L"[Special]\r\nx=1\r\n[Compacta]\r\nSuccess=0\r\n"},
      {L"", L"[Compacta]\r\nSuccess=0\r\n"},
      // Lone CRs end lines for a reader, and so here.
      {L"[Compacta]\rSuccess=1\r[Special]\rx=1\r", L"[Compacta]\rSuccess=0\r[Special]\rx=1\r"},
  };
  for (const auto& [before, after] : cases) {
    const std::wstring set = SetValueInText(before, L"Compacta", L"Success", L"0");
    EXPECT_EQ(set, after) << ToUtf8(before);
    EXPECT_EQ(Ini(set).String(L"Compacta", L"Success"), L"0") << ToUtf8(before);
  }
  // A value cannot add a line of its own.
  EXPECT_EQ(SetValueInText(L"[A]\nk=1\n", L"A", L"k", L"v\n[B]"), L"[A]\nk=v [B]\n");
}

TEST(RegistryText, KeepsThePlainLineWhereThatIsFaithful) {
  const std::pair<RegValue, std::wstring> cases[] = {
      {RegValue::FromString(L"", L"C:\\a=b"), L"\"\"=\"C:\\a=b\""},
      {RegValue::FromString(L"s", L"hex(2):00"), L"\"s\"=\"hex(2):00\""},
      {RegValue::FromInt(L"n", 10), L"\"n\"=dword:0000000A"},
      {{L"b", 3, {1, 0xFF, 0x20}}, L"\"b\"=hex:01,FF,20"},
      {{L"b", 3, {}}, L"\"b\"=hex(3):"},
      {{L"q", 11, {1, 2}}, L"\"q\"=hex(b):01,02"},
      {RegValue::FromString(L"s", L"\n"), L"\"s\"=hex(1):0A,00,00,00"},
      {RegValue::FromInt(L"a=\"%\n", 1), L"!\"a%3D%22%25%0A\"=dword:00000001"},
  };
  for (const auto& [value, line] : cases) {
    EXPECT_EQ(FormatValueLine(value), line);
    EXPECT_EQ(*ParseValueLine(line), value) << ToUtf8(line);
  }
  EXPECT_EQ(*ParseValueLine(L"\"old\"="), RegValue::FromString(L"old", L""));
  EXPECT_EQ(*ParseValueLine(L"\"old\"=\"dword:2\""), RegValue::FromInt(L"old", 2));
  EXPECT_EQ(ParseValueLine(L"\"cut\"=hex:01,\\").Error(), error::InvalidData);
  EXPECT_EQ(ClassifyRegLine(L"@=\"x\""), rlkUNKNOWN);
}

TEST(RegistryText, WhatAMutatedLineYieldsSurvivesAnotherTrip) {
  const std::string dump =
      "![HKEY_USERS\\a%0Ab]\n\"a\"=\"t\"\n\"n\"=dword:0000000A\n!\"%3D\"=hex(7):41,00\n\"b\"=hex:01,02";
  test::ForEachMutation(AsBytes(dump), 5000, [](ByteView bytes) {
    for (const std::wstring& line : SplitLines(FromUtf8(AsChars(bytes)))) {
      if (const auto key = ParseKeyLine(line); key && !key->path.starts_with(L'\\')) {
        EXPECT_EQ(ParseKeyLine(FormatKeyLine(key->root, key->path))->path, key->path);
      }
      if (const auto value = ParseValueLine(line)) {
        EXPECT_EQ(*ParseValueLine(FormatValueLine(*value)), *value);
      }
    }
  });
}

Bytes Container(const Bytes& content) {
  uLongf size = compressBound(content.size());
  Bytes container(size + 2);
  compress(container.data() + 2, &size, content.data(), content.size());
  container.resize(size + 2);
  return container;
}

TEST(DataContainer, YieldsItsContentOrAnError) {
  const Bytes content = test::RandomBytes(300, 1);
  EXPECT_EQ(*UnpackContainer(Container(content)), content);
  EXPECT_EQ(UnpackContainer(AsBytes("TU")).Error(), error::InvalidData);
  EXPECT_EQ(UnpackContainer(Container(Bytes(kLargestDataFile + 1))).Error(), error::TooLarge);
  test::ForEachMutation(Container(content), 3000,
                        [&](ByteView bytes) { EXPECT_EQ(UnpackContainer(bytes).Or(content), content); });
}

}  // namespace
}  // namespace formats
