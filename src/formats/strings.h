// Text is UTF-16 in a std::wstring, one code unit per element (also on the host, where wchar_t is wider).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/bytes.h"

namespace formats {

using Strings = std::vector<std::wstring>;

// Case folding for Latin, Greek, Cyrillic and Armenian letters; the same on every machine and in every locale.
wchar_t LowerBeyondAscii(wchar_t c);
inline wchar_t Lower(wchar_t c) {
  if (c >= 0x80) return LowerBeyondAscii(c);
  return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
}
wchar_t Upper(wchar_t c);
std::wstring Lower(std::wstring_view text);
std::wstring Upper(std::wstring_view text);

// All of these ignore case.
int CompareText(std::wstring_view a, std::wstring_view b);
bool SameText(std::wstring_view a, std::wstring_view b);
bool StartsText(std::wstring_view text, std::wstring_view start);
bool EndsText(std::wstring_view text, std::wstring_view end);
size_t FindText(std::wstring_view text, std::wstring_view part, size_t from = 0);
bool ContainsText(std::wstring_view text, std::wstring_view part);
bool ListsText(const Strings& list, std::wstring_view text);
std::wstring ReplaceText(std::wstring_view text, std::wstring_view part, std::wstring_view by);
struct LessText {
  using is_transparent = void;
  bool operator()(std::wstring_view a, std::wstring_view b) const { return CompareText(a, b) < 0; }
};

// Without the blanks and control characters at both ends.
std::wstring Trim(std::wstring_view text);
// Keeps empty pieces.
Strings Split(std::wstring_view text, wchar_t separator);
// Lines end with CR LF, LF or CR; the last one need not.
Strings SplitLines(std::wstring_view text);
std::wstring Join(const Strings& pieces, std::wstring_view separator);
// Each line followed by CR LF.
std::wstring JoinLines(const Strings& lines);

// Replaces the placeholders in one pass, so that a value that looks like a placeholder stays as it is. Where two
// match at one place the earlier in the list wins.
std::wstring FillPlaceholders(std::wstring_view text,
                              const std::vector<std::pair<std::wstring_view, std::wstring_view>>& values);

// These three return `text` itself when the delimiter is absent.
std::wstring CopyBefore(std::wstring_view delimiter, std::wstring_view text, bool includeDelimiter = false);
std::wstring CopyAfter(std::wstring_view delimiter, std::wstring_view text, bool includeDelimiter = false);
// Starts one character into the last delimiter, so the rest of a longer one stays in front.
std::wstring CopyAfterLast(std::wstring_view delimiter, std::wstring_view text, bool includeDelimiter = false);

// The whole text as a number, with an optional sign; nothing for anything else or an overflow.
std::optional<int64_t> ParseInt(std::wstring_view text, int base = 10);
// Upper case, padded with zeros to `digits`.
std::wstring Hex(uint64_t value, size_t digits);
// Decimal, padded with zeros to `digits`.
std::wstring Padded(uint64_t value, size_t digits);
// Pairs of hex digits; nothing when one is not.
std::optional<Bytes> ParseHexBytes(std::wstring_view text);

// Lone surrogates survive the trip through these two; bytes that are not UTF-8 become U+FFFD.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);
Bytes ToUtf16(std::wstring_view text);
std::wstring FromUtf16(ByteView bytes);

}  // namespace formats
