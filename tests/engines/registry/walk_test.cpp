// The key walk: what it enters, what it tests and when it stops.
#include "engines/registry/key_walk.h"
#include "foundation/globals.h"
#include "seed.h"

namespace engines::registry {
namespace {

using namespace seed;

class Walk : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(foundation::InitGlobals()); }
  void SetUp() override { gone = scratch / L"gone.exe"; }

  std::multiset<std::string> Walked(std::wstring_view path, SkipList skip = {}, std::stop_source* stop = nullptr,
                                    HKEY root = HKEY_CURRENT_USER) {
    std::multiset<std::string> found;
    const CheckSink sink{[&](double, std::wstring_view) {
                           if (stop) stop->request_stop();
                         },
                         [&](RegData issue) { found.insert(Describe(issue)); }};
    WorkList work;
    CheckContext context(stop ? stop->get_token() : std::stop_token(), sink, work, {});
    ScanKeyTree(context, root, 50, skip, path);
    return found;
  }

  test::ScratchFolder scratch;
  test::ScratchRegistry user;
  std::wstring gone;
};

TEST_F(Walk, TestsOnlyStringValuesAndReadsLongOnes) {
  Text(HKEY_CURRENT_USER, L"\\T\\Values", L"Plain", gone);
  Text(HKEY_CURRENT_USER, L"\\T\\Values", L"Expand", gone, REG_EXPAND_SZ);
  Text(HKEY_CURRENT_USER, L"\\T\\Values", L"Long", gone + std::wstring(20000, L' '));
  Text(HKEY_CURRENT_USER, L"\\T\\Values", L"Many", gone, REG_MULTI_SZ);
  Number(HKEY_CURRENT_USER, L"\\T\\Values", L"Number", 7);
  Text(HKEY_CURRENT_USER, L"\\T\\Values\\Deeper\\Still", L"", gone);
  EXPECT_THAT(Walked(L"\\T"), testing::UnorderedElementsAre("HKEY_CURRENT_USER\\T\\VALUES|PLAIN|2",
                                                            "HKEY_CURRENT_USER\\T\\VALUES|EXPAND|2",
                                                            "HKEY_CURRENT_USER\\T\\VALUES|LONG|2",
                                                            "HKEY_CURRENT_USER\\T\\VALUES\\DEEPER\\STILL||2"));
}

TEST_F(Walk, EndsAtWow6432NodeAndWalksOnlyTheCurrentControlSetOfASystemKey) {
  // Subkeys come in the registry's order, which sorts them by name.
  for (std::wstring_view key : {L"\\T\\Aaa", L"\\T\\Wow6432Node", L"\\T\\Zzz", L"\\T\\Aaa\\System\\ControlSet001",
                                L"\\T\\Aaa\\System\\CurrentControlSet"}) {
    Text(HKEY_CURRENT_USER, key, L"Bad", gone);
  }
  EXPECT_THAT(Walked(L"\\T"),
              testing::UnorderedElementsAre("HKEY_CURRENT_USER\\T\\AAA|BAD|2",
                                            "HKEY_CURRENT_USER\\T\\AAA\\SYSTEM\\CURRENTCONTROLSET|BAD|2"));
}

TEST_F(Walk, TheHiveWalkSkipsWhatOtherChecksLookAfter) {
  const std::wstring explorer = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
  Text(HKEY_CURRENT_USER, explorer + L"\\Shell Folders", L"Bad", gone);
  Text(HKEY_CURRENT_USER, explorer + L"\\Shell Folders Too", L"Bad", gone);
  Text(HKEY_CURRENT_USER, L"\\AppEvents\\Schemes\\Apps\\x", L"", gone);
  EXPECT_THAT(Walked(L"", HiveSkipList()),
              testing::UnorderedElementsAre("HKEY_CURRENT_USER\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\"
                                            "EXPLORER\\SHELL FOLDERS TOO|BAD|2"));
}

TEST_F(Walk, StopsBetweenValues) {
  for (int i = 0; i < 5; ++i) Text(HKEY_CURRENT_USER, L"\\T\\K" + std::to_wstring(i), L"Bad", gone);
  std::stop_source stop;
  EXPECT_EQ(Walked(L"\\T", {}, &stop).size(), 1u);
}

}  // namespace
}  // namespace engines::registry
