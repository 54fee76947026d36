// The lines of a registry dump. docs/formats.md describes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/bytes.h"

namespace formats {

inline constexpr std::wstring_view kRegHeader = L"REGEDIT4";

// A registry value exactly as it is stored.
struct RegValue {
  std::wstring name;
  uint32_t type = 0;
  Bytes data;

  static RegValue FromString(std::wstring_view name, std::wstring_view text, uint32_t type = 1);
  static RegValue FromInt(std::wstring_view name, uint32_t number);
  // The text of a string or expandable string, up to its first NUL.
  std::optional<std::wstring> AsString() const;
  std::optional<uint32_t> AsInt() const;
  bool operator==(const RegValue&) const = default;
};

enum TRegLineKind { rlkHEADER, rlkKEY, rlkDATA, rlkCOMMENT, rlkUNKNOWN };

struct RegKeyName {
  std::wstring root, path;
};

std::wstring FormatKeyLine(std::wstring_view root, std::wstring_view path);
std::wstring FormatValueLine(const RegValue& value);

TRegLineKind ClassifyRegLine(std::wstring_view line);
Result<RegKeyName> ParseKeyLine(std::wstring_view line);
// error::NotFound for a line that is well-formed but holds nothing to write.
Result<RegValue> ParseValueLine(std::wstring_view line);

}  // namespace formats
