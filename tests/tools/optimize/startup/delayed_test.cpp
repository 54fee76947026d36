// The delayed-start store and its run, which the startup manager and the logon program share.
#include "engines/startup/delay_items.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "startup/delay_start.h"
#include "support/support.h"

namespace engines {
namespace {

using testing::ElementsAre;

TEST(DelayItems, KeepEveryFieldAndTheCommandWhole) {
  const DelayItem sync{
      .order = 0, .enabled = true, .kind = 8, .delay = 60, .name = L"Sync", .command = L"C:\\Sync\\sync.exe /min"};
  EXPECT_EQ(FormatDelayItem(sync), L"1|8|60|Sync|C:\\Sync\\sync.exe /min");

  const struct {
    std::wstring_view valueName, data;
    bool parses;
    bool enabled = false;
    int order = 0, kind = 0, delay = 0;
    std::wstring_view name, command;
  } cases[] = {
      {L"0", L"1|8|60|Sync|C:\\Sync\\sync.exe /min", true, true, 0, 8, 60, L"Sync", L"C:\\Sync\\sync.exe /min"},
      // The command takes everything after the name, bars too.
      {L"12", L"0|14|30|notes|\"C:\\a b\\x.exe\" /x|y", true, false, 12, 14, 30, L"notes", L"\"C:\\a b\\x.exe\" /x|y"},
      {L"3", L"1|8|30|Empty|", true, true, 3, 8, 30, L"Empty", L""},
      {L"4", L"1|8|abc|Bad|x.exe", false},
      {L"5", L"1|8|-5|Negative|x.exe", false},
      {L"6", L"1|eight|5|Kind|x.exe", false},
      {L"six", L"1|8|5|Name|x.exe", false},
      {L"7", L"1|8|30", false},
      // A week at most.
      {L"8", L"1|8|604800|Week|x.exe", true, true, 8, 8, 604800, L"Week", L"x.exe"},
      {L"9", L"1|8|604801|Longer|x.exe", false},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseDelayItem(c.valueName, c.data);
    ASSERT_EQ(parsed.has_value(), c.parses) << formats::ToUtf8(c.data);
    if (!parsed) continue;
    EXPECT_EQ(parsed->enabled, c.enabled);
    EXPECT_EQ(parsed->order, c.order);
    EXPECT_EQ(parsed->kind, c.kind);
    EXPECT_EQ(parsed->delay, c.delay);
    EXPECT_EQ(parsed->name, c.name);
    EXPECT_EQ(parsed->command, c.command);
  }

  // A bar in the name never moves the start of the command.
  for (const std::wstring_view name : {L"A|B", L"ends|", L"|", L"||x", L""}) {
    const DelayItem item{.name = std::wstring(name), .command = L"tool.exe | more"};
    const auto back = ParseDelayItem(L"0", FormatDelayItem(item));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, name);
    EXPECT_EQ(back->command, L"tool.exe | more");
  }
}

class DelayedRun : public testing::Test {
 protected:
  static void Store(std::wstring_view valueName, std::wstring_view data) {
    auto key = platform::RegKey::Create(HKEY_CURRENT_USER, DelayItemsKey());
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->WriteString(valueName, data));
  }
  static formats::Strings StoredNames() {
    auto names = platform::RegKey::Open(HKEY_CURRENT_USER, DelayItemsKey())->ValueNames();
    std::sort(names->begin(), names->end());
    return *names;
  }
  test::ScratchRegistry user;
};

TEST_F(DelayedRun, StartsTheTickedItemsInNumericOrderAndPassesOverBadOnes) {
  for (int i = 0; i <= 10; ++i) {
    Store(std::to_wstring(i),
          FormatDelayItem({.delay = i, .name = L"P" + std::to_wstring(i), .command = L"cmd" + std::to_wstring(i)}));
  }
  Store(L"3", L"1|8|soon|P3|cmd3");
  Store(L"4", L"0|8|4|P4|cmd4");
  Store(L"5", L"1|8|5|P5|");
  Store(L"x", L"1|8|1|Px|cmdx");

  std::vector<int> waits;
  std::vector<std::wstring> started;
  const DelayRunner runner{.wait = [&](int milliseconds) { waits.push_back(milliseconds); },
                           .start = [&](std::wstring_view command) { started.emplace_back(command); }};
  EXPECT_EQ(RunDelayItems(runner), 8u);
  EXPECT_THAT(started, ElementsAre(L"cmd0", L"cmd1", L"cmd2", L"cmd6", L"cmd7", L"cmd8", L"cmd9", L"cmd10"));
  // Each waits its own delay after the one before it, so the delays add up.
  EXPECT_THAT(waits, ElementsAre(0, 1000, 2000, 6000, 7000, 8000, 9000, 10000));

  // The window lists the same order; an unticked item is listed, though not run, and so is one that cannot be read,
  // at its number or, without one, at the end.
  const auto listed = ReadDelayItems();
  ASSERT_TRUE(listed);
  std::vector<std::wstring> names;
  for (const DelayItem& item : *listed) names.push_back(item.name + (item.unreadable ? L"?" : L""));
  EXPECT_THAT(names, ElementsAre(L"P0", L"P1", L"P2", L"P3?", L"P4", L"P6", L"P7", L"P8", L"P9", L"P10", L"Px?"));
  EXPECT_EQ((*listed)[3].command, L"cmd3");

  // Saving three items leaves exactly their three values, numbered from 0; the unreadable one keeps its data.
  std::vector<DelayItem> three = {(*listed)[9], (*listed)[0], (*listed)[3]};
  ASSERT_TRUE(SaveDelayItems(three));
  EXPECT_THAT(StoredNames(), ElementsAre(L"0", L"1", L"2"));
  EXPECT_EQ(*platform::RegKey::Open(HKEY_CURRENT_USER, DelayItemsKey())->ReadString(L"0"), L"1|8|10|P10|cmd10");
  EXPECT_EQ(*platform::RegKey::Open(HKEY_CURRENT_USER, DelayItemsKey())->ReadString(L"2"), L"1|8|soon|P3|cmd3");
  EXPECT_EQ(three[2].order, 2);
  // Nor does a value of another type go: it is listed and written back as it was.
  auto key = platform::RegKey::Open(HKEY_CURRENT_USER, DelayItemsKey(), KEY_READ | KEY_WRITE);
  ASSERT_TRUE(key->Write(formats::RegValue::FromInt(L"7", 42)));
  auto four = *ReadDelayItems();
  ASSERT_EQ(four.size(), 4u);
  ASSERT_TRUE(SaveDelayItems(four));
  EXPECT_EQ(key->Read(L"3")->AsInt(), 42u);
  EXPECT_THAT(StoredNames(), ElementsAre(L"0", L"1", L"2", L"3"));
}

TEST_F(DelayedRun, WithoutAStoreStartsNothing) {
  const DelayRunner runner{.wait = [](int) { ADD_FAILURE(); }, .start = [](std::wstring_view) { ADD_FAILURE(); }};
  EXPECT_EQ(RunDelayItems(runner), 0u);
  EXPECT_TRUE(ReadDelayItems()->empty());
}

TEST(DelayStart, RunsOnlyWithTheSwitchAndWithoutTheLogonJob) {
  test::ScratchFolder windows;
  const wchar_t* plain[] = {L"startup.exe"};
  const wchar_t* switched[] = {L"startup.exe", L"/DelayStart"};
  const wchar_t* other[] = {L"startup.exe", L"/delay"};
  EXPECT_FALSE(startup::ShouldRunDelayed(plain, windows.Path()));
  EXPECT_TRUE(startup::ShouldRunDelayed(switched, windows.Path()));
  EXPECT_FALSE(startup::ShouldRunDelayed(other, windows.Path()));
  windows.Write(L"Tasks\\tolvaneinitialize.job", "job");
  EXPECT_EQ(startup::InitializeJobFile(windows.Path()), windows / L"Tasks\\tolvaneinitialize.job");
  EXPECT_FALSE(startup::ShouldRunDelayed(switched, windows.Path()));
}

}  // namespace
}  // namespace engines
