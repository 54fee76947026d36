// The privacy areas that the tracks windows offer and that the scan and clean work through, where the user's
// choice of them is kept, and the cookies and typed addresses that the user keeps.
#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/ini.h"
#include "formats/strings.h"
#include "foundation/file_status.h"
#include "foundation/language.h"
#include "platform/win.h"

namespace engines::privacy {

struct Section {
  std::wstring_view id;
  foundation::TextId name, description;
  // The tracks selection window leaves out the temp folders, the Recycle Bin and the browser cache, which the
  // one-click pass cleans as junk; only the track eraser offers them.
  bool erasersOnly = false;
};
struct SectionGroup {
  std::wstring_view id;
  foundation::TextId name, description;
  // Empty for the applications group, whose sections come from the rule list (AppRule).
  std::span<const Section> sections;
};
// The four groups in the order of the windows: Windows, Internet Explorer, applications, Firefox.
std::span<const SectionGroup> SectionGroups();

// Where a selection is kept, under HKEY_CURRENT_USER: one Integer value per area id, 1 when chosen.
enum class SelectionStore { kWispen = 1, kOneClick = 2, kLogon = 3 };
std::wstring SelectionKey(SelectionStore store);

// Ids, and the names of the keep-lists, compare as the registry compares value names.
using NameSet = std::set<std::wstring, formats::LessText>;
// The value names whose Integer value is 1; nothing for a missing key.
NameSet ReadSelection(SelectionStore store);
NameSet ReadSelection(HKEY root, std::wstring_view key);
// Writes 1 or 0 for each of `ids`, creating the key.
Status WriteSelection(SelectionStore store, const std::vector<std::pair<std::wstring, bool>>& ids);

// The cookie sites ("Wispen\Cookies") and typed addresses ("Wispen\TypedURLs") that the cleaning keeps.
struct KeepLists {
  NameSet cookies, typedUrls;
};
KeepLists ReadKeepLists();
// Replaces both lists; each name is written with the Integer value 1.
Status SaveKeepLists(const KeepLists& lists);

// One application of "data\apps.dat": how it is found, and its registry and file tracks.
struct AppRule {
  // The section name; its area id is "300" followed by it.
  std::wstring name, description;
  // A key ("HKCU\..." or "HKLM\...") or, when that is empty, a file with folder macros.
  std::wstring detect, detectFile;
  // The values of its KEY... and FKEY... lines, in file order.
  formats::Strings keys, fileRules;

  std::wstring AreaId() const { return L"300" + name; }
};
std::vector<AppRule> ParseAppRules(const formats::Ini& ini);
// The rules of "data\apps.dat" in the program folder; none when the list is missing or damaged.
std::vector<AppRule> LoadAppRules(std::wstring_view programFolder);
// The same, and what was wrong with the list when it is there but cannot be read; a missing list is no failure.
foundation::FileStatus LoadAppRules(std::wstring_view programFolder, std::vector<AppRule>& rules);
// Whether the application is on this machine, by its Detect key or DetectFile.
bool IsAppPresent(const AppRule& rule);

}  // namespace engines::privacy
