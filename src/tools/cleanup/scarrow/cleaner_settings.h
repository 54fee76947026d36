// The disk cleaner's settings under "Disk Cleaner": the known junk types with their descriptions, the chosen ones,
// and the folders never scanned and always cleaned; seeded from "data\junkinfo.ini" beside the program.
#pragma once

#include <string>
#include <vector>

#include "formats/ini.h"
#include "formats/result.h"
#include "formats/strings.h"

namespace scarrow {

inline constexpr std::wstring_view kCleanerKey = L"Disk Cleaner";

// "data\junkinfo.ini" of the program folder; an empty one when it cannot be read.
formats::Ini ReadJunkInfo(std::wstring_view programFolder);
// Writes every [JunkTypeInfo] pair into "ExtsInfo", and creates "Exts", "Exclude" and "Include" from their sections
// when they are missing.
Status SeedCleanerSettings(const formats::Ini& junkInfo);

// The drives that were checked when the window last closed, as value names of "PreDrives"; nothing when the key
// has never been written, which means every drive.
std::optional<formats::Strings> ReadRememberedDrives();
Status RememberDrives(const formats::Strings& roots);

struct JunkType {
  std::wstring mask, description;
  bool chosen = false;
};
struct FolderMask {
  std::wstring folder;
  bool checked = true;
};
struct CleanerOptions {
  std::vector<JunkType> types;
  std::vector<FolderMask> exclude, include;
};

// The types of "ExtsInfo" in registry order, chosen when that very mask is among `chosen` (any case).
std::vector<JunkType> LoadJunkTypes(const formats::Strings& chosen);
// The chosen masks: the names of "Exts" whose value is true.
formats::Strings ChosenMasks();
// The masks of the [Default] section.
formats::Strings DefaultMasks(const formats::Ini& junkInfo);
CleanerOptions LoadCleanerOptions();
// Replaces the four keys with the options.
Status SaveCleanerOptions(const CleanerOptions& options);
// The checked folders of "Exclude" or "Include", without a trailing backslash.
formats::Strings CheckedFolders(std::wstring_view key);

}  // namespace scarrow
