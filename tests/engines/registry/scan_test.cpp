// The scan as the one-click pass runs it: the checks in order with their shared work list, the exclusions, and the
// thread that hands the issues to the GUI thread.
#include <set>

#include "engines/registry/registry_scan.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "seed.h"

namespace engines::registry {
namespace {

using namespace seed;

class Scan : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(foundation::InitGlobals()); }

  static ScanOptions Only(std::initializer_list<int> checks) {
    ScanOptions options;
    options.checks.reset();
    for (int check : checks) options.checks.set(check);
    return options;
  }
  static std::vector<RegData> Scanned(const ScanOptions& options, platform::Progress& progress) {
    std::vector<RegData> found;
    EXPECT_TRUE(ScanRegistry(options, {}, progress, [&](RegData issue) { found.push_back(std::move(issue)); }));
    return found;
  }
};

TEST_F(Scan, AClassFoundBrokenMakesEveryLaterReferenceToItBroken) {
  test::ScratchFolder scratch;
  test::ScratchRegistry classes(HKEY_CLASSES_ROOT);
  Text(HKEY_CLASSES_ROOT, L"\\CLSID\\{Gone}\\InprocServer32", L"", scratch / L"gone.dll");
  Text(HKEY_CLASSES_ROOT, L"\\.x", L"", L"xfile");
  Text(HKEY_CLASSES_ROOT, L"\\xfile\\CLSID", L"", L"{Gone}");
  Key(HKEY_CLASSES_ROOT, L"\\xfile\\shellex\\ContextMenuHandlers\\{Gone}");
  platform::Progress progress;
  std::multiset<std::string> found;
  for (const RegData& issue : Scanned(Only({5, 7}), progress)) found.insert(Describe(issue));
  EXPECT_THAT(found,
              testing::UnorderedElementsAre("HKEY_CLASSES_ROOT\\CLSID\\{GONE}||1", "HKEY_CLASSES_ROOT\\XFILE\\CLSID||1",
                                            "HKEY_CLASSES_ROOT\\XFILE\\SHELLEX\\CONTEXTMENUHANDLERS\\{GONE}||1"));
  // Check 7 moves the bar through 30 to 35.
  EXPECT_GE(progress.Read().position, 30);
  EXPECT_LE(progress.Read().position, 35);
}

TEST_F(Scan, LeavesWhatTheUserIgnoresAndWhatTheShippedListExcludes) {
  foundation::RegistryExclusions lists;
  lists.ignoredIssues = {L"HKEY_CURRENT_USER\\Software\\Run\\Ignored\\", L""};
  lists.excludedIssues = {L";\\software\\commented\\", L"\\SOFTWARE\\VENDOR\\KEEP\\"};
  const IssueFilter filter(lists);
  struct Case {
    RegData issue;
    bool excluded;
  };
  const Case cases[] = {
      {{L"\\Software\\Run", L"Ignored", L"C:\\x.exe", HKEY_CURRENT_USER}, true},
      {{L"\\Software\\Run", L"Ignored", L"C:\\x.exe", HKEY_LOCAL_MACHINE}, false},
      {{L"\\Software\\Run", L"Other", L"C:\\x.exe", HKEY_CURRENT_USER}, false},
      {{L"\\Software\\Vendor\\Keep\\Sub", L"", L"", HKEY_LOCAL_MACHINE}, true},
      {{L"\\Software\\Vendor\\Keeper", L"", L"", HKEY_LOCAL_MACHINE}, false},
      {{L"\\Software\\Commented", L"x", L"", HKEY_LOCAL_MACHINE}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(filter.Excluded(c.issue), c.excluded) << Describe(c.issue);
  EXPECT_FALSE(IssueFilter().Excluded(cases[0].issue));

  // The shipped list keeps the scan away from the suite's own settings.
  foundation::RegistryExclusions shipped;
  ASSERT_TRUE(foundation::LoadRegistryExclusions(shipped, platform::ProgramFolder()));
  EXPECT_TRUE(IssueFilter(shipped).Excluded(
      {L"\\S-1-5-21-7\\Software\\RivurivIrer\\Tolvane Utilities", L"Skin", L"C:\\gone\\skin.ini", HKEY_USERS}));
  EXPECT_FALSE(
      IssueFilter(shipped).Excluded({L"\\S-1-5-21-7\\Software\\Vendor", L"Skin", L"C:\\gone\\skin.ini", HKEY_USERS}));
}

TEST_F(Scan, TheThreadDeliversItsIssuesBeforeItEnds) {
  test::ScratchFolder scratch;
  test::ScratchRegistry user;
  const std::wstring run = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  for (int i = 0; i < 600; ++i) Text(HKEY_CURRENT_USER, run, L"Bad" + std::to_wstring(i), scratch / L"gone.exe");
  Text(HKEY_CURRENT_USER, run, L"Skipped", scratch / L"skipped.exe");
  ScanOptions options = Only({9});
  foundation::RegistryExclusions lists;
  lists.ignoredIssues = {L"\\skipped.exe"};
  options.exclusions = IssueFilter(lists);

  std::vector<RegData> list;
  bool ended = false;
  TRegistryScan scan(list, options);
  scan.OnTerminate = [&] { ended = list.size() == 600; };
  scan.Start();
  scan.WaitFor();
  EXPECT_TRUE(ended);
  EXPECT_TRUE(scan.Outcome());
  EXPECT_EQ(scan.Progress().Read().status.substr(0, 20), L"Software\\Microsoft\\W");
}

TEST_F(Scan, ATerminatedScanEndsAtOnceAndShowsNothingMore) {
  std::vector<RegData> list;
  TRegistryScan scan(list, Only({2, 3, 4, 5}));
  scan.Terminate();
  scan.Start();
  scan.WaitFor();
  EXPECT_EQ(scan.Outcome(), error::Cancelled);
  EXPECT_EQ(scan.Progress().Read().version, 0u);
  EXPECT_TRUE(list.empty());
}

// The whole scan on the test's own Wine prefix, whose registry nobody seeded. Each finding that a fresh prefix really
// has is named here, with why it is one, so that a false finding fails; every finding is printed, to be read and
// judged, and the shipped exclusions apply.
TEST_F(Scan, AFreshPrefix) {
  // The empty parent of the other tests' scratch roots is theirs, not the prefix's.
  ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"Software\\TolvaneTests");
  foundation::RegistryExclusions shipped;
  ASSERT_TRUE(foundation::LoadRegistryExclusions(shipped, platform::ProgramFolder()));
  ScanOptions options;
  options.exclusions = IssueFilter(shipped);
  platform::Progress progress;
  std::set<std::string> found;
  for (const RegData& issue : Scanned(options, progress)) {
    std::printf("  %s | %s\n", Describe(issue).c_str(), formats::ToUtf8(issue.description).c_str());
    EXPECT_FALSE(issue.description.empty()) << Describe(issue);
    found.insert(Describe(issue));
  }
  EXPECT_THAT(found, testing::UnorderedElementsAre(
                         // Wine names a General MIDI sound set that it does not ship.
                         "HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\DIRECTMUSIC|GMFILEPATH|2",
                         // A key with neither values nor subkeys.
                         "HKEY_LOCAL_MACHINE\\SOFTWARE\\REGISTERED APPLICATIONS||1",
                         // Wine draws these bitmap fonts from files of its own, outside the Fonts folder.
                         "HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\FONTS|COURIER|2",
                         "HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\FONTS|MS SANS SERIF|2",
                         "HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\FONTS|MS SERIF|2",
                         "HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\FONTS|SMALL FONTS|2",
                         // A service of a framework that the prefix does not have.
                         "HKEY_LOCAL_MACHINE\\SYSTEM\\CURRENTCONTROLSET\\SERVICES\\FONTCACHE3.0.0.0|IMAGEPATH|1"));
  EXPECT_EQ(progress.Read().position, 100);
}

}  // namespace
}  // namespace engines::registry
