// The browser's start, search and error pages, and the targets that they are put back to.
#pragma once

#include <string>
#include <vector>

#include "foundation/language.h"
#include "platform/win.h"

namespace fenlow {

struct HijackItem {
  HKEY root;
  std::wstring keyPath;
  // Empty for the key's default value.
  std::wstring valueName;
  std::wstring description;
  // The row's name, which also names its target under "Restoreto".
  std::wstring caption;
  std::wstring current, target, builtIn;
  bool checked = true;
};

// The 22 rows with what the registry holds now and the user's targets. A target not chosen yet is the built-in one,
// which is then written under "Restoreto".
std::vector<HijackItem> LoadHijackItems();

// Writes the target of every checked row; the captions of the rows whose value could not be written.
std::vector<std::wstring> RestoreHijacked(std::vector<HijackItem>& items);

// Keeps the row's target for later runs.
void SaveTarget(const HijackItem& item);

}  // namespace fenlow
