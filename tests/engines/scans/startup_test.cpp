#include <map>

#include "engines/startup/startup_scan.h"
#include "foundation/globals.h"
#include "known_traces.h"
#include "platform/files.h"
#include "support/support.h"

namespace engines {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr std::wstring_view kRun = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

class Startup : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(foundation::InitGlobals()); }

  std::vector<StartupFinding> Scan(const StartupScanOptions& options, const StartupRules& rules) {
    std::vector<StartupFinding> found;
    EXPECT_TRUE(ScanStartup(options, rules, {}, progress,
                            [&](StartupFinding finding) { found.push_back(std::move(finding)); }));
    return found;
  }
  static std::vector<std::wstring> Names(const std::vector<StartupFinding>& found) {
    std::vector<std::wstring> names;
    for (const StartupFinding& finding : found) names.push_back(finding.item.name);
    return names;
  }
  static void Write(HKEY root, std::wstring_view key, std::wstring_view name, std::wstring_view data,
                    uint32_t type = REG_SZ) {
    auto opened = platform::RegKey::Create(root, key);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened->WriteString(name, data, type));
  }

  // Every place is empty, so that only the seeded entries are found.
  test::ScratchRegistry user, machine{HKEY_LOCAL_MACHINE}, users{HKEY_USERS};
  test::ScratchFolder scratch;
  platform::Progress progress;
};

TEST_F(Startup, FindsTheProgramOfACommandLine) {
  scratch.Write(L"My Tools\\tool one.exe", "x");
  const std::wstring tool = scratch / L"My Tools\\tool one.exe";
  // Found in the first search path that has it: the path, whose system folder comes first.
  const std::wstring notepad = foundation::Globals().systemDir + L"notepad.exe";
  ASSERT_TRUE(platform::FileExists(notepad));
  const std::pair<std::wstring, std::optional<std::wstring>> cases[] = {
      {L"\"" + tool + L"\" /min", tool},
      {L"  " + tool + L" -a -b", tool},
      {tool + L"/background", tool},
      {L"notepad.exe /p x.txt", notepad},
      {L"\"notepad.exe\"", notepad},
      {scratch / L"My Tools\\gone.exe -a", std::nullopt},
      {L"\"" + scratch / L"gone.exe\" " + tool, std::nullopt},
      {L"", std::nullopt},
  };
  for (const auto& [command, expected] : cases) {
    const auto found = SplitStartupCommand(command);
    EXPECT_TRUE(found == expected || (found && expected && formats::SameText(*found, *expected)))
        << formats::ToUtf8(command) << " -> " << formats::ToUtf8(found.value_or(L"(none)"));
  }
}

TEST_F(Startup, RatesByTheRulesAndTheUsersComment) {
  EXPECT_EQ(StartupRuleKey(L"Foo=Bar", L"C:\\Apps\\X.exe"), L"foo>bar|x.exe");
  const StartupRules rules({L"; a comment", L"", L"listed|a.exe=80", L"odd|a.exe=lots", L"commented|a.exe=90"});
  EXPECT_EQ(rules.Find(L"listed|a.exe"), 80);
  EXPECT_EQ(rules.Find(L"odd|a.exe"), 50);
  EXPECT_EQ(rules.Find(L"; a comment"), std::nullopt);
  EXPECT_EQ(RateStartupEntry(rules, L"Unknown", L"a.exe", L"a.exe").rating, kUnknownRating);

  const std::wstring comments = std::wstring(foundation::kSettingsRoot) + L"\\startup\\comment";
  // Code, rating: a comment decides over the rule; a code that is no number is no comment.
  const std::pair<std::wstring, int> codes[] = {{L"0", 50},  {L"1", 0},  {L"2", 100}, {L"3", kUnratedByUser},
                                                {L"7", 100}, {L"x", 90}, {L"", 90}};
  for (const auto& [code, rating] : codes) {
    Write(HKEY_CURRENT_USER, comments, L"Commented|a.exe /x", code + L"|my words");
    const StartupRating rated = RateStartupEntry(rules, L"Commented", L" a.exe /x ", L"C:\\a.exe");
    EXPECT_EQ(rated.rating, rating) << formats::ToUtf8(code);
    EXPECT_EQ(rated.comment, rating == 90 ? L"" : L"my words") << formats::ToUtf8(code);
  }
}

TEST_F(Startup, ReportsTheUnwantedEntriesAndLeavesTheRest) {
  scratch.Write(L"app.exe", "x");
  const std::wstring app = scratch / L"app.exe";
  Write(HKEY_CURRENT_USER, kRun, L"Unwanted", L"\"" + app + L"\" -tray");
  Write(HKEY_CURRENT_USER, kRun, L"Wanted", app);
  // Its program is gone: it must not be rated as the entry before it.
  Write(HKEY_CURRENT_USER, kRun, L"Orphan", scratch / L"gone.exe");
  Write(HKEY_LOCAL_MACHINE, kRun, L"Userinit", L"C:\\WINDOWS\\system32\\userinit.exe," + app);
  Write(HKEY_USERS, L".DEFAULT\\" + std::wstring(kRun), L"Empty", L"");
  Write(HKEY_CURRENT_USER, std::wstring(kRun) + L"-Disabled", L"Off", app);
  const std::wstring startup = StartupLocationPath(StartupLocations()[14]);
  ASSERT_FALSE(startup.empty());
  ASSERT_TRUE(platform::CreateFolders(startup));
  ASSERT_TRUE(platform::WriteWholeFile(startup + L"\\pop.cmd", formats::AsBytes("@echo off")));

  const StartupRules rules({L"unwanted|app.exe=80", L"wanted|app.exe=10", L"orphan|app.exe=95", L"userinit|app.exe=70",
                            L"off|app.exe=99", L"pop.cmd|pop.cmd=61"});
  const auto found = Scan(StartupScanOptions{}, rules);
  // The places in order; within a key, the registry's order.
  EXPECT_THAT(Names(found), ElementsAre(L"Userinit", L"Unwanted", L"pop.cmd"));
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].item.command, app);
  EXPECT_EQ(found[0].item.section, L"Registry\\All Users\\Run");
  const StartupData& unwanted = found[1].item;
  EXPECT_EQ(unwanted.rating, 80);
  EXPECT_EQ(unwanted.root, HKEY_CURRENT_USER);
  EXPECT_EQ(unwanted.location, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
  EXPECT_TRUE(unwanted.checked && unwanted.flag);
  const StartupData& folderEntry = found[2].item;
  EXPECT_EQ(folderEntry.kind, foundation::StartupKind::kFolder);
  EXPECT_EQ(folderEntry.location, startup);
  EXPECT_EQ(folderEntry.fileName, L"pop.cmd");
  EXPECT_EQ(found[2].placeKind, 15);
  EXPECT_LE(progress.Read().position, 100);

  // The startup manager's view: every entry, the switched-off ones from the twin with their live place.
  const auto all = Scan({.includeDisabled = true, .reportFrom = std::nullopt}, rules);
  EXPECT_THAT(Names(all), UnorderedElementsAre(L"Userinit", L"Unwanted", L"Wanted", L"Orphan", L"Off", L"pop.cmd"));
  const auto named = [&](std::wstring_view name) {
    return *std::ranges::find_if(all, [&](const StartupFinding& finding) { return finding.item.name == name; });
  };
  ASSERT_EQ(all.size(), 6u);
  EXPECT_THAT(named(L"Orphan").item.filePath, IsEmpty());
  EXPECT_EQ(named(L"Orphan").item.rating, kUnknownRating);
  EXPECT_FALSE(named(L"Off").enabled);
  EXPECT_EQ(named(L"Off").item.location, unwanted.location);
  EXPECT_TRUE(named(L"pop.cmd").enabled && named(L"Wanted").enabled);
  // A switched-off entry comes after its place's live ones.
  EXPECT_EQ(all[4].item.name, L"Off");
  Ignore(platform::DeleteFileOrLink(startup + L"\\pop.cmd"));
}

TEST_F(Startup, TheShippedListReportsExactlyTheUnwantedEntries) {
  const auto rules = StartupRules::Load(platform::ProgramFolder() + L"data\\startup.dat");
  ASSERT_TRUE(rules);
  ASSERT_NO_FATAL_FAILURE(test::SeedKeptStartup());
  std::vector<std::wstring> unwanted;
  for (const test::StartupEntry& entry : test::SeedUnwantedStartup()) unwanted.push_back(entry.name);
  EXPECT_THAT(Names(Scan(StartupScanOptions{}, *rules)), testing::UnorderedElementsAreArray(unwanted));
  // How the startup manager rates them all: the unwanted ones, the optional ones, those needed or Windows' own, and
  // one that the list does not know, as it shares only its name with an adware loader.
  std::map<std::wstring, int> ratings;
  for (const StartupFinding& found : Scan({.includeDisabled = true, .reportFrom = std::nullopt}, *rules)) {
    ratings[found.item.name + (found.item.root == HKEY_CURRENT_USER ? L" (user)" : L"")] = found.item.rating;
  }
  const std::map<std::wstring, int> expected = {{L"SunJavaUpdateSched", 80},
                                                {L"Adobe Reader Speed Launcher", 80},
                                                {L"QuickTime Task", 80},
                                                {L"Google Update (user)", 75},
                                                {L"Ld", 95},
                                                {L"iTunesHelper", 50},
                                                {L"NvCplDaemon", 45},
                                                {L"MSC", 5},
                                                {L"SynTPEnh", 15},
                                                {L"BluetoothAuthenticationAgent", 0},
                                                {L"Ld (user)", kUnknownRating}};
  EXPECT_EQ(ratings, expected);
}

TEST_F(Startup, KnowsItsPlacesAndTheirTwins) {
  ASSERT_EQ(StartupLocations().size(), 15u);
  EXPECT_EQ(GetStartupKindLabel(7), L"Registry: Default User...Run");
  EXPECT_EQ(GetStartupKindLabel(0), L"Registry: Current User...Run");
  EXPECT_EQ(DisabledTwin(L"C:\\Menu\\StartUp\\"), L"C:\\Menu\\StartUp-Disabled");
  // A missing rule list gives no rules; a damaged one is not taken for a missing one.
  EXPECT_TRUE(StartupRules::Load(scratch / L"none.dat"));
  scratch.Write(L"bad.dat", "TUnot a zlib stream");
  EXPECT_FALSE(StartupRules::Load(scratch / L"bad.dat"));
}

}  // namespace
}  // namespace engines
