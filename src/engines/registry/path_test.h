// Whether the text of a registry value names something that is there. Each test says true unless it knows that
// the file is missing: a relative name, a network path, an unexpanded %name% or a file that cannot be read all pass.
#pragma once

#include <string_view>

namespace engines::registry {

// A value that holds a local path: true unless the file or folder that it names is missing. The path is found after
// its drive letter and freed of what commonly follows it (a comma and an icon index, arguments, a quote), but a
// longer reading that exists always wins, so a path with commas, semicolons, brackets or apostrophes of its own
// passes.
bool PathIsValid(std::wstring_view data);

// A command line of a verb or an icon: true when its program exists. Network paths and "%1" pass.
bool CommandWorks(std::wstring_view command);

// The file of a server or a type library: the text from the drive letter through the first ".exe", ".dll", ".ocx"
// or ".ico" must exist. A text without a drive or without one of those passes.
bool ResourceWorks(std::wstring_view text);

// "{...}".
bool IsClassIdText(std::wstring_view text);

}  // namespace engines::registry
