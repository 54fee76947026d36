// What a removal of spyware findings needs besides the clean itself: the catalogue section that its backup is
// listed in, opened only while Guardel's backup is on and dropped again when no backup reached it, and the
// findings that are still there afterwards.
#pragma once

#include <vector>

#include "engines/backup/clean.h"
#include "foundation/result_lists.h"

namespace guardel {

// The module whose backup switch the settings dialog shows for this program.
inline constexpr std::wstring_view kModule = L"Guardel";

// The options of the clean: with the backup on, a new section of Type "29606" in the catalogue of `backupsDir`.
Result<engines::CleanOptions> OpenRemoval(std::wstring_view backupsDir, bool backup);
// Erases the section when its backup was not listed in it, so that no entry is left that restores nothing.
Status CloseRemoval(const engines::CleanOptions& options, const engines::CleanReport& report);

// Whether the key or value that a finding names is still in the registry.
bool StillThere(const foundation::SpywareData& item);
// Drops the ticked findings that the clean of `items` removed; the unticked ones, those that failed and those
// that a stopped clean did not reach stay.
void KeepRemaining(std::vector<foundation::SpywareData>& items, const engines::CleanReport& report);

}  // namespace guardel
