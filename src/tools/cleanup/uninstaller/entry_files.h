// What the uninstall manager keeps in and reads from files: the whole Uninstall key as a registry file, the list of
// programs as text, the support information of an entry, and the entry backups of the older catalogue.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "components/registry_dump.h"
#include "formats/result.h"
#include "foundation/language.h"
#include "programs.h"

namespace uninstaller {

// The name with the extension appended unless it ends in it already (without regard to case).
std::wstring WithExtension(std::wstring_view file, std::wstring_view extension);

// The whole Uninstall key with all its entries, as a registry file with its header line.
Status SaveUninstallKey(std::wstring_view file);
// Writes the keys and values of a registry file; `failed` gets every line that could not be written.
Status LoadRegistryFile(std::wstring_view file, std::vector<components::RegLineFailure>& failed);

// The exported list: a dated title, the count, and the display names between two rules of 70 hyphens.
std::wstring ListReportText(const std::vector<Program>& programs, std::wstring_view todayText);

// The first program from `from` on whose display name holds `text` (upper case); nothing when none does.
std::optional<size_t> FindProgram(const std::vector<Program>& programs, std::wstring_view text, size_t from);

// Whether a value of the support information is something the shell can open.
bool IsLinkTarget(std::wstring_view text);
struct SupportRow {
  foundation::TextId label;
  std::wstring value, target;
  // An empty row stands before this one.
  bool gapBefore = false;
};
// The non-empty support values of an entry, in the order shown, the install folder last.
std::vector<SupportRow> SupportRows(std::wstring_view keyName, std::wstring_view installFolder);

// The programs whose uninstall command names no existing program, by list index.
std::vector<size_t> BrokenEntries(const std::vector<Program>& programs);

// The older catalogue of entry backups: "index.ini" and one file a backup in the folder given.
struct OlderBackup {
  std::wstring section, caption, dateText;
};
// Newest first, by section name without regard to case.
Result<std::vector<OlderBackup>> ReadOlderBackups(std::wstring_view folder);
Status RestoreOlderBackup(std::wstring_view folder, std::wstring_view section,
                          std::vector<components::RegLineFailure>& failed);
// The file, then its section; a file that is gone already is no error.
Status DeleteOlderBackup(std::wstring_view folder, std::wstring_view section);
std::wstring DateTimeText(double days);

}  // namespace uninstaller
