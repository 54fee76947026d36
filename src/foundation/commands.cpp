#include "foundation/commands.h"

#include <algorithm>

#include "formats/strings.h"
#include "foundation/globals.h"
#include "foundation/paths.h"
#include "platform/files.h"
#include "platform/shell.h"

namespace foundation {
namespace {

bool IsAbsolute(std::wstring_view path) {
  return (path.size() >= 3 && path[1] == L':' && path[2] == L'\\') || path.starts_with(L"\\\\");
}

std::wstring LongFormed(const std::wstring& path) { return path.find(L'~') == path.npos ? path : GetLongPath(path); }

// The text as written and the text with ".exe".
bool ExistsAsProgram(const std::wstring& path, bool fileOnly) {
  return PathExists(LongFormed(path), fileOnly) || PathExists(LongFormed(path + L".exe"), fileOnly);
}

// Tries the text and then the text cut back before each blank from the end; `where` makes a path of a candidate.
template <class Where>
std::optional<std::wstring> FindCutBack(std::wstring text, Where where) {
  bool cut = false;
  for (;;) {
    if (!text.empty() && ExistsAsProgram(where(text), cut)) return text;
    const size_t blank = text.rfind(L' ');
    if (blank == text.npos) return std::nullopt;
    text = formats::Trim(std::wstring_view(text).substr(0, blank));
    cut = true;
  }
}

std::wstring Slashed(std::wstring_view text) {
  std::wstring result(text);
  std::replace(result.begin(), result.end(), L'/', L'\\');
  return result;
}

std::wstring CutBefore(std::wstring_view text, wchar_t stop) {
  return formats::Trim(text.substr(0, std::min(text.find(stop), text.size())));
}

}  // namespace

std::optional<ProgramPath> ExtractProgramPath(std::wstring_view commandLine) {
  const std::wstring text = formats::Trim(commandLine);
  if (text.empty()) return std::nullopt;
  if (IsAbsolute(text)) {
    if (auto found = FindCutBack(text, [](const std::wstring& path) { return path; })) {
      return ProgramPath{*found, *found};
    }
    return std::nullopt;
  }
  for (const std::wstring& folder : Globals().searchPaths) {
    // Folders in the search path are written with or without their trailing backslash.
    auto where = [&folder](const std::wstring& name) { return platform::JoinPath(folder, name); };
    if (auto found = FindCutBack(text, where)) return ProgramPath{where(*found), *found};
  }
  return std::nullopt;
}

bool CommandFileExists(std::wstring_view commandLine, bool stopAtComma) {
  const std::wstring text = formats::Trim(platform::ExpandEnvironment(formats::Trim(commandLine)));
  if (platform::HasUnexpandedVariable(text)) return true;
  if (text.starts_with(L'"')) {
    const size_t close = text.find(L'"', 1);
    const std::wstring program = Slashed(text.substr(1, close == text.npos ? text.npos : close - 1));
    if (program.empty()) return false;
    if (IsAbsolute(program)) return ExistsAsProgram(program, false);
    return std::ranges::any_of(Globals().searchPaths, [&program](const std::wstring& folder) {
      return ExistsAsProgram(platform::JoinPath(folder, program), false);
    });
  }
  // A folder may hold a comma, and a path may be written with forward slashes: the whole text goes first.
  if (ExtractProgramPath(Slashed(text))) return true;
  std::wstring cut = CutBefore(CutBefore(text, L'"'), L'/');
  if (stopAtComma) cut = CutBefore(cut, L',');
  return cut != text && ExtractProgramPath(cut).has_value();
}

}  // namespace foundation
