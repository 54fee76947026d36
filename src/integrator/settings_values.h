// What the settings dialog edits, as the registry holds it: read with the defaults of missing values written
// first, and written back by OK in the dialog's order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/strings.h"

namespace integrator {

struct Switch {
  std::wstring name;
  bool on = true;
};

struct SettingsValues {
  std::wstring language;
  // "Settings\ContextMenu", in the dialog's row order.
  std::vector<Switch> contextMenu;
  bool autoLoad = false, minitotray = false, showBalloon = true, eraseTracks = false;
  // "Settings\AvailableModules".
  std::vector<Switch> modules;
  int backupsDelete = 1, backupsMax = 60;
  // The registry ignore list, one line per entry; a line that starts with ";" is switched off.
  formats::Strings ignoredIssues;
};

SettingsValues ReadSettings();
// Writes everything but the language, which the dialog writes only when one is chosen.
void WriteSettings(const SettingsValues& values);
void WriteLanguage(std::wstring_view file);

// The ignore list as the dialog shows it: a line starting with ";" shows without it (at most 999 characters of
// it) and unticked; any other line ticked.
struct IgnoreRow {
  std::wstring caption;
  bool ticked;
};
IgnoreRow ToIgnoreRow(std::wstring_view line);
std::wstring FromIgnoreRow(const IgnoreRow& row);

}  // namespace integrator
