// Whether the program of a command line exists: the test behind every check for invalid entries.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

struct ProgramPath {
  // The file found (without a ".exe" that the search added) and the name as the command line gave it.
  std::wstring path, name;
};
// Finds the program of an unquoted command line: the whole text, then the text cut back at each blank from the
// end, each also with ".exe"; a relative name is looked for in each of the search paths.
std::optional<ProgramPath> ExtractProgramPath(std::wstring_view commandLine);

// Whether the program that a command line names exists. Environment variables are expanded and forward slashes
// taken as backslashes. A quoted program is tested alone; otherwise the whole text is tried before it is cut at a
// quote, a slash and, with stopAtComma, a comma. A command that still holds an unexpanded %name% counts as existing.
bool CommandFileExists(std::wstring_view commandLine, bool stopAtComma);

}  // namespace foundation
