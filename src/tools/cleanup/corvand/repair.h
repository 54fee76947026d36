// Corvand's repair: one registry backup of everything that is about to change, then the ticked items are deleted,
// with the tidying that some sections need. Also the text report and the ignore list.
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "engines/backup/catalogue.h"
#include "formats/strings.h"
#include "platform/progress.h"
#include "sections.h"

namespace corvand {

struct RepairFailure {
  std::wstring item;
  Status why;
};

struct RepairReport {
  // Set when the backup could not be made whole; nothing was changed then.
  Status backup;
  size_t repaired = 0;
  std::vector<RepairFailure> failed;
  bool stopped = false;
};

struct RepairOptions {
  bool backup = true;
  engines::Catalogue catalogue;
};

// Repairs every ticked item of every group, in order, and sets its repaired flag. An item that could not be
// repaired keeps its flag clear and is named in the report. `progress` takes the key label and the position.
RepairReport RepairGroups(std::vector<Group>& groups, const RepairOptions& options, std::stop_token stop,
                          ScanProgress& progress);

// After a repair: repaired items leave their groups, and groups left empty go.
void RemoveRepaired(std::vector<Group>& groups);

// "MRUList" without the letters of values that are gone, in its order of use.
std::wstring RebuiltMruList(std::wstring_view mruList, const formats::Strings& remaining);

// The report, one line a string; `date` as the user reads it.
formats::Strings ReportLines(const std::vector<Group>& groups, std::wstring_view date);
// ".txt" is added unless the name ends in it, in any case.
std::wstring ReportFileName(std::wstring_view chosen);

// The ignore list of the registry scans, kept under the settings root. A new entry re-enables its switched-off
// twin in place.
inline constexpr std::wstring_view kIgnoreListKey = L"\\Software\\RivurivIrer\\Tolvane Utilities\\Mendary\\IgnoreList";
void AddIgnoreEntry(formats::Strings& list, std::wstring_view entry);
Status StoreIgnoreEntry(std::wstring_view entry);
// Replaces the whole stored list.
Status StoreIgnoreList(const formats::Strings& list);
// The text an item is ignored by: root name, key, a backslash and the value name.
std::wstring IgnoreEntryOf(const foundation::RegData& issue);

}  // namespace corvand
