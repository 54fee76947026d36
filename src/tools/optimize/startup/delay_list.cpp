#include "delay_list.h"

#include <algorithm>
#include <cstdint>

#include "formats/strings.h"

namespace startup {

void SortByOrder(std::vector<TStartupItem>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const TStartupItem& a, const TStartupItem& b) { return a.order < b.order; });
}

bool SwapDelayed(std::vector<TStartupItem>& list, size_t first, size_t second) {
  if (first >= list.size() || second >= list.size() || first == second) return false;
  std::swap(list[first].order, list[second].order);
  SortByOrder(list);
  return true;
}

bool DragDelayed(std::vector<TStartupItem>& list, size_t from, size_t to) {
  if (from >= list.size() || to >= list.size() || from == to) return false;
  const int target = list[to].order;
  if (from > to) {
    for (size_t i = to; i < from; ++i) ++list[i].order;
  } else {
    for (size_t i = from + 1; i <= to; ++i) --list[i].order;
  }
  list[from].order = target;
  SortByOrder(list);
  return true;
}

std::optional<int> ParseDelayText(std::wstring_view text) {
  const std::wstring trimmed = formats::Trim(text);
  const std::wstring_view number = std::wstring_view(trimmed).substr(0, trimmed.find(L' '));
  if (number.empty() || !std::all_of(number.begin(), number.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
    return std::nullopt;
  }
  // A number too long for an int is still a number, only far too long a delay.
  if (number.size() > 9) return INT32_MAX;
  return static_cast<int>(*formats::ParseInt(number));
}

std::vector<size_t> FindConflicts(const StartupLists& lists) {
  std::vector<size_t> found;
  for (size_t i = lists.delayList.size(); i-- > 0;) {
    const TStartupItem& delayed = lists.delayList[i];
    if (!delayed.enabled) continue;
    const bool twice =
        std::any_of(lists.startupList.rbegin(), lists.startupList.rend(), [&](const TStartupItem& entry) {
          return entry.enabled && formats::SameText(formats::Trim(entry.command), formats::Trim(delayed.command));
        });
    if (twice) found.push_back(i);
  }
  return found;
}

}  // namespace startup
