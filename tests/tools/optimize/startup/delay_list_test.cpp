// The order and the pauses of the delayed list, as the window edits them.
#include "startup/delay_list.h"
#include "support/support.h"

namespace startup {
namespace {

using testing::ElementsAre;

std::vector<TStartupItem> Five() {
  std::vector<TStartupItem> list;
  for (int i = 0; i < 5; ++i) list.push_back({.order = i, .name = std::wstring(1, static_cast<wchar_t>(L'A' + i))});
  return list;
}

std::vector<std::wstring> NamesAndOrders(const std::vector<TStartupItem>& list) {
  std::vector<std::wstring> shown;
  for (const TStartupItem& item : list) shown.push_back(item.name + std::to_wstring(item.order));
  return shown;
}

TEST(DelayList, MovesItemsAndKeepsTheirPlacesInStep) {
  std::vector<TStartupItem> list = Five();
  // The third dragged onto the first: it takes the first place, the two before it move down by one.
  ASSERT_TRUE(DragDelayed(list, 2, 0));
  EXPECT_THAT(NamesAndOrders(list), ElementsAre(L"C0", L"A1", L"B2", L"D3", L"E4"));
  ASSERT_TRUE(DragDelayed(list, 1, 4));
  EXPECT_THAT(NamesAndOrders(list), ElementsAre(L"C0", L"B1", L"D2", L"E3", L"A4"));
  ASSERT_TRUE(SwapDelayed(list, 4, 3));
  EXPECT_THAT(NamesAndOrders(list), ElementsAre(L"C0", L"B1", L"D2", L"A3", L"E4"));
  EXPECT_FALSE(SwapDelayed(list, 4, 5));
  EXPECT_FALSE(DragDelayed(list, 2, 2));
}

TEST(DelayList, TakesTheNumberBeforeTheUnit) {
  const std::pair<std::wstring_view, std::optional<int>> cases[] = {
      {L"60 seconds", 60},        {L"120", 120},           {L" 45 ", 45},         {L"0", 0},
      {L"", std::nullopt},        {L"soon", std::nullopt}, {L"-5", std::nullopt}, {L"1e3", std::nullopt},
      {L"9999999999", INT32_MAX},
  };
  for (const auto& [typed, delay] : cases) EXPECT_EQ(ParseDelayText(typed), delay) << formats::ToUtf8(typed);
}

TEST(DelayList, FindsTheTickedItemsThatAlsoStartByThemselves) {
  StartupLists lists;
  lists.startupList = {{.name = L"Sync", .command = L"sync.exe /a"},
                       {.name = L"Off", .command = L"off.exe", .enabled = false}};
  lists.delayList = {{.name = L"Twice", .command = L"SYNC.EXE /a"},
                     {.name = L"Unticked", .command = L"sync.exe /a", .enabled = false},
                     {.name = L"Off too", .command = L"off.exe"},
                     {.name = L"Again", .command = L"sync.exe /a "}};
  EXPECT_THAT(FindConflicts(lists), ElementsAre(3u, 0u));
}

}  // namespace
}  // namespace startup
