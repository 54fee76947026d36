// Files that Windows deletes at its next start: the browser keeps its index files open while it runs.
#pragma once

#include <string>
#include <string_view>

#include "engines/privacy/sections.h"
#include "formats/result.h"
#include "formats/strings.h"

namespace engines::privacy {

// Windows before NT 5 reads "wininit.ini"; later ones the registry.
struct PendingPlace {
  int osMajor = 0;
  std::wstring windowsDir;
  bool UsesWininit() const { return osMajor < 5; }
};

// The files already due for deletion, in long form.
NameSet PendingDeletions(const PendingPlace& place);
Status ScheduleDelete(std::wstring_view file, const PendingPlace& place);

// "wininit.ini" may name "NUL" many times in its [rename] section, once for each file it deletes; an ordinary INI
// reader would keep only one of them.
formats::Strings WininitDeletions(std::wstring_view text);
std::wstring AddWininitDeletion(std::wstring_view text, std::wstring_view file);

}  // namespace engines::privacy
