#include <cstring>

#include "callix/callix.h"
#include "callix/form_data.h"
#include "engines/privacy/texts.h"
#include "engines/privacy/threads.h"
#include "engines/privacy/tracks.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "stand_in.h"
#include "support/support.h"

namespace engines::privacy {
namespace {

using formats::Strings;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

constexpr std::wstring_view kExplorer = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";

void WriteValues(std::wstring_view key, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> values) {
  auto created = platform::RegKey::Create(HKEY_CURRENT_USER, key);
  ASSERT_TRUE(created);
  for (const auto& [name, data] : values) ASSERT_TRUE(created->WriteString(name, data));
}

size_t ValueCount(HKEY root, std::wstring_view key) {
  const auto opened = platform::RegKey::Open(root, key);
  return opened ? opened->ValueNames().Or({}).size() : 0;
}

class Privacy : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(foundation::InitGlobals()); }

  // Every folder of the tracks inside one scratch folder, on a system of today.
  PrivacyOptions Options(std::initializer_list<const wchar_t*> selected) {
    PrivacyOptions options;
    for (const wchar_t* id : selected) options.selected.insert(id);
    options.places = {.userProfileDir = scratch / L"profile\\",
                      .appDataDir = scratch / L"appdata\\",
                      .tempDir = scratch / L"temp\\",
                      .windowsDir = scratch / L"windows\\",
                      .programFolder = platform::ProgramFolder(),
                      .osMajor = 6,
                      .osName = L"vista",
                      .recentDir = scratch / L"shell\\Recent\\",
                      .netHoodDir = scratch / L"shell\\NetHood\\"};
    options.stores = &stores;
    return options;
  }
  PrivacyCounts Scan(const PrivacyOptions& options) {
    PrivacyCounts counts;
    platform::Progress progress;
    EXPECT_TRUE(ScanPrivacy(options, {}, progress, counts));
    EXPECT_EQ(progress.Read().position, 100);
    return counts;
  }
  Strings Clean(const PrivacyOptions& options) {
    Strings failures;
    platform::Progress progress;
    EXPECT_TRUE(CleanPrivacy(options, {}, progress, failures));
    return failures;
  }

  test::ScratchRegistry user;
  test::ScratchRegistry machine{HKEY_LOCAL_MACHINE};
  test::ScratchFolder scratch;
  StandInStores stores;
};

TEST_F(Privacy, TheCleanErasesExactlyWhatTheScanCountedAndKeepsTheRest) {
  PrivacyOptions options = Options({});
  options.keep.cookies = {L"kept.test"};
  options.keep.typedUrls = {L"http://kept.test/"};
  // Windows lists: two values and one in a subkey, and the files of Recent where the shell keeps it, one deep down.
  WriteValues(std::wstring(kExplorer) + L"RecentDocs", {{L"0", L"a.txt"}, {L"MRUList", L"a"}});
  WriteValues(std::wstring(kExplorer) + L"RecentDocs\\.txt", {{L"0", L"a.txt"}});
  WriteValues(std::wstring(kExplorer) + L"RunMRU", {{L"a", L"notepad"}});
  scratch.Write(L"shell\\Recent\\a.lnk", "12345");
  scratch.Write(L"shell\\Recent\\deep\\b.lnk", "123");
  // Typed addresses and cookies: one of each is kept.
  WriteValues(L"Software\\Microsoft\\Internet Explorer\\TypedURLs",
              {{L"url1", L"http://kept.test/"}, {L"url2", L"http://gone.test/"}});
  stores.cache = {Cookie(L"Cookie:user@kept.test/", L"C:\\cookies\\kept.txt", 10),
                  Cookie(L"Cookie:user@gone.test/", L"C:\\cookies\\gone.txt", 20),
                  Page(L"http://page.test/", L"C:\\cache\\page.htm", 300)};
  stores.formData = 4;
  // An application whose rules count a whole key, one value, a masked tree, and nothing for the bad ones.
  WriteValues(L"Software\\Acme\\Recent", {{L"1", L"x"}, {L"2", L"y"}});
  WriteValues(L"Software\\Acme", {{L"LastFile", L"x"}, {L"Window", L"max"}});
  WriteValues(L"", {{L"Window", L"a value of the root itself"}});
  scratch.Write(L"acme\\a.sol", "1");
  scratch.Write(L"acme\\site\\deeper\\b.sol", "22");
  scratch.Write(L"acme\\site\\settings.ini", "keep");
  scratch.Write(L"acme\\notes.txt", "keep");
  const std::wstring acme = scratch / L"acme";
  options.apps = {{.name = L"Acme",
                   .keys = {L"HKCU\\Software\\Acme\\Recent", L"HKCU\\Software\\Acme|LastFile", L"HKCU\\|Window",
                            L"HKXX\\Software\\Acme"},
                   .fileRules = {acme + L"|*.sol|RECURSE", acme + L"|*.txt|SOMETIMES", L"%NOSUCH%\\acme|*.*|RECURSE",
                                 L"|*.*|RECURSE", L"C:\\links|*.txt|RECURSE"}}};
  // Firefox: a profile by a relative path and one by an absolute path.
  scratch.Write(L"appdata\\Mozilla\\Firefox\\profiles.ini",
                "[Profile0]\r\nPath=Profiles/one\r\nIsRelative=1\r\n[Profile1]\r\nPath=" +
                    formats::ToUtf8(scratch / L"elsewhere") + "\r\nIsRelative=0\r\n");
  scratch.Write(L"appdata\\Mozilla\\Firefox\\Profiles\\one\\cookies.sqlite", "1234");
  scratch.Write(L"elsewhere\\cookies.sqlite", "12");
  scratch.Write(L"elsewhere\\places.sqlite", "bookmarks stay");

  options.selected = {L"101", L"102", L"201", L"203", L"204", L"205", L"300Acme", L"402"};
  const PrivacyCounts counts = Scan(options);
  // 3 RecentDocs + 1 RunMRU + 1 typed address + 4 form data + 2 Acme values + 1 Acme value.
  EXPECT_EQ(counts.tracks, 12);
  const Strings files = {scratch / L"shell\\Recent\\a.lnk",
                         scratch / L"shell\\Recent\\deep\\b.lnk",
                         L"C:\\cookies\\gone.txt",
                         L"C:\\cache\\page.htm",
                         scratch / L"acme\\a.sol",
                         scratch / L"acme\\site\\deeper\\b.sol",
                         scratch / L"appdata\\Mozilla\\Firefox\\Profiles\\one\\cookies.sqlite",
                         scratch / L"elsewhere\\cookies.sqlite"};
  EXPECT_THAT(counts.files, UnorderedElementsAreArray(files));
  EXPECT_EQ(counts.size, 5 + 3 + 20 + 300 + 1 + 2 + 4 + 2);
  EXPECT_THAT(counts.problems, IsEmpty());
  EXPECT_EQ(counts.Total(), 20);

  EXPECT_THAT(Clean(options), IsEmpty());
  for (const std::wstring& file : files) {
    if (file.starts_with(scratch.Path())) {
      EXPECT_FALSE(platform::FileExists(file)) << formats::ToUtf8(file);
    }
  }
  for (const wchar_t* kept : {L"acme\\site\\settings.ini", L"acme\\notes.txt", L"elsewhere\\places.sqlite"}) {
    EXPECT_TRUE(platform::FileExists(scratch / kept)) << formats::ToUtf8(kept);
  }
  EXPECT_TRUE(platform::FileExists(L"C:\\linked\\target.txt"));
  EXPECT_TRUE(platform::FolderExists(L"C:\\links\\outside"));
  EXPECT_TRUE(platform::KeyExists(HKEY_CURRENT_USER, std::wstring(kExplorer) + L"RecentDocs"));
  EXPECT_EQ(ValueCount(HKEY_CURRENT_USER, std::wstring(kExplorer) + L"RecentDocs"), 0u);
  const auto acmeKey = platform::RegKey::Open(HKEY_CURRENT_USER, L"Software\\Acme");
  ASSERT_TRUE(acmeKey);
  EXPECT_THAT(acmeKey->ValueNames().Or({}), ElementsAre(L"Window"));
  EXPECT_TRUE(platform::RegKey::Open(HKEY_CURRENT_USER, L"")->HasValue(L"Window"));
  EXPECT_THAT(stores.cache, testing::SizeIs(1));
  EXPECT_EQ(stores.cache[0].sourceUrl, L"Cookie:user@kept.test/");
  EXPECT_EQ(stores.formData, 0);
  const auto typed = platform::RegKey::Open(HKEY_CURRENT_USER, L"Software\\Microsoft\\Internet Explorer\\TypedURLs");
  ASSERT_TRUE(typed);
  EXPECT_THAT(typed->ValueNames().Or({}), ElementsAre(L"url1"));

  // Nothing is left to count but what is kept.
  const PrivacyCounts after = Scan(options);
  EXPECT_EQ(after.tracks, 0);
  EXPECT_THAT(after.files, IsEmpty());
}

TEST_F(Privacy, TempFilesOlderThanTwoDaysGoAndAFolderOfTwoNamesIsCountedOnce) {
  // The user's temp folder is the Windows folder's TEMP, as on old systems, or lies inside it.
  for (const std::wstring_view temp : {L"windows\\TEMP\\", L"windows\\TEMP\\deep\\"}) {
    SCOPED_TRACE(formats::ToUtf8(temp));
    PrivacyOptions options = Options({L"106"});
    options.places.tempDir = scratch / temp;
    scratch.Write(L"windows\\TEMP\\old.tmp", "old");
    scratch.Write(L"windows\\TEMP\\deep\\old.tmp", "old");
    scratch.Write(L"windows\\TEMP\\young.tmp", "young");
    test::Age(scratch / L"windows\\TEMP\\old.tmp", 3);
    test::Age(scratch / L"windows\\TEMP\\deep\\old.tmp", 3);
    const PrivacyCounts counts = Scan(options);
    EXPECT_THAT(counts.files, UnorderedElementsAreArray(
                                  {scratch / L"windows\\TEMP\\old.tmp", scratch / L"windows\\TEMP\\deep\\old.tmp"}));
    EXPECT_THAT(Clean(options), IsEmpty());
    EXPECT_FALSE(platform::FileExists(scratch / L"windows\\TEMP\\old.tmp"));
    EXPECT_FALSE(platform::FileExists(scratch / L"windows\\TEMP\\deep\\old.tmp"));
    EXPECT_TRUE(platform::FileExists(scratch / L"windows\\TEMP\\young.tmp"));
  }
}

TEST_F(Privacy, EachBrowserAreaShowsItsOwnStatusWhileCounted) {
  struct Case {
    const wchar_t* id;
    foundation::TextId name, status;
  } cases[] = {{L"202", text::BrowserHistory, text::Scanning},
               {L"203", text::BrowserCookies, text::Scanning},
               {L"204", text::FormData, text::Scanning},
               // The cache's count shows the text that its erasing shows.
               {L"205", text::BrowserCache, text::ErasingFiles}};
  for (const Case& c : cases) {
    PrivacyCounts counts;
    platform::Progress progress;
    std::wstring shown;
    stores.onCount = [&] { shown = progress.Read().status; };
    EXPECT_TRUE(ScanPrivacy(Options({c.id}), {}, progress, counts));
    EXPECT_EQ(shown, foundation::Text(c.status, foundation::Text(c.name))) << formats::ToUtf8(c.id);
  }
}

TEST_F(Privacy, AReportWithNothingChosenStillHasItsHeader) {
  const PrivacyCounts counts = Scan(Options({}));
  const Strings lines = PrivacyReportLines(counts);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], foundation::Text(text::PrivacyReportTitle));
  EXPECT_EQ(lines[1], std::wstring(90, L'-'));
  EXPECT_EQ(lines[2], foundation::Text(text::PrivacyReportTracks, L"0"));
  EXPECT_EQ(lines[3], foundation::Text(text::PrivacyReportSize, L"0 Byte", L"0"));
  EXPECT_EQ(lines[5], L"");
}

TEST_F(Privacy, TheHistoryIsCountedAtMostOnceADay) {
  stores.history = 7;
  PrivacyOptions options = Options({L"202"});
  options.now = 45000.0;
  EXPECT_EQ(Scan(options).tracks, 7);
  options.now = 45000.9;
  EXPECT_EQ(Scan(options).tracks, 0);
  options.now = 45001.5;
  EXPECT_EQ(Scan(options).tracks, 7);
}

TEST_F(Privacy, WithoutTheHelperLibraryItsMessageIsToldAndTheOtherAreasStillRun) {
  WriteValues(std::wstring(kExplorer) + L"RunMRU", {{L"a", L"notepad"}});
  WriteValues(L"Software\\Microsoft\\Internet Explorer\\IntelliForms\\SPW", {{L"site", L"x"}});
  const auto missing = SystemTrackStores(scratch / L"Callix.dll");
  PrivacyOptions options = Options({L"102", L"204"});
  options.stores = missing.get();
  const PrivacyCounts counts = Scan(options);
  EXPECT_EQ(counts.tracks, 2);
  ASSERT_THAT(counts.problems, testing::SizeIs(1));
  EXPECT_THAT(counts.problems[0], testing::HasSubstr(std::wstring(kHelperMissing)));
  EXPECT_THAT(PrivacyReportLines(counts), testing::Contains(counts.problems[0]));

  const Strings failures = Clean(options);
  EXPECT_THAT(failures, ElementsAre(counts.problems[0]));
  EXPECT_EQ(ValueCount(HKEY_CURRENT_USER, std::wstring(kExplorer) + L"RunMRU"), 0u);
}

TEST_F(Privacy, TheHelperLibraryCountsAndRemovesFormDataButNeverPasswords) {
  const std::wstring forms = L"Software\\Microsoft\\Internet Explorer\\IntelliForms\\";
  WriteValues(forms + L"Storage1", {{L"A1", L"form"}, {L"B2", L"form"}, {L"C3", L"form"}});
  WriteValues(forms + L"Storage2", {{L"D4", L"password"}, {L"E5", L"password"}});
  const auto system = SystemTrackStores(DefaultHelperFile());
  EXPECT_EQ(system->CountFormData().count, 3);
  EXPECT_THAT(system->CleanFormData().failure, IsEmpty());
  EXPECT_EQ(system->CountFormData().count, 0);
  EXPECT_EQ(ValueCount(HKEY_CURRENT_USER, forms + L"Storage2"), 2u);
}

// The Protected Storage of older browsers, as the library meets it: form entries of two items each, and saved logins
// under the address of their page.
class StandInStore final : public callix::ProtectedStore {
 public:
  std::vector<Item> items;
  std::wstring refuses;
  std::vector<Item> Items() override { return items; }
  bool Delete(const Item& item) override {
    if (item.name == refuses) return false;
    std::erase_if(items, [&](const Item& each) { return each.name == item.name; });
    return true;
  }
};

TEST_F(Privacy, TheHelperLibraryAlsoTakesTheOlderBrowsersFormDataButNeverItsLogins) {
  WriteValues(L"Software\\Microsoft\\Internet Explorer\\IntelliForms\\Storage1", {{L"A1", L"form"}});
  StandInStore store;
  for (const wchar_t* name : {L"email:StringData", L"email:StringIndex", L"name:StringData", L"name:StringIndex",
                              L"http://mail.test/:StringData", L"http://mail.test/:StringIndex"}) {
    store.items.push_back({GUID{}, name});
  }
  EXPECT_EQ(callix::CountFormData(HKEY_CURRENT_USER, &store), 3);
  store.refuses = L"name:StringData";
  EXPECT_EQ(callix::RemoveFormData(HKEY_CURRENT_USER, &store), 1);
  std::vector<std::wstring> left;
  for (const auto& item : store.items) left.push_back(item.name);
  EXPECT_THAT(left, testing::UnorderedElementsAre(L"name:StringData", L"http://mail.test/:StringData",
                                                  L"http://mail.test/:StringIndex"));
  EXPECT_EQ(callix::CountFormData(HKEY_CURRENT_USER, &store), 1);
  // Where the system has no such store, the registry's entries alone count.
  EXPECT_EQ(callix::CountFormData(HKEY_CURRENT_USER, nullptr), 0);
}

TEST(Callix, ReadsTheCommandLineOfAProcess) {
  const std::string own = [] {
    const std::wstring line = ::GetCommandLineW();
    std::string bytes(line.size() * 2 + 1, '\0');
    bytes.resize(
        static_cast<size_t>(::WideCharToMultiByte(CP_ACP, 0, line.data(), static_cast<int>(line.size()), bytes.data(),
                                                  static_cast<int>(bytes.size()), nullptr, nullptr)));
    return bytes;
  }();
  const char* read = GetCmdLine(::GetCurrentProcessId(), 512);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read, own.substr(0, 511));
  // Cut to the room it is given.
  EXPECT_EQ(std::strlen(GetCmdLine(::GetCurrentProcessId(), 5)), std::min<size_t>(4, own.size()));
  EXPECT_EQ(GetCmdLine(0xFFFFFFF0, 512), nullptr);
  EXPECT_EQ(GetCmdLine(::GetCurrentProcessId(), 0), nullptr);
}

TEST_F(Privacy, IndexFilesAlreadyDueForDeletionAreNotCountedOrScheduledAgain) {
  const std::wstring cookies = L"profile\\AppData\\Roaming\\Microsoft\\Windows\\Cookies\\index.dat";
  const std::wstring history = L"profile\\AppData\\Local\\Microsoft\\Windows\\History\\History.IE5\\index.dat";
  scratch.Write(cookies, "1234");
  scratch.Write(history, "12");
  // The registry lists each file with "\??\" in front and an empty target after it.
  const std::wstring pending = L"\\??\\" + (scratch / cookies) + std::wstring(1, L'\0') + std::wstring(1, L'\0');
  auto manager = platform::RegKey::Create(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager");
  ASSERT_TRUE(manager);
  ASSERT_TRUE(manager->Write({L"PendingFileRenameOperations", REG_MULTI_SZ, formats::ToUtf16(pending + L'\0')}));

  const PrivacyCounts counts = Scan(Options({L"206"}));
  EXPECT_THAT(counts.files, ElementsAre(scratch / history));
  EXPECT_EQ(counts.size, 2);
}

TEST_F(Privacy, IndexFilesAreSoughtWhereTheShellNamesTheBrowsersFolders) {
  const std::wstring cookies = L"shell\\Cookies\\index.dat", history = L"shell\\History\\History.IE5\\index.dat",
                     cache = L"shell\\Cache\\Content.IE5\\index.dat";
  scratch.Write(cookies, "123");
  scratch.Write(history, "1");
  scratch.Write(cache, "12");
  // The profile's old place, which the shell does not name.
  scratch.Write(L"profile\\AppData\\Roaming\\Microsoft\\Windows\\Cookies\\index.dat", "1234");
  PrivacyOptions options = Options({L"206"});
  options.places.cookiesDir = scratch / L"shell\\Cookies\\";
  options.places.historyDir = scratch / L"shell\\History\\";
  options.places.internetCacheDir = scratch / L"shell\\Cache\\";
  const PrivacyCounts counts = Scan(options);
  EXPECT_THAT(counts.files, ElementsAre(scratch / cookies, scratch / history, scratch / cache));
  EXPECT_EQ(counts.size, 6);
}

TEST_F(Privacy, EachDeletionThatOldSystemsDoAtTheirStartIsKept) {
  scratch.Write(L"windows\\wininit.ini", "[rename]\r\nNUL=C:\\old.dat\r\n\r\n[other]\r\na=b\r\n");
  const PendingPlace old{4, scratch / L"windows\\"};
  ASSERT_TRUE(ScheduleDelete(L"C:\\first\\index.dat", old));
  ASSERT_TRUE(ScheduleDelete(L"C:\\second\\index.dat", old));
  const auto text = platform::ReadTextFile(scratch / L"windows\\wininit.ini");
  ASSERT_TRUE(text);
  EXPECT_THAT(WininitDeletions(*text), ElementsAre(L"C:\\old.dat", L"C:\\first\\index.dat", L"C:\\second\\index.dat"));
  EXPECT_THAT(*text, testing::HasSubstr(L"[other]\r\na=b"));
  EXPECT_THAT(WininitDeletions(AddWininitDeletion(L"", L"C:\\x")), ElementsAre(L"C:\\x"));
}

TEST_F(Privacy, TheThreadsDeliverTheReportAndEraseByTheirOwnSelection) {
  WriteValues(std::wstring(kExplorer) + L"RunMRU", {{L"a", L"notepad"}, {L"b", L"cmd"}});
  Strings report{L"an older report"};
  {
    // A scan stopped before it ends leaves the report as it was.
    TPrivacyScan scan(Options({L"102"}), std::make_unique<StandInStores>(), report);
    scan.Terminate();
    scan.Start();
    scan.WaitFor();
    EXPECT_THAT(report, ElementsAre(L"an older report"));
  }
  {
    TPrivacyScan scan(Options({L"102"}), std::make_unique<StandInStores>(), report);
    bool ended = false;
    scan.OnTerminate = [&] { ended = true; };
    scan.Start();
    scan.WaitFor();
    EXPECT_TRUE(ended);
    EXPECT_EQ(scan.Tracks(), 2);
    EXPECT_EQ(scan.FileCount(), 0);
    EXPECT_EQ(report.at(2), foundation::Text(text::PrivacyReportTracks, L"2"));
  }
  {
    // The logon erasing with no selection stored erases nothing.
    PrivacyOptions options = PrivacyOptions::Read(SelectionStore::kLogon, stores);
    EXPECT_THAT(options.selected, IsEmpty());
    TPrivacyClean clean(std::move(options), std::make_unique<StandInStores>());
    clean.Start();
    clean.WaitFor();
    EXPECT_THAT(clean.Failures(), IsEmpty());
    EXPECT_EQ(ValueCount(HKEY_CURRENT_USER, std::wstring(kExplorer) + L"RunMRU"), 2u);
  }
  ASSERT_TRUE(WriteSelection(SelectionStore::kLogon, {{L"102", true}, {L"101", false}}));
  EXPECT_THAT(ReadSelection(SelectionStore::kLogon), ElementsAre(L"102"));
  TPrivacyClean clean(PrivacyOptions::Read(SelectionStore::kLogon, stores), std::make_unique<StandInStores>());
  clean.Start();
  clean.WaitFor();
  EXPECT_EQ(ValueCount(HKEY_CURRENT_USER, std::wstring(kExplorer) + L"RunMRU"), 0u);
}

TEST_F(Privacy, ADamagedApplicationsListIsToldWhenAnApplicationIsChosen) {
  std::vector<AppRule> rules;
  EXPECT_TRUE(LoadAppRules(scratch / L"nowhere", rules)) << "a missing list is no failure";
  scratch.Write(L"program\\data\\apps.dat", "\x01\x02not a packed list at all");
  const foundation::FileStatus damaged = LoadAppRules(scratch / L"program", rules);
  ASSERT_FALSE(damaged);
  EXPECT_EQ(damaged.File(), scratch / L"program\\data\\apps.dat");
  EXPECT_THAT(rules, IsEmpty());

  PrivacyOptions options = Options({L"102"});
  options.appsFailure = damaged;
  EXPECT_THAT(Scan(options).problems, IsEmpty()) << "no application chosen, nothing to tell";
  options.selected.insert(L"300Paint");
  const Strings problems = Scan(options).problems;
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find(damaged.File()), std::wstring::npos);
  EXPECT_THAT(Clean(options), ElementsAre(problems[0]));
}

TEST_F(Privacy, TheApplicationsListShipsRulesThatParse) {
  const std::vector<AppRule> apps = LoadAppRules(platform::ProgramFolder());
  ASSERT_FALSE(apps.empty());
  for (const AppRule& app : apps) {
    EXPECT_FALSE(app.description.empty()) << formats::ToUtf8(app.name);
    EXPECT_FALSE(app.keys.empty() && app.fileRules.empty()) << formats::ToUtf8(app.name);
  }
  WriteValues(L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit", {{L"LastKey", L"HKLM"}});
  const auto regedit = std::ranges::find(apps, std::wstring(L"Registry Editor"), &AppRule::name);
  ASSERT_NE(regedit, apps.end());
  EXPECT_TRUE(IsAppPresent(*regedit));
  const auto paint = std::ranges::find(apps, std::wstring(L"Paint"), &AppRule::name);
  ASSERT_NE(paint, apps.end());
  EXPECT_FALSE(IsAppPresent(*paint));
}

}  // namespace
}  // namespace engines::privacy
