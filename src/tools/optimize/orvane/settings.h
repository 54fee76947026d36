// Orvane's choices under its key of the settings root: what to scan, and how the views were left.
#pragma once

#include <string>

#include "formats/result.h"

namespace orvane {

enum class Selection { kAllDrives = 0, kIndividualDrives = 1, kFolder = 2 };

struct ScanChoice {
  Selection selection = Selection::kIndividualDrives;
  // The last root list; a drive is preselected when its letter occurs in it.
  std::wstring drives = L"C";
  std::wstring folder;
};

struct SortOrder {
  int column = 1;
  int direction = 1;  // 0 ascending, 1 descending
};

struct ViewSettings {
  SortOrder folders, extensions, extensionFiles, files;
  int extPanelWidth = 200, filesPanelHeight = 160;
  bool extsVisible = true, filesVisible = true, toolbarVisible = true, statusbarVisible = true;
};

std::wstring SettingsKey();
// Both write the values that are missing with their defaults.
ScanChoice LoadScanChoice();
Status SaveScanChoice(const ScanChoice& choice);
ViewSettings LoadViewSettings();
Status SaveViewSettings(const ViewSettings& settings);

}  // namespace orvane
