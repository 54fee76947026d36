#include "formats/ini.h"

#include <algorithm>
#include <optional>

namespace formats {
namespace {

std::wstring OneLine(std::wstring_view text) {
  std::wstring line(text);
  std::ranges::replace_if(
      line, [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');
  return line;
}

bool IsQuoted(std::wstring_view value) { return value.size() >= 2 && value.front() == L'"' && value.back() == L'"'; }

}  // namespace

Ini::Ini(std::wstring_view text) {
  Section* section = nullptr;
  for (const std::wstring& raw : SplitLines(text)) {
    const std::wstring line = Trim(raw);
    const size_t equals = line.find(L'=');
    if (line.starts_with(L'[') && line.ends_with(L']')) {
      section = &Open(Trim(line.substr(1, line.size() - 2)));
    } else if (section && equals != line.npos && !line.starts_with(L';')) {
      const std::wstring key = Trim(line.substr(0, equals)), value = Trim(line.substr(equals + 1));
      // As in Windows, the first of two equal keys holds, and quotes around a value only protect its blanks.
      if (section->index.emplace(key, section->entries.size()).second) {
        section->entries.push_back({key, IsQuoted(value) ? value.substr(1, value.size() - 2) : value});
      }
    }
  }
}

std::wstring Ini::ToText() const {
  std::wstring text;
  for (const Section& section : sections_) {
    text += L"[" + section.name + L"]\r\n";
    for (const auto& [key, value] : section.entries) {
      text += key + L"=" + (IsQuoted(value) || Trim(value) != value ? L"\"" + value + L"\"" : value) + L"\r\n";
    }
  }
  return text;
}

Strings Ini::Sections() const {
  Strings names;
  for (const Section& section : sections_) names.push_back(section.name);
  return names;
}

const std::vector<Ini::Entry>& Ini::Entries(std::wstring_view section) const {
  static const std::vector<Entry> none;
  const auto found = index_.find(section);
  return found == index_.end() ? none : sections_[found->second].entries;
}

std::wstring Ini::String(std::wstring_view section, std::wstring_view key, std::wstring_view fallback) const {
  const std::wstring* value = Find(section, key);
  return value ? *value : std::wstring(fallback);
}

int64_t Ini::Int(std::wstring_view section, std::wstring_view key, int64_t fallback) const {
  return ParseInt(String(section, key)).value_or(fallback);
}

bool Ini::Bool(std::wstring_view section, std::wstring_view key, bool fallback) const {
  return SameText(String(section, key), L"true") || Int(section, key, fallback) != 0;
}

void Ini::Set(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  Section& target = Open(OneLine(section));
  const auto [place, added] = target.index.emplace(OneLine(key), target.entries.size());
  if (added) target.entries.push_back({place->first, {}});
  target.entries[place->second].value = OneLine(value);
}

void Ini::EraseSection(std::wstring_view section) {
  const auto found = index_.find(section);
  if (found == index_.end()) return;
  const size_t gone = found->second;
  index_.erase(found);
  sections_.erase(sections_.begin() + gone);
  for (auto& [name, place] : index_) place -= place > gone;
}

Ini::Section& Ini::Open(std::wstring_view name) {
  const auto [place, added] = index_.emplace(name, sections_.size());
  if (added) sections_.push_back({place->first});
  return sections_[place->second];
}

const std::wstring* Ini::Find(std::wstring_view section, std::wstring_view key) const {
  const auto found = index_.find(section);
  if (found == index_.end()) return nullptr;
  const Section& holder = sections_[found->second];
  const auto entry = holder.index.find(key);
  return entry == holder.index.end() ? nullptr : &holder.entries[entry->second].value;
}

std::wstring SetValueInText(std::wstring_view text, std::wstring_view section, std::wstring_view key,
                            std::wstring_view value) {
  // The lines with their own ends, so that what is not touched comes back byte for byte.
  std::vector<std::wstring> lines;
  // A line ends where a reader ends it: at CR LF, LF or a lone CR.
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find_first_of(L"\r\n", start);
    const size_t next = end == text.npos                                                        ? text.size()
                        : text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n' ? end + 2
                                                                                                : end + 1;
    lines.emplace_back(text.substr(start, next - start));
    start = next;
  }
  const std::wstring newLine = text.find(L"\r\n") != text.npos || text.find(L'\n') == text.npos ? L"\r\n" : L"\n";
  const std::wstring entry = std::wstring(key) + L"=" + OneLine(value);
  const auto joined = [&] {
    std::wstring all;
    for (const std::wstring& kept : lines) all += kept;
    return all;
  };
  // A new key goes after the last entry of the first section of the name, which a reader looks into first.
  bool inSection = false, inFirst = false;
  std::optional<size_t> insertAfter;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::wstring line = Trim(lines[i]);
    if (line.starts_with(L'[') && line.ends_with(L']')) {
      inSection = SameText(Trim(line.substr(1, line.size() - 2)), section);
      inFirst = inSection && !insertAfter;
      if (inFirst) insertAfter = i;
      continue;
    }
    const size_t equals = lines[i].find(L'=');
    if (!inSection || line.starts_with(L';') || equals == std::wstring::npos) continue;
    if (SameText(Trim(std::wstring_view(lines[i]).substr(0, equals)), key)) {
      // Whatever stood around the old value, its end of line included, stays.
      const std::wstring& old = lines[i];
      size_t from = equals + 1;
      while (from < old.size() && (old[from] == L' ' || old[from] == L'\t')) ++from;
      const size_t to = std::min(old.find_first_of(L"\r\n", from), old.size());
      lines[i] = old.substr(0, from) + OneLine(value) + old.substr(to);
      return joined();
    }
    if (inFirst) insertAfter = i;
  }
  const auto ended = [&](std::wstring& line) {
    if (!line.empty() && line.back() != L'\n' && line.back() != L'\r') line += newLine;
  };
  if (insertAfter) {
    ended(lines[*insertAfter]);
    lines.insert(lines.begin() + static_cast<ptrdiff_t>(*insertAfter) + 1, entry + newLine);
  } else {
    if (!lines.empty()) ended(lines.back());
    lines.push_back(L"[" + std::wstring(section) + L"]" + newLine);
    lines.push_back(entry + newLine);
  }
  return joined();
}

}  // namespace formats
