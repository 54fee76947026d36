#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "formats/strings.h"

namespace formats {

// INI text in memory. Names ignore case; sections and keys keep their order; comments are not kept.
class Ini {
 public:
  struct Entry {
    std::wstring key, value;
  };

  Ini() = default;
  explicit Ini(std::wstring_view text);
  std::wstring ToText() const;

  Strings Sections() const;
  bool HasSection(std::wstring_view section) const { return index_.contains(section); }
  // Empty for a missing section.
  const std::vector<Entry>& Entries(std::wstring_view section) const;

  std::wstring String(std::wstring_view section, std::wstring_view key, std::wstring_view fallback = {}) const;
  int64_t Int(std::wstring_view section, std::wstring_view key, int64_t fallback) const;
  // A number other than 0, or the word "true".
  bool Bool(std::wstring_view section, std::wstring_view key, bool fallback) const;

  // Line breaks become blanks, so that no text can add a line of its own.
  void Set(std::wstring_view section, std::wstring_view key, std::wstring_view value);
  void EraseSection(std::wstring_view section);

 private:
  struct Section {
    std::wstring name;
    std::vector<Entry> entries;
    std::map<std::wstring, size_t, LessText> index;
  };
  Section& Open(std::wstring_view name);
  const std::wstring* Find(std::wstring_view section, std::wstring_view key) const;

  std::vector<Section> sections_;
  std::map<std::wstring, size_t, LessText> index_;
};

// The INI text with one key set and every other line as it was: comments, blank lines, order and line ends. The
// key that a reader finds first gets the value; a missing key goes after the last entry of its section, a missing
// section at the end.
std::wstring SetValueInText(std::wstring_view text, std::wstring_view section, std::wstring_view key,
                            std::wstring_view value);

}  // namespace formats
