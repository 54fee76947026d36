#include "formats/registry_text.h"

#include <algorithm>

#include "formats/strings.h"

namespace formats {
namespace {

constexpr uint32_t kString = 1, kExpandString = 2, kBinary = 3, kInteger = 4;
constexpr std::wstring_view kIntPrefix = L"dword:", kBinaryPrefix = L"hex:", kTypedPrefix = L"hex(";
// Starts a line whose name is escaped. Readers that do not know it skip the line.
constexpr wchar_t kEscaped = L'!';

bool HasControls(std::wstring_view text) {
  return std::ranges::any_of(text, [](wchar_t c) { return c < L' '; });
}

std::wstring Escape(std::wstring_view name) {
  std::wstring escaped;
  for (const wchar_t c : name) {
    const bool special = c < L' ' || c == L'"' || c == L'=' || c == L'%';
    escaped += special ? L"%" + Hex(c, 2) : std::wstring(1, c);
  }
  return escaped;
}

std::optional<std::wstring> Unescape(std::wstring_view escaped) {
  std::wstring name;
  for (size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != L'%') {
      name += escaped[i];
      continue;
    }
    const auto code = ParseHexBytes(escaped.substr(i + 1, 2));
    if (!code || code->empty()) return std::nullopt;
    name += static_cast<wchar_t>(code->front());
    i += 2;
  }
  return name;
}

// The text of a value that comes back unchanged from between two quotes.
std::optional<std::wstring> PlainText(const RegValue& value) {
  const auto text = value.AsString();
  if (value.type != kString || !text || RegValue::FromString({}, *text).data != value.data) return std::nullopt;
  const bool misread = text->find(L'"') != text->npos || text->starts_with(kIntPrefix) ||
                       text->starts_with(kBinaryPrefix) || text->find_first_of(L"\r\n") != text->npos;
  return misread ? std::nullopt : text;
}

std::wstring FormatData(const RegValue& value) {
  if (const auto text = PlainText(value)) return L"\"" + *text + L"\"";
  if (const auto number = value.AsInt()) return std::wstring(kIntPrefix) + Hex(*number, 8);
  std::wstring data = value.type == kBinary && !value.data.empty()
                          ? std::wstring(kBinaryPrefix)
                          : std::wstring(kTypedPrefix) + Lower(Hex(value.type, 1)) + L"):";
  for (const uint8_t& byte : value.data) data.append(&byte == value.data.data() ? L"" : L",").append(Hex(byte, 2));
  return data;
}

std::optional<uint32_t> ParseDword(std::wstring_view digits) {
  const auto number = ParseInt(Trim(digits), 16);
  if (!number || *number < 0 || *number > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(*number);
}

Result<RegValue> ParseBytes(std::wstring_view name, std::optional<uint32_t> type, std::wstring digits) {
  std::erase(digits, L',');
  auto bytes = ParseHexBytes(Trim(digits));
  if (!type || !bytes) return error::InvalidData;
  return RegValue{std::wstring(name), *type, std::move(*bytes)};
}

Result<RegValue> ParseData(std::wstring_view name, std::wstring data) {
  if (data.starts_with(kTypedPrefix)) {
    const size_t close = data.find(L"):");
    if (close == data.npos) return error::InvalidData;
    const auto type = ParseDword(data.substr(kTypedPrefix.size(), close - kTypedPrefix.size()));
    return ParseBytes(name, type, data.substr(close + 2));
  }
  std::erase(data, L'"');
  if (data == kBinaryPrefix) return error::NotFound;
  if (data.starts_with(kBinaryPrefix)) return ParseBytes(name, kBinary, data.substr(kBinaryPrefix.size()));
  if (!data.starts_with(kIntPrefix)) return RegValue::FromString(name, data);
  const auto number = ParseDword(data.substr(kIntPrefix.size()));
  if (!number) return error::InvalidData;
  return RegValue::FromInt(name, *number);
}

std::wstring_view SkipBlanks(std::wstring_view line) {
  return line.substr(std::min(line.find_first_not_of(L" \t"), line.size()));
}

}  // namespace

RegValue RegValue::FromString(std::wstring_view name, std::wstring_view text, uint32_t type) {
  RegValue value{std::wstring(name), type, ToUtf16(text)};
  AppendNumber(value.data, 0, 2);
  return value;
}

RegValue RegValue::FromInt(std::wstring_view name, uint32_t number) {
  RegValue value{std::wstring(name), kInteger, {}};
  AppendNumber(value.data, number, 4);
  return value;
}

std::optional<std::wstring> RegValue::AsString() const {
  if (type != kString && type != kExpandString) return std::nullopt;
  std::wstring text = FromUtf16(data);
  text.resize(std::min(text.find(L'\0'), text.size()));
  return text;
}

std::optional<uint32_t> RegValue::AsInt() const {
  if (type != kInteger || data.size() != 4) return std::nullopt;
  return ByteReader(data).U32();
}

std::wstring FormatKeyLine(std::wstring_view root, std::wstring_view path) {
  const std::wstring name = std::wstring(root).append(path.starts_with(L'\\') ? L"" : L"\\").append(path);
  return HasControls(name) ? kEscaped + (L"[" + Escape(name) + L"]") : L"[" + name + L"]";
}

std::wstring FormatValueLine(const RegValue& value) {
  const bool plain = !HasControls(value.name) && value.name.find_first_of(L"\"=") == value.name.npos;
  return (plain ? L"\"" + value.name : kEscaped + (L"\"" + Escape(value.name))) + L"\"=" + FormatData(value);
}

TRegLineKind ClassifyRegLine(std::wstring_view line) {
  line = SkipBlanks(line);
  if (line == kRegHeader) return rlkHEADER;
  if (line.starts_with(L';')) return rlkCOMMENT;
  if (line.starts_with(kEscaped)) line.remove_prefix(1);
  return line.starts_with(L'[') ? rlkKEY : line.starts_with(L'"') ? rlkDATA : rlkUNKNOWN;
}

Result<RegKeyName> ParseKeyLine(std::wstring_view line) {
  std::wstring text = Trim(line);
  const bool escaped = text.starts_with(kEscaped);
  text.erase(0, escaped);
  if (!text.starts_with(L'[') || !text.ends_with(L']')) return error::InvalidData;
  text = text.substr(1, text.size() - 2);
  const auto name = escaped ? Unescape(text) : text;
  if (!name) return error::InvalidData;
  const size_t slash = name->find(L'\\');
  return RegKeyName{name->substr(0, slash), slash == name->npos ? L"" : name->substr(slash + 1)};
}

Result<RegValue> ParseValueLine(std::wstring_view line) {
  line = SkipBlanks(line);
  const bool escaped = line.starts_with(kEscaped);
  line.remove_prefix(escaped);
  const size_t equals = line.find(L'=');
  if (equals == line.npos) return error::InvalidData;
  std::wstring text(line.substr(0, equals));
  std::erase(text, L'"');
  const auto name = escaped ? Unescape(text) : text;
  if (!name) return error::InvalidData;
  return ParseData(*name, std::wstring(line.substr(equals + 1)));
}

}  // namespace formats
