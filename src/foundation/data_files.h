// The rule lists of the "data" folder, and the two lists that keep the registry scan away from issues.
#pragma once

#include <string>
#include <string_view>

#include "formats/result.h"
#include "formats/strings.h"
#include "foundation/file_status.h"

namespace foundation {

// The lines of a rule list. A missing, damaged or oversized one fails; inflating stops at a bound.
Result<formats::Strings> LoadDataList(std::wstring_view file);
// Writes the inflated text of a rule list to a file; an older file stays as it was when anything fails.
Status UnpackDataFile(std::wstring_view dataFile, std::wstring_view destFile);

struct RegistryExclusions {
  // The entries of "data\registry.dat", in file order.
  formats::Strings excludedIssues;
  // The user's ignore list: the names whose value is true, in the registry's order.
  formats::Strings ignoredIssues;
};
// Reads both lists; the ignore-list key is created when missing. A list whose source cannot be read keeps what it
// held. A failure names the rule list; a scan must not run on lists that never loaded, as it would report what the
// user excluded.
FileStatus LoadRegistryExclusions(RegistryExclusions& lists, std::wstring_view programFolder);

}  // namespace foundation
