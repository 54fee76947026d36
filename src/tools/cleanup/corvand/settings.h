// Corvand's own settings: how many repair backups to keep and where they once lived. Both are carried from run to
// run for the other programs that read them; Corvand itself keeps its backups in the common Backups folder.
#pragma once

#include <string>
#include <string_view>

#include "formats/result.h"

namespace corvand {

inline constexpr std::wstring_view kSettingsKey = L"\\Software\\RivurivIrer\\Tolvane Utilities\\Mendary\\Settings";

struct CorvandSettings {
  int regBackupCount = 30;
  // With a trailing backslash.
  std::wstring regBackupFolder;
};

// The folder that a missing or empty "regbackupfolder" stands for.
std::wstring DefaultBackupFolder();
// Opens the key with creation, as the first start makes it; a missing count or an empty folder reads as its default.
CorvandSettings LoadSettings();
Status SaveSettings(const CorvandSettings& settings);

}  // namespace corvand
