// Corvand's sections: which parts of the registry a scan looks at, the selection the user keeps between runs, and
// the scan that runs the engines' checks section by section into groups of findings.
#pragma once

#include <functional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "engines/registry/registry_scan.h"
#include "foundation/file_status.h"
#include "platform/progress.h"

namespace corvand {

// A node of the section tree, in the order the tree shows them. Parents carry no stored tick.
struct SectionNode {
  int id;
  int image;
  std::wstring_view caption;
  // -1 for a top node, else the id of its parent.
  int parent;
};
std::span<const SectionNode> SectionTree();
bool IsLeafSection(int id);

// ".1..21..7." for the ids 1, 21 and 7; a section is chosen when its own token occurs.
std::wstring SelectionOf(std::span<const int> ids);
bool IsSelected(std::wstring_view selection, int id);

// Under HKEY_CURRENT_USER: one Boolean per leaf, named by its id. A missing key reads as the empty selection, which
// ticks everything.
inline constexpr std::wstring_view kSectionsKey = L"\\Software\\RivurivIrer\\Tolvane Utilities\\Mendary\\Sections";
std::wstring LoadSelection();
Status SaveSelection(std::span<const std::pair<int, bool>> leaves);
// Whether a leaf starts ticked for a stored selection.
bool StartsTicked(std::wstring_view stored, int id);

enum class FixAction { kRepair = 1, kLeave = 2, kIgnore = 3 };

struct Item {
  foundation::RegData issue;
  FixAction fix = FixAction::kRepair;
  bool checked = true;
  bool repaired = false;
};

// A section that found something; sections that found nothing leave no group.
struct Group {
  std::wstring caption;
  int image = 0;
  std::vector<Item> items;
};

// The images that decide the repair's extra steps.
inline constexpr int kStartMenuImage = 9, kHistoryImage = 17;

// Where a scan reports. `section` takes the overall position and the section label, `key` the position within the
// section and the key that is being looked at.
struct ScanProgress {
  platform::Progress section, key;
};

struct ScanSettings {
  std::wstring selection;
  engines::registry::IssueFilter exclusions;
  engines::registry::CheckOptions system = engines::registry::CheckOptions::FromGlobals();
  // The data folder holding the spyware signatures.
  std::wstring dataDir;
};

// Runs the chosen sections in their fixed order; each section that found something hands its group to `done` when
// it ends. Stops between sections once asked; error::Cancelled then. A rule list that could not be read is named in
// `unreadable`: its section looked at nothing, which is not the same as finding nothing.
Status ScanSections(const ScanSettings& settings, std::stop_token stop, ScanProgress& progress,
                    const std::function<void(Group)>& done, foundation::FileStatus* unreadable = nullptr);

// The number of sections a selection runs.
int SelectedCount(std::wstring_view selection);

}  // namespace corvand
