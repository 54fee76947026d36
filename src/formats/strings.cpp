#include "formats/strings.h"

#include <algorithm>

namespace formats {
namespace {

constexpr size_t npos = std::wstring_view::npos;

// Capitals from `first` to `last`, `step` apart, each with its small letter `distance` further on.
struct CaseRange {
  int first, last, step, distance;
};
constexpr CaseRange kCaseRanges[] = {
    {0x41, 0x5A, 1, 32},    {0xC0, 0xD6, 1, 32},     {0xD8, 0xDE, 1, 32},   {0x100, 0x12E, 2, 1},
    {0x132, 0x136, 2, 1},   {0x139, 0x147, 2, 1},    {0x14A, 0x176, 2, 1},  {0x178, 0x178, 1, -121},
    {0x179, 0x17D, 2, 1},   {0x1A0, 0x1A4, 2, 1},    {0x1AF, 0x1AF, 1, 1},  {0x1CD, 0x1DB, 2, 1},
    {0x1DE, 0x1EE, 2, 1},   {0x1F8, 0x21E, 2, 1},    {0x386, 0x386, 1, 38}, {0x388, 0x38A, 1, 37},
    {0x38C, 0x38C, 1, 64},  {0x38E, 0x38F, 1, 63},   {0x391, 0x3A1, 1, 32}, {0x3A3, 0x3AB, 1, 32},
    {0x400, 0x40F, 1, 80},  {0x410, 0x42F, 1, 32},   {0x460, 0x480, 2, 1},  {0x48A, 0x4BE, 2, 1},
    {0x4C1, 0x4CD, 2, 1},   {0x4D0, 0x52E, 2, 1},    {0x531, 0x556, 1, 48}, {0x1E00, 0x1E94, 2, 1},
    {0x1EA0, 0x1EFE, 2, 1}, {0xFF21, 0xFF3A, 1, 32},
};

bool Holds(const CaseRange& range, int c) {
  return c >= range.first && c <= range.last && (c - range.first) % range.step == 0;
}

int DigitValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  c = Lower(c);
  return c >= L'a' && c <= L'f' ? c - L'a' + 10 : 99;
}

std::wstring Digits(uint64_t value, unsigned base, size_t count) {
  std::wstring text;
  for (; value != 0 || text.size() < std::max<size_t>(count, 1); value /= base)
    text += L"0123456789ABCDEF"[value % base];
  return {text.rbegin(), text.rend()};
}

}  // namespace

wchar_t LowerBeyondAscii(wchar_t c) {
  for (const CaseRange& range : kCaseRanges) {
    if (Holds(range, c)) return static_cast<wchar_t>(c + range.distance);
  }
  return c;
}

wchar_t Upper(wchar_t c) {
  if (c < L'a') return c;
  for (const CaseRange& range : kCaseRanges) {
    if (Holds(range, c - range.distance)) return static_cast<wchar_t>(c - range.distance);
  }
  return c;
}

std::wstring Lower(std::wstring_view text) {
  std::wstring result(text);
  for (wchar_t& c : result) c = Lower(c);
  return result;
}

std::wstring Upper(std::wstring_view text) {
  std::wstring result(text);
  for (wchar_t& c : result) c = Upper(c);
  return result;
}

int CompareText(std::wstring_view a, std::wstring_view b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] != b[i] && Lower(a[i]) != Lower(b[i])) return Lower(a[i]) < Lower(b[i]) ? -1 : 1;
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

bool SameText(std::wstring_view a, std::wstring_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

bool StartsText(std::wstring_view text, std::wstring_view start) {
  return SameText(text.substr(0, start.size()), start);
}

bool EndsText(std::wstring_view text, std::wstring_view end) {
  return text.size() >= end.size() && SameText(text.substr(text.size() - end.size()), end);
}

size_t FindText(std::wstring_view text, std::wstring_view part, size_t from) {
  for (size_t at = from; at + part.size() <= text.size(); ++at) {
    if (SameText(text.substr(at, part.size()), part)) return at;
  }
  return npos;
}

bool ContainsText(std::wstring_view text, std::wstring_view part) { return FindText(text, part) != npos; }

bool ListsText(const Strings& list, std::wstring_view text) {
  return std::ranges::any_of(list, [&](const std::wstring& entry) { return SameText(entry, text); });
}

std::wstring ReplaceText(std::wstring_view text, std::wstring_view part, std::wstring_view by) {
  std::wstring result;
  for (size_t at; !part.empty() && (at = FindText(text, part)) != npos; text.remove_prefix(at + part.size())) {
    result.append(text.substr(0, at)).append(by);
  }
  return result.append(text);
}

std::wstring Trim(std::wstring_view text) {
  while (!text.empty() && text.front() <= L' ') text.remove_prefix(1);
  while (!text.empty() && text.back() <= L' ') text.remove_suffix(1);
  return std::wstring(text);
}

Strings Split(std::wstring_view text, wchar_t separator) {
  Strings pieces;
  for (size_t at; (at = text.find(separator)) != npos; text.remove_prefix(at + 1)) {
    pieces.emplace_back(text.substr(0, at));
  }
  pieces.emplace_back(text);
  return pieces;
}

Strings SplitLines(std::wstring_view text) {
  Strings lines;
  while (!text.empty()) {
    text.remove_prefix(lines.emplace_back(text.substr(0, text.find_first_of(L"\r\n"))).size());
    if (text.starts_with(L'\r')) text.remove_prefix(1);
    if (text.starts_with(L'\n')) text.remove_prefix(1);
  }
  return lines;
}

std::wstring Join(const Strings& pieces, std::wstring_view separator) {
  std::wstring text;
  for (const std::wstring& piece : pieces) text.append(&piece == pieces.data() ? L"" : separator).append(piece);
  return text;
}

std::wstring JoinLines(const Strings& lines) {
  std::wstring text;
  for (const std::wstring& line : lines) text.append(line).append(L"\r\n");
  return text;
}

std::wstring FillPlaceholders(std::wstring_view text,
                              const std::vector<std::pair<std::wstring_view, std::wstring_view>>& values) {
  std::wstring result;
  while (!text.empty()) {
    const auto match = std::ranges::find_if(values, [&](const auto& value) { return text.starts_with(value.first); });
    result += match == values.end() ? text.substr(0, 1) : match->second;
    text.remove_prefix(match == values.end() ? 1 : match->first.size());
  }
  return result;
}

std::wstring CopyBefore(std::wstring_view delimiter, std::wstring_view text, bool includeDelimiter) {
  const size_t at = text.find(delimiter);
  return std::wstring(at == npos ? text : text.substr(0, at + (includeDelimiter ? delimiter.size() : 0)));
}

std::wstring CopyAfter(std::wstring_view delimiter, std::wstring_view text, bool includeDelimiter) {
  const size_t at = text.find(delimiter);
  return std::wstring(at == npos ? text : text.substr(at + (includeDelimiter ? 0 : delimiter.size())));
}

std::wstring CopyAfterLast(std::wstring_view delimiter, std::wstring_view text, bool includeDelimiter) {
  const size_t at = text.rfind(delimiter);
  return std::wstring(at >= text.size() ? text : text.substr(at + (includeDelimiter ? 0 : 1)));
}

std::optional<int64_t> ParseInt(std::wstring_view text, int base) {
  const bool negative = text.starts_with(L'-');
  if (negative || text.starts_with(L'+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (const wchar_t c : text) {
    const int digit = DigitValue(c);
    if (digit >= base || value > (INT64_MAX - digit) / base) return std::nullopt;
    value = value * base + digit;
  }
  return negative ? -value : value;
}

std::wstring Hex(uint64_t value, size_t digits) { return Digits(value, 16, digits); }

std::wstring Padded(uint64_t value, size_t digits) { return Digits(value, 10, digits); }

std::optional<Bytes> ParseHexBytes(std::wstring_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  Bytes bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = DigitValue(text[i]), low = DigitValue(text[i + 1]);
    if (high > 15 || low > 15) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(high << 4 | low));
  }
  return bytes;
}

std::string ToUtf8(std::wstring_view text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if ((c & ~0x3FFu) == 0xD800 && i + 1 < text.size() && (text[i + 1] & ~0x3FF) == 0xDC00) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    const int more = (c >= 0x80) + (c >= 0x800) + (c >= 0x10000);
    result += static_cast<char>((more == 0 ? 0 : 0xFF80 >> more) | c >> (6 * more));
    for (int k = more - 1; k >= 0; --k) result += static_cast<char>(0x80 | (c >> (6 * k) & 0x3F));
  }
  return result;
}

std::wstring FromUtf8(std::string_view text) {
  static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  std::wstring result;
  for (size_t i = 0; i < text.size();) {
    const uint8_t lead = text[i++];
    const int more = (lead >= 0xC0) + (lead >= 0xE0) + (lead >= 0xF0);
    uint32_t c = more == 0 ? lead : lead & (0x7F >> more);
    int read = 0;
    for (; read < more && i < text.size() && (text[i] & 0xC0) == 0x80; ++read) c = c << 6 | (text[i++] & 0x3F);
    if (read < more || (more == 0 && lead >= 0x80) || c < kSmallest[more] || c > 0x10FFFF) c = 0xFFFD;
    if (c >= 0x10000) {
      result += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
      c = 0xDC00 + (c & 0x3FF);
    }
    result += static_cast<wchar_t>(c);
  }
  return result;
}

Bytes ToUtf16(std::wstring_view text) {
  Bytes bytes;
  bytes.reserve(text.size() * 2 + 2);
  for (const wchar_t c : text) AppendNumber(bytes, c, 2);
  return bytes;
}

std::wstring FromUtf16(ByteView bytes) {
  std::wstring text(bytes.size() / 2, 0);
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<wchar_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return text;
}

}  // namespace formats
