// The order of the delayed-start list and its pauses, as the window edits them: each edit says which items it
// changed, so that only their stored values are written again.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "startup_item.h"

namespace startup {

// Puts the list in the order of its items' places.
void SortByOrder(std::vector<TStartupItem>& list);
// Exchanges the places of two items and sorts; nothing when either index is outside the list.
bool SwapDelayed(std::vector<TStartupItem>& list, size_t first, size_t second);
// Moves the item at `from` to the place of the item at `to`, the ones between moving up or down by one. The indexes
// from min(from, to) to max(from, to) are the ones to write again.
bool DragDelayed(std::vector<TStartupItem>& list, size_t from, size_t to);

// The seconds of the delay editor's text: the number before its first blank ("60 seconds" gives 60), INT32_MAX for
// one too long for an int. Nothing for any other text.
std::optional<int> ParseDelayText(std::wstring_view text);

// The delayed items, last to first, whose command also starts with Windows from a place that is switched on: each
// is started twice. Both the item and the entry must be ticked.
std::vector<size_t> FindConflicts(const StartupLists& lists);

}  // namespace startup
