// The duplicate search: files that agree in name (without regard to case), size and time, each of which can be left
// out. Contents are not compared. The result is a list of groups, each led by a header line.
#pragma once

#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

#include "formats/result.h"
#include "formats/strings.h"
#include "platform/progress.h"
#include "platform/win.h"

namespace geminor {

struct DuplicateOptions {
  // Drive roots or folders.
  std::vector<std::wstring> roots;
  // Masks of folders that are skipped with everything below them.
  formats::Strings excludedFolders;
  // Masks of file names that are never listed.
  formats::Strings ignoreMasks;
  // Only files whose names match one of these, unless allTypes.
  formats::Strings fileMasks;
  bool allTypes = false;
  bool sameName = true, sameSize = true, sameTime = true;
  // Files below ignoreSizeMb MiB are passed over.
  bool ignoreSmall = true;
  uint32_t ignoreSizeMb = 1;
};

// One line of the result: a group header (no path) or a file. The group's key is on its header line only, which
// spares a copy of it for every file of a search over millions.
struct ResultLine {
  std::wstring key, path;
  uint64_t size = 0;
  // Shown in the user's local date and time when drawn, which costs more than the whole search of a line.
  FILETIME written{};
  bool checked = false;
  // Shell icon index; -1 until looked up.
  int icon = -1;

  bool IsHeader() const { return path.empty(); }
};
using ResultList = std::vector<ResultLine>;

struct UnreadableFolder {
  std::wstring folder;
  Status why;
};

struct DuplicateScan {
  ResultList lines;
  uint64_t filesSeen = 0;
  size_t files = 0;
  std::vector<UnreadableFolder> unreadable;
  bool stopped = false;
};

// The key of a file: the lower-cased name, "|" and the size, "|" and the DOS date and time, each when asked for.
std::wstring DuplicateKey(const DuplicateOptions& options, std::wstring_view name, uint64_t size, uint32_t dosTime);
// The local DOS date and time of a file time, as one number (date in the high word).
uint32_t DosDateTime(const FILETIME& written);
// Roots without repeats and without those that lie inside another root, so that no file is met twice.
std::vector<std::wstring> DistinctRoots(const std::vector<std::wstring>& roots);

// Progress shows the file being looked at, then `sortingText`.
DuplicateScan FindDuplicates(const DuplicateOptions& options, std::stop_token stop, platform::Progress& progress,
                             std::wstring_view sortingText = {});

}  // namespace geminor
