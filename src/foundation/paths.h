// Paths of the rule lists and the registry: folder macros, and whether a path exists.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// Replaces the folder macros of the rule lists ("%WIN%\", "%APPDATA%\", "%SystemRoot%\", ...) in any case by the
// folders of Globals(). A macro whose folder Windows does not name stays as written, so the path stays unusable
// rather than turning into one relative to the current folder.
std::wstring ExpandPathMacros(std::wstring_view text);
// The short form used on registry data: upper case, but for a folder inserted by the last step.
std::wstring ExpandSystemMacros(std::wstring_view text);

// Whether a path names an existing file (or, without fileOnly, a file or folder). Only paths on fixed drives can be
// judged: any other path, one that cannot be read, or one that holds an unexpanded %name% counts as existing.
bool PathExists(std::wstring_view path, bool fileOnly = false);

// The long form of a path; the path as it was when that fails.
std::wstring GetLongPath(std::wstring_view path);
// ";C:\:" for each fixed drive, upper case.
std::wstring GetFixedDrives();
// The shell's folder for a CSIDL, without a trailing backslash; empty when it names none.
std::wstring GetSpecialFolder(int csidl);

}  // namespace foundation
