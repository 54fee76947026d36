// The choices of the scan wizard, kept under the tool's key of the settings root.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "formats/result.h"
#include "formats/strings.h"

namespace geminor {

using CheckedNames = std::vector<std::pair<std::wstring, bool>>;

struct Settings {
  bool drives = true;
  bool sameName = true, sameSize = true, sameTime = true;
  bool ignoreSmall = true;
  uint32_t ignoreSizeMb = 1;
  bool allTypes = false;
  // The captions of the ticked drive rows, and the folders.
  formats::Strings scanDrives, scanFolders;
  CheckedNames fileMasks, excludeFolders;
};

std::wstring SettingsKey();
CheckedNames DefaultFileMasks();
// Writes the missing values with their defaults and reads them all; the default masks when there are none stored.
Settings LoadSettings();
// Replaces the stored choices by these.
Status SaveSettings(const Settings& settings);

// The usable lines of a rule list: trimmed, not empty, not a comment (";" or "/"), cut before the first "/".
formats::Strings UsableLines(const formats::Strings& lines);

}  // namespace geminor
