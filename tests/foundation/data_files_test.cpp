#include "foundation/data_files.h"
#include "formats/data_container.h"
#include "foundation/globals.h"
#include "foundation/result_lists.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "support/support.h"

namespace foundation {
namespace {

using formats::Strings;

TEST(DataFiles, ReadsARuleListAndRefusesADamagedOne) {
  test::ScratchFolder scratch;
  scratch.Write(L"good.dat", test::PackedRuleList("first\r\nsecond\nthird"));
  EXPECT_EQ(LoadDataList(scratch / L"good.dat").Or({}), (Strings{L"first", L"second", L"third"}));

  const std::string good = test::PackedRuleList("first\r\nsecond\n");
  struct Case {
    std::wstring_view name;
    std::string content;
  };
  const Case damaged[] = {
      {L"two bytes.dat", "TU"},
      {L"cut.dat", good.substr(0, good.size() - 6)},
      {L"noise.dat", "TU not a zlib stream at all"},
      // Tens of megabytes of zeros in a few kilobytes: inflating must stop at its bound.
      {L"bomb.dat", test::PackedRuleList(std::string(formats::kLargestDataFile + 1, '\0'))},
  };
  for (const Case& c : damaged) {
    scratch.Write(c.name, c.content);
    const auto lines = LoadDataList(scratch / c.name);
    EXPECT_FALSE(lines) << formats::ToUtf8(c.name);
    EXPECT_FALSE(lines.Error().NotFound());
  }
  EXPECT_TRUE(LoadDataList(scratch / L"missing.dat").Error().NotFound());
}

TEST(DataFiles, UnpacksToAFileAndLeavesTheOldOneOnFailure) {
  test::ScratchFolder scratch;
  scratch.Write(L"page.dat", test::PackedRuleList("<html>$iname</html>"));
  scratch.Write(L"bad.dat", "TU??");
  ASSERT_TRUE(UnpackDataFile(scratch / L"page.dat", scratch / L"page.html"));
  EXPECT_EQ(formats::AsChars(test::ReadFileBytes(scratch / L"page.html")), "<html>$iname</html>");
  EXPECT_FALSE(UnpackDataFile(scratch / L"bad.dat", scratch / L"page.html"));
  EXPECT_EQ(formats::AsChars(test::ReadFileBytes(scratch / L"page.html")), "<html>$iname</html>");
}

TEST(DataFiles, ReadsBothExclusionLists) {
  test::ScratchRegistry registry;
  test::ScratchFolder program;
  program.Write(
      L"data\\registry.dat",
      test::PackedRuleList(
          "; a comment\r\n\r\n   \r\n  HKLM\\Software\\Kept  // why\r\n// only a comment\r\nSoftware\\Other"));
  const std::wstring ignoreKey = std::wstring(kSettingsRoot) + L"\\Mendary\\IgnoreList";
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, ignoreKey);
  ASSERT_TRUE(key);
  ASSERT_TRUE(key->WriteBool(L"HKLM\\first", true));
  ASSERT_TRUE(key->WriteBool(L"HKLM\\unticked", false));
  ASSERT_TRUE(key->WriteBool(L"HKCU\\second", true));

  RegistryExclusions lists;
  lists.excludedIssues = {L"stale"};
  ASSERT_TRUE(LoadRegistryExclusions(lists, program.Path()));
  EXPECT_EQ(lists.excludedIssues, (Strings{L"HKLM\\Software\\Kept", L"Software\\Other"}));
  EXPECT_THAT(lists.ignoredIssues, testing::UnorderedElementsAre(L"HKLM\\first", L"HKCU\\second"));

  // Without its rule list the registry scan must not run; the file is named for the message. A reload that fails
  // keeps the entries loaded before, as the windows reload at each start of a pass.
  test::ScratchRegistry fresh;
  test::ScratchFolder bare;
  const FileStatus missing = LoadRegistryExclusions(lists, bare.Path());
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.File(), bare / L"data\\registry.dat");
  EXPECT_EQ(lists.excludedIssues, (Strings{L"HKLM\\Software\\Kept", L"Software\\Other"}));
  EXPECT_THAT(lists.ignoredIssues, testing::IsEmpty());
  EXPECT_TRUE(platform::KeyExists(HKEY_CURRENT_USER, ignoreKey));

  // The programs that scan the registry load the process's lists at start and refuse to start without them.
  const FileStatus started = CreateResultLists(bare.Path());
  EXPECT_FALSE(started);
  EXPECT_EQ(started.File(), bare / L"data\\registry.dat");
  ASSERT_TRUE(CreateResultLists(program.Path()));
  EXPECT_EQ(Results().exclusions.excludedIssues, lists.excludedIssues);
}

}  // namespace
}  // namespace foundation
