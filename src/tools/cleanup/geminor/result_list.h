// What the results window does to its list of groups: ticking, excluding a folder and dropping deleted files.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "duplicate_scan.h"

namespace geminor {

enum class CheckRule { kAll, kNone, kInvert, kFirstOfEachGroup };
void CheckFiles(ResultList& lines, CheckRule rule);

size_t CheckedCount(const ResultList& lines);
size_t FileCount(const ResultList& lines);

// The folder of a file line, without its trailing backslash.
std::wstring FolderOf(const ResultLine& line);
// Drops every file that lies directly in `folder` (not below it), then every group left with fewer than two files.
void DropFolder(ResultList& lines, std::wstring_view folder);

// The ticked files, last line first, and their line numbers.
struct CheckedFiles {
  std::vector<std::wstring> paths;
  std::vector<size_t> lines;
};
CheckedFiles Checked(const ResultList& lines);
// "a\0b\0\0", as the shell's file operation takes a list of names.
std::wstring DoubleNulled(const std::vector<std::wstring>& paths);

// After a delete: drops the remembered lines, all of them when nothing was aborted, else those whose file is gone
// (`gone` says so; a file that cannot be looked at is not gone). Headers that lead no file go too.
void DropDeleted(ResultList& lines, const std::vector<size_t>& remembered, bool allGone,
                 const std::function<bool(const std::wstring&)>& gone);

}  // namespace geminor
