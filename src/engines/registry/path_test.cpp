#include "engines/registry/path_test.h"

#include <algorithm>
#include <string>
#include <vector>

#include "formats/strings.h"
#include "foundation/commands.h"
#include "foundation/paths.h"

namespace engines::registry {
namespace {

constexpr std::wstring_view kPathEnds = L"'\",;|(";
constexpr std::wstring_view kModules[] = {L".dll\\", L".ocx\\", L".exe\\"};
// Each further reading costs a look at the disk; a value with more separators than this is data, not a path.
constexpr size_t kMostReadings = 16;

std::wstring_view CutBefore(std::wstring_view text, wchar_t stop) { return text.substr(0, text.find(stop)); }

// A module followed by a backslash and an index ("x.dll\2") names the module.
std::wstring_view CutAfterModule(std::wstring_view text) {
  for (std::wstring_view module : kModules) {
    if (const size_t at = formats::FindText(text, module); at != text.npos) text = text.substr(0, at + 4);
  }
  return text;
}

// A reading with one of these characters can never be found; Windows calls it an invalid name rather than a missing
// one, which would let it pass as "there".
bool CanBeFileName(std::wstring_view path) {
  return path.size() >= 3 && path.find_first_of(L"\"<>|*?") == path.npos && path.find(L':', 2) == path.npos;
}

bool HoldsFirstArgument(std::wstring_view text) {
  const size_t at = text.find(L"%1");
  return at == 0 || at == 1;
}

}  // namespace

bool PathIsValid(std::wstring_view data) {
  std::wstring text(data);
  if (text.find(L'%') != text.npos) text = formats::Lower(foundation::ExpandSystemMacros(text));
  if (text.find(L"?:\\") != text.npos) return true;
  const size_t colon = text.find(L":\\");
  if (colon == text.npos) return true;
  const bool apostrophes = text.find(L'\'') != text.rfind(L'\'');
  const std::wstring_view from = std::wstring_view(text).substr(colon == 0 ? 0 : colon - 1);

  // The usual reading: the path ends before a quote, a comma and an index, a list separator or a pipe.
  std::wstring_view usual = apostrophes ? CutBefore(from, L'\'') : from;
  for (const wchar_t stop : {L'"', L',', L';', L'|'}) usual = CutBefore(usual, stop);
  usual = CutAfterModule(usual);
  if (foundation::CommandFileExists(usual, true)) return true;
  const std::wstring_view bracketed = CutBefore(usual, L'(');
  if (bracketed != usual && foundation::CommandFileExists(bracketed, true)) return true;

  // A folder or file name may hold any of those characters itself, so every longer reading that ends at one of them
  // or at the end is tried as well, longest first: a value that names an existing file is never reported.
  std::vector<std::wstring_view> readings{from, CutAfterModule(from)};
  for (size_t at = from.find_first_of(kPathEnds); at != from.npos; at = from.find_first_of(kPathEnds, at + 1)) {
    readings.push_back(from.substr(0, at));
    readings.push_back(CutAfterModule(from.substr(0, at)));
  }
  std::ranges::sort(readings, [](std::wstring_view a, std::wstring_view b) { return a.size() > b.size(); });
  size_t tried = 0;
  std::wstring last;
  for (std::wstring_view reading : readings) {
    const std::wstring path = formats::Trim(reading);
    if (path == last || path.size() <= usual.size() || !CanBeFileName(path)) continue;
    last = path;
    if (foundation::CommandFileExists(path, false)) return true;
    if (++tried == kMostReadings) break;
  }
  return false;
}

bool CommandWorks(std::wstring_view command) {
  if (command.find(L"\\\\") != command.npos || HoldsFirstArgument(command)) return true;
  if (command.find(L'%') == command.npos) return foundation::CommandFileExists(command, true);
  return foundation::CommandFileExists(foundation::ExpandSystemMacros(command), true);
}

bool ResourceWorks(std::wstring_view text) {
  std::wstring upper = formats::Upper(text);
  if (upper.find(L"\\\\") != upper.npos || HoldsFirstArgument(upper)) return true;
  if (upper.find(L'%') != upper.npos) upper = foundation::ExpandSystemMacros(upper);
  const size_t colon = upper.find(L':');
  size_t extension = upper.npos;
  for (std::wstring_view kind : {L".EXE", L".DLL", L".OCX", L".ICO"}) {
    extension = upper.find(kind);
    if (extension != upper.npos) break;
  }
  if (colon == upper.npos || extension == upper.npos || extension < colon) return true;
  const size_t start = colon == 0 ? 0 : colon - 1;
  return foundation::CommandFileExists(std::wstring_view(upper).substr(start, extension + 4 - start), false);
}

bool IsClassIdText(std::wstring_view text) { return text.size() >= 2 && text.front() == L'{' && text.back() == L'}'; }

}  // namespace engines::registry
