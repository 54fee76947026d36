// The registry, spyware, shortcut and startup cleans: what they delete, what they leave, and that their backup gives
// back exactly what they took. The items are seeded directly, as the scans would list them.
#include "../../components/registry_tree.h"
#include "engines/backup/restorer.h"
#include "engines/registry/registry_clean.h"
#include "engines/shortcuts/shortcuts_clean.h"
#include "engines/spyware/spyware_clean.h"
#include "engines/startup/startup_clean.h"
#include "platform/files.h"
#include "support/support.h"

namespace engines {
namespace {

using foundation::IssueKind;
using foundation::RegData;
using foundation::ShortcutsData;
using foundation::StartupData;
using foundation::StartupKind;
using platform::RegKey;
using platform::RegValue;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::wstring_view kTop = L"Software\\TolvaneClean";

class Clean : public testing::Test {
 protected:
  void SetUp() override {
    auto session = OpenBackupSession(catalogue_, L"29001");
    ASSERT_TRUE(session);
    options_ = {true, catalogue_.Folder(), *session};
  }
  // The backup file that the clean listed under `key` of the session.
  std::wstring BackupOf(std::wstring_view key) const {
    return catalogue_.Folder() + catalogue_.Read()->String(options_.session, key);
  }
  std::vector<Status> Reasons(const CleanReport& report) const {
    std::vector<Status> reasons;
    for (const auto& failure : report.failed) reasons.push_back(failure.why);
    return reasons;
  }

  test::ScratchRegistry registry_;
  test::ScratchFolder folder_;
  Catalogue catalogue_{folder_ / L"Backups\\"};
  CleanOptions options_;
  platform::Progress progress_;
};

RegData Issue(std::wstring_view key, IssueKind kind = IssueKind::kKey, std::wstring_view value = {}) {
  RegData item;
  item.key = key;
  item.kind = kind;
  item.valueName = value;
  return item;
}

std::wstring Below(std::wstring_view name) { return std::wstring(kTop) + L"\\" + std::wstring(name); }

TEST_F(Clean, RegistryIssuesGoAndComeBackExactly) {
  test::Plant(HKEY_CURRENT_USER, Below(L"Broken"), {{L"", test::AwkwardValues(L"x")}, {L"child\\grandchild", {}}});
  test::Plant(HKEY_CURRENT_USER, Below(L"Healthy"), {{L"", {RegValue::FromString(L"a", L"b")}}});
  test::Plant(HKEY_CURRENT_USER, Below(L"Unticked"), {{L"", {RegValue::FromInt(L"n", 1)}}});
  test::Plant(HKEY_CURRENT_USER, Below(L"Values"),
              {{L"",
                {RegValue::FromString(L"bad", L"%TEMP%\\gone.exe", REG_EXPAND_SZ),
                 RegValue::FromString(L"good", L"C:\\windows")}}});
  const test::Tree before = test::Snapshot(HKEY_CURRENT_USER, std::wstring(kTop));

  std::vector<RegData> items = {Issue(Below(L"Broken")), Issue(Below(L"Values"), IssueKind::kValue, L"bad"),
                                Issue(Below(L"Unticked")), Issue(Below(L"Gone")),
                                // None of these may reach a parent or the root.
                                Issue(L""), Issue(Below(L"")), Issue(L"Software\\\\TolvaneClean"),
                                Issue(L"\\", IssueKind::kValue, L"x")};
  items[2].checked = false;
  TRegistryClean clean(items, options_);
  clean.Start();
  clean.WaitFor();
  const CleanReport& report = clean.Report();
  EXPECT_TRUE(report.backup);
  EXPECT_EQ(report.changed, 2u);
  EXPECT_THAT(Reasons(report),
              ElementsAre(error::InvalidName, error::InvalidName, error::InvalidName, error::InvalidName));
  EXPECT_EQ(clean.Progress().Read().position, 100);
  EXPECT_FALSE(platform::KeyExists(HKEY_CURRENT_USER, Below(L"Broken")));
  EXPECT_FALSE(RegKey::Open(HKEY_CURRENT_USER, Below(L"Values"))->HasValue(L"bad"));
  for (const wchar_t* kept : {L"Healthy", L"Unticked"})
    EXPECT_TRUE(platform::KeyExists(HKEY_CURRENT_USER, Below(kept)));
  EXPECT_EQ(report.backupName, catalogue_.Read()->String(options_.session, L"29601"));

  // The unticked item is in the backup too.
  ASSERT_TRUE(platform::DeleteKeyTree(HKEY_CURRENT_USER, Below(L"Unticked")));
  const RestoreReport restored = RestoreEntry(catalogue_, options_.session);
  EXPECT_TRUE(restored.Complete()) << formats::ToUtf8(restored.failed.at(0).item);
  EXPECT_EQ(test::Snapshot(HKEY_CURRENT_USER, std::wstring(kTop)), before);
}

TEST_F(Clean, SpywareIsTheTwinUnderItsOwnKey) {
  test::Plant(HKEY_CURRENT_USER, Below(L"Spy"), {{L"", {RegValue::FromString(L"x", L"y")}}});
  foundation::SpywareData item;
  item.key = Below(L"Spy");
  TSpywareClean clean({item}, options_);
  clean.Start();
  clean.WaitFor();
  EXPECT_TRUE(clean.Report().Complete());
  EXPECT_FALSE(platform::KeyExists(HKEY_CURRENT_USER, item.key));
  EXPECT_TRUE(platform::FileExists(BackupOf(L"29606")));
  EXPECT_TRUE(RestoreEntry(catalogue_, options_.session).Complete());
  EXPECT_TRUE(platform::KeyExists(HKEY_CURRENT_USER, item.key));
}

TEST_F(Clean, WithoutTheBackupSettingDeletesAndListsNothing) {
  test::Plant(HKEY_CURRENT_USER, Below(L"Broken"), {{L"", {}}});
  options_.backup = false;
  const std::vector<RegData> items = {Issue(Below(L"Broken"))};
  EXPECT_TRUE(CleanRegistryItems<RegData>(items, options_, L"29601", {}, progress_).Complete());
  EXPECT_FALSE(platform::KeyExists(HKEY_CURRENT_USER, Below(L"Broken")));
  EXPECT_THAT(catalogue_.Read()->Entries(options_.session), testing::SizeIs(1));
}

TEST_F(Clean, ATerminatedCleanKeepsItsBackupAndChangesNothingMore) {
  test::Plant(HKEY_CURRENT_USER, Below(L"Broken"), {{L"", {}}});
  std::stop_source stop;
  stop.request_stop();
  const std::vector<RegData> items = {Issue(Below(L"Broken"))};
  const CleanReport report = CleanRegistryItems<RegData>(items, options_, L"29601", stop.get_token(), progress_);
  EXPECT_TRUE(report.stopped);
  EXPECT_TRUE(platform::KeyExists(HKEY_CURRENT_USER, Below(L"Broken")));
  EXPECT_TRUE(platform::FileExists(BackupOf(L"29601")));
  EXPECT_EQ(progress_.Read().version, 0u);
}

ShortcutsData Shortcut(const std::wstring& path, bool isFolder = false) {
  ShortcutsData item;
  item.path = path;
  item.isFolder = isFolder;
  return item;
}

// A folder that cannot be removed is reported and the pass goes on; links go, what they lead to stays.
TEST_F(Clean, ShortcutsGoAndComeBackExactlyAndLinksKeepTheirTargets) {
  folder_.Write(L"menu\\broken.lnk", "shortcut one");
  folder_.Write(L"menu\\sub\\\u0436.lnk", "shortcut two");
  folder_.Write(L"menu\\Full\\file.txt", "stays");
  folder_.Write(L"menu\\later.lnk", "after the full folder");
  folder_.Write(L"menu\\unticked.lnk", "unticked");
  ASSERT_TRUE(platform::CreateFolders(folder_ / L"menu\\Empty"));
  std::vector<ShortcutsData> items = {Shortcut(folder_ / L"menu\\broken.lnk"),
                                      Shortcut(folder_ / L"menu\\sub\\\u0436.lnk"),
                                      Shortcut(folder_ / L"menu\\Empty", true),
                                      Shortcut(folder_ / L"menu\\Full", true),
                                      Shortcut(folder_ / L"menu\\later.lnk"),
                                      Shortcut(folder_ / L"menu\\unticked.lnk"),
                                      Shortcut(L"C:\\", true)};
  items[5].checked = false;
  // The sandbox's C:\links\outside leads to C:\linked, which holds a file.
  items.push_back(Shortcut(L"C:\\links\\outside", true));
  TShortcutsClean clean(items, options_);
  clean.Start();
  clean.WaitFor();
  const CleanReport& report = clean.Report();
  ASSERT_TRUE(report.backup);
  ASSERT_GE(report.failed.size(), 2u);
  EXPECT_EQ(report.failed[0].index, 6u);
  EXPECT_EQ(report.failed[0].why, error::InvalidName);
  EXPECT_EQ(report.failed[1].index, 3u);
  // Wine cannot remove a host's link to a folder; then the clean must say so.
  const bool linkGone = !platform::Attributes(L"C:\\links\\outside");
  EXPECT_EQ(report.changed, linkGone ? 5u : 4u);
  EXPECT_EQ(report.failed.size(), linkGone ? 2u : 3u);
  EXPECT_TRUE(platform::FileExists(L"C:\\linked\\target.txt"));
  for (const wchar_t* gone : {L"menu\\broken.lnk", L"menu\\sub\\\u0436.lnk", L"menu\\Empty", L"menu\\later.lnk"}) {
    EXPECT_FALSE(platform::Attributes(folder_ / gone)) << formats::ToUtf8(gone);
  }
  EXPECT_TRUE(platform::FileExists(folder_ / L"menu\\Full\\file.txt"));
  EXPECT_TRUE(platform::FileExists(folder_ / L"menu\\unticked.lnk"));

  EXPECT_TRUE(RestoreEntry(catalogue_, options_.session).Complete());
  EXPECT_EQ(test::ReadFileBytes(folder_ / L"menu\\sub\\\u0436.lnk"),
            formats::Bytes({'s', 'h', 'o', 'r', 't', 'c', 'u', 't', ' ', 't', 'w', 'o'}));
  EXPECT_TRUE(platform::FileExists(folder_ / L"menu\\broken.lnk"));
  EXPECT_TRUE(platform::FileExists(folder_ / L"menu\\later.lnk"));
  EXPECT_TRUE(platform::FolderExists(folder_ / L"menu\\Empty"));
}

TEST_F(Clean, AShortcutsRepairOfFoldersOnlyArchivesTheManifest) {
  ASSERT_TRUE(platform::CreateFolders(folder_ / L"menu\\A"));
  ASSERT_TRUE(platform::CreateFolders(folder_ / L"menu\\B"));
  const std::vector<ShortcutsData> items = {Shortcut(folder_ / L"menu\\A", true), Shortcut(folder_ / L"menu\\B", true)};
  ASSERT_TRUE(CleanShortcuts(items, options_, {}, progress_).Complete());
  const auto manifest = ReadArchiveManifest(BackupOf(L"29602"));
  ASSERT_TRUE(manifest);
  ASSERT_EQ(manifest->size(), 2u);
  EXPECT_EQ((*manifest)[0].section, L"Folder0");
  EXPECT_EQ((*manifest)[1].section, L"Folder1");
}

StartupData RunEntry(std::wstring_view name) {
  StartupData item;
  item.name = name;
  item.root = HKEY_CURRENT_USER;
  item.location = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  return item;
}

TEST_F(Clean, StartupEntriesMoveToTheirDisabledTwinsAndComeBack) {
  const std::wstring run = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  const RegValue expand = RegValue::FromString(L"Expand", L"%ProgramFiles%\\x.exe /s", REG_EXPAND_SZ);
  const RegValue keep = RegValue::FromString(L"Keep", L"C:\\keep.exe");
  test::Plant(HKEY_CURRENT_USER, run, {{L"", {expand, {L"Odd", REG_SZ, {'C', 0, ':', 0}}, keep}}});
  // As the registry keeps it: Wine adds the missing terminator.
  const RegValue odd = *RegKey::Open(HKEY_CURRENT_USER, run)->Read(L"Odd");
  folder_.Write(L"StartUp\\tool.lnk", "the live one");
  folder_.Write(L"StartUp-Disabled\\tool.lnk", "an older copy");

  StartupData file;
  file.kind = StartupKind::kFolder;
  file.location = folder_ / L"StartUp";
  file.fileName = L"tool.lnk";
  StartupData unsafe = RunEntry(L"x"), root = file;
  unsafe.location = L"";
  root.location = L"C:\\";
  const std::vector<StartupData> items = {RunEntry(L"Expand"), RunEntry(L"Odd"), file, unsafe, root};
  TStartupClean clean(items, options_);
  clean.Start();
  clean.WaitFor();
  const CleanReport& report = clean.Report();
  EXPECT_THAT(Reasons(report), ElementsAre(error::InvalidName, error::InvalidName));
  EXPECT_EQ(report.changed, 3u);
  const auto live = RegKey::Open(HKEY_CURRENT_USER, run);
  const auto disabled = RegKey::Open(HKEY_CURRENT_USER, run + L"-Disabled");
  ASSERT_TRUE(disabled);
  EXPECT_EQ(*disabled->Read(L"Expand"), expand);
  EXPECT_EQ(*disabled->Read(L"Odd"), odd);
  EXPECT_FALSE(live->HasValue(L"Expand"));
  EXPECT_FALSE(live->HasValue(L"Odd"));
  EXPECT_TRUE(live->HasValue(L"Keep"));
  EXPECT_FALSE(platform::Attributes(folder_ / L"StartUp\\tool.lnk"));
  EXPECT_EQ(test::ReadFileBytes(folder_ / L"StartUp-Disabled\\tool.lnk"),
            formats::Bytes({'t', 'h', 'e', ' ', 'l', 'i', 'v', 'e', ' ', 'o', 'n', 'e'}));
  EXPECT_TRUE(*platform::Attributes(folder_ / L"StartUp-Disabled") & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_FALSE(platform::Attributes(L"C:-Disabled"));

  const auto manifest = ReadArchiveManifest(BackupOf(L"29603"));
  ASSERT_TRUE(manifest);
  ASSERT_EQ(manifest->size(), 2u);
  EXPECT_EQ((*manifest)[0].section, L"0000000002.Sfi");
  EXPECT_EQ((*manifest)[1].kind, ArchiveItem::kRegistry);

  EXPECT_TRUE(RestoreEntry(catalogue_, options_.session).Complete());
  EXPECT_EQ(*live->Read(L"Expand"), expand);
  EXPECT_EQ(*live->Read(L"Odd"), odd);
  EXPECT_EQ(test::ReadFileBytes(folder_ / L"StartUp\\tool.lnk"),
            formats::Bytes({'t', 'h', 'e', ' ', 'l', 'i', 'v', 'e', ' ', 'o', 'n', 'e'}));
}

// No backup, no change: with the Backups folder out of reach every clean stops before its first change and says why.
TEST_F(Clean, NothingDueABackupIsChangedWhenTheBackupCannotBeMade) {
  test::Plant(HKEY_CURRENT_USER, Below(L"Broken"), {{L"", {}}});
  test::Plant(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
              {{L"", {RegValue::FromString(L"Entry", L"x.exe")}}});
  folder_.Write(L"menu\\broken.lnk", "shortcut");
  folder_.Write(L"not a folder", "");
  const struct {
    const char* what;
    CleanOptions options;
  } kCases[] = {
      {"a file in the way", {true, folder_ / L"not a folder\\Backups\\", options_.session}},
      {"no session", {true, catalogue_.Folder(), L""}},
  };
  for (const auto& [what, options] : kCases) {
    SCOPED_TRACE(what);
    const std::vector<CleanReport> reports = {
        CleanRegistryItems<RegData>(std::vector{Issue(Below(L"Broken"))}, options, L"29601", {}, progress_),
        CleanShortcuts(std::vector{Shortcut(folder_ / L"menu\\broken.lnk")}, options, {}, progress_),
        CleanStartupItems(std::vector{RunEntry(L"Entry")}, options, {}, progress_)};
    for (const CleanReport& report : reports) {
      EXPECT_FALSE(report.backup);
      EXPECT_EQ(report.changed, 0u);
      EXPECT_THAT(report.Messages(), testing::SizeIs(1));
    }
    EXPECT_TRUE(platform::KeyExists(HKEY_CURRENT_USER, Below(L"Broken")));
    EXPECT_TRUE(platform::FileExists(folder_ / L"menu\\broken.lnk"));
    EXPECT_TRUE(
        RegKey::Open(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run")->HasValue(L"Entry"));
  }
}

}  // namespace
}  // namespace engines
