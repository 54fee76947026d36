// The privacy areas as the track eraser lists them, with whether each is on this computer, and the user's choice
// of them: the checked areas under "Wispen\Sections" and the "ShowOnlyAvailable" switch under "Wispen\Settings".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engines/privacy/sections.h"
#include "formats/result.h"

namespace wispen {

struct Area {
  std::wstring id, caption, description;
  bool group = false;
  // An application whose detection failed is not available; groups and fixed areas always are.
  bool available = true;
};

// The groups, each followed by its areas, in the order of the window. The applications come from `apps` in file
// order; `present` tells whether one is on this computer.
std::vector<Area> ListAreas(const std::vector<engines::privacy::AppRule>& apps,
                            const std::function<bool(const engines::privacy::AppRule&)>& present);

// The checked area ids, each enclosed in double quotes and joined, as the window tests them.
std::wstring ReadSelectionText();
bool InSelection(std::wstring_view selection, std::wstring_view id);

// True when missing, and then written as true.
bool ReadShowOnlyAvailable();
// Deletes "Wispen\Sections" and writes it anew with 1 for every checked id; writes the switch.
Status SaveChoice(const std::vector<std::wstring>& checked, bool showOnlyAvailable);

}  // namespace wispen
