// What the one-click window computes and stores besides its controls: the areas, their counts and texts, the stored
// choices and the balloon of the scheduled run. Nothing here knows a window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/language.h"
#include "foundation/result_lists.h"

namespace dialogs {

// In the order in which every pass visits them.
enum class Area { kRegistry, kShortcuts, kStartup, kJunk, kPrivacy, kSpyware };
inline constexpr size_t kAreaCount = 6;
inline constexpr std::array<Area, kAreaCount> kAreas = {Area::kRegistry, Area::kShortcuts, Area::kStartup,
                                                        Area::kJunk,     Area::kPrivacy,   Area::kSpyware};

// The value name of an area under "OneClick\Selected", and the catalogue key and title of its backups.
std::wstring_view AreaValueName(Area area);
foundation::TextId AreaTitle(Area area);

using AreaChoice = std::array<bool, kAreaCount>;
// The ticked areas; a missing value is written with its default (all but privacy). A key that cannot be opened
// leaves `fallback`.
AreaChoice ReadSelectedAreas(const AreaChoice& fallback);
void WriteSelectedAreas(const AreaChoice& choice);
// Whether a scheduled run repairs what it found; written as true when missing.
bool ReadScanFix();

// Junk is a problem by its size: an empty Recycle Bin is nothing to clean. Kinds that are not selected for the
// one-click pass do not count.
int64_t JunkBytes(const std::vector<foundation::JunkData>& junk);
int64_t JunkProblems(const std::vector<foundation::JunkData>& junk);
// The problems that the registry, shortcut, startup and spyware lists hold.
int64_t ListedProblems(const foundation::ResultLists& lists);

// The status of an area after its scan: "no problems", "1 problem" or "n problems"; for junk the size.
std::wstring CountText(int64_t count);
std::wstring JunkText(int64_t bytes);

// What the scheduled run reports: found (before a repair) or repaired.
struct PassCounts {
  int64_t problems = 0, tracks = 0, junkBytes = 0;
};
// Three lines: problems, privacy tracks and junk, in the repaired texts when `repaired`, else the found ones.
std::wstring BalloonText(const PassCounts& counts, bool repaired);

// The first argument of the command line, "" when there is none.
std::wstring FirstArgument();
bool IsScheduledStart(std::wstring_view firstArgument);

}  // namespace dialogs
