// Corvand: the sections and their stored ticks, the scan and the repair through the windows on a seeded registry,
// the tidying after a repair, the backup and its restore, the report, the ignore list and the kept settings.

#include <set>

#include "components/registry_dump.h"
#include "corvand/backup_view.h"
#include "corvand/corvand_window.h"
#include "corvand/ignore_window.h"
#include "corvand/repair.h"
#include "corvand/restore_window.h"
#include "corvand/sections.h"
#include "corvand/settings.h"
#include "corvand/texts.h"
#include "engines/backup/restorer.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "support/support.h"

namespace corvand {

// Selects the backup in the restore centre and restores it there, answering its questions; whether it said so.
bool RestoreFromCentre(const std::wstring& backupsDir, const std::wstring& section);

namespace {

constexpr std::wstring_view kSeeded = L"\\Software\\Tolvane Seeded";
constexpr std::wstring_view kRun = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The real keys behind the scratch registries. The system's registry tool runs in a process of its own, which sees
// the keys where they really are; so the test notes each new scratch key as it is made.
class ScratchKeys {
 public:
  ScratchKeys() {
    HKEY key = nullptr;
    EXPECT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\TolvaneTests", 0, nullptr, 0, KEY_READ, nullptr, &key,
                                nullptr),
              ERROR_SUCCESS);
    key_.Reset(key);
    Newest();
  }
  // The scratch key made since the last call, as reg.exe names it.
  std::wstring Newest() {
    std::wstring found;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
      DWORD size = 256;
      if (::RegEnumKeyExW(key_.Get(), i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      if (seen_.insert(name).second) found = name;
    }
    return L"HKEY_LOCAL_MACHINE\\Software\\TolvaneTests\\" + found;
  }

 private:
  platform::KeyHandle key_;
  std::set<std::wstring> seen_;
};

// The registry text of a key and everything below it, to compare a restore with what was there before.
formats::Strings Dump(HKEY root, std::wstring_view key) {
  components::TIORegistry exporter;
  exporter.ExportDestination = components::eiProperty;
  if (!exporter.ExportRegistry(platform::RootKeyToName(root), key)) return {L"(missing)"};
  return exporter.RegistryData;
}

void Seed(HKEY root, std::wstring_view key,
          std::initializer_list<std::pair<std::wstring_view, std::wstring_view>> values) {
  auto created = platform::RegKey::Create(root, key);
  ASSERT_TRUE(created);
  for (const auto& [name, data] : values) ASSERT_TRUE(created->WriteString(name, data));
}

bool HasValue(HKEY root, std::wstring_view key, std::wstring_view name) {
  const auto open = platform::RegKey::Open(root, key);
  return open && open->HasValue(name);
}

// Closes the progress dialog of a scan or repair once it shows its Close button, as the user would.
class CloseWhenFinished {
 public:
  CloseWhenFinished() { timer_ = ::SetTimer(nullptr, 0, 50, &Tick); }
  ~CloseWhenFinished() { ::KillTimer(nullptr, timer_); }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    // The screenshot serves messages, this timer's among them.
    static bool busy = false;
    if (busy) return;
    busy = true;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
          const std::wstring caption = test::TextOf(window);
          if (!caption.starts_with(L"Scanning") && !caption.starts_with(L"Repairing")) return TRUE;
          if (HWND close = test::FindChild(window, L"Close"); close && ::IsWindowVisible(window)) {
            // Each kind of dialog is seen once as it ends.
            static std::set<std::wstring> shot;
            const std::wstring name = caption.starts_with(L"Scanning") ? L"corvand_scan" : L"corvand_repair";
            if (shot.insert(name).second) test::Screenshot(window, name);
            ::PostMessageW(close, BM_CLICK, 0, 0);
          }
          return TRUE;
        },
        0);
    busy = false;
  }
  UINT_PTR timer_;
};

// The settings record, once: the checks test paths only on the fixed drives that it lists.
void StartUp() {
  static const bool started = static_cast<bool>(foundation::InitGlobals());
  ASSERT_TRUE(started);
}

const Group* FindGroup(const std::vector<Group>& groups, std::wstring_view caption) {
  for (const Group& group : groups) {
    if (group.caption == caption) return &group;
  }
  return nullptr;
}

TEST(CorvandSections, SelectionTokensAndStoredTicks) {
  const int ids[] = {1, 21, 7};
  EXPECT_EQ(SelectionOf(ids), L".1..21..7.");
  struct Case {
    std::wstring_view selection;
    int id;
    bool selected, ticked;
  } cases[] = {
      {L".1..21..7.", 1, true, true}, {L".1..21..7.", 2, false, false}, {L".1..21..7.", 7, true, true},
      {L".100.", 10, false, false},   {L".10.", 100, false, false},     {L"", 19, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSelected(c.selection, c.id), c.selected) << std::wstring(c.selection) << L" " << c.id;
    EXPECT_EQ(StartsTicked(c.selection, c.id), c.ticked) << std::wstring(c.selection) << L" " << c.id;
  }
  EXPECT_EQ(SelectedCount(L".22."), 1);
  EXPECT_EQ(SelectedCount(L".1..2..21..22..23..100..3..4..5..6..7..8..9..10..11..12..13..14..15..16..17..18..19."), 22);
}

TEST(CorvandSections, TheWindowKeepsTicksAndShowsParentsMixed) {
  StartUp();
  test::ScratchRegistry registry;
  {
    TfrmRegMain window;
    // Nothing stored: every section is ticked.
    EXPECT_TRUE(window.SectionTicked(0));
    EXPECT_TRUE(window.SectionTicked(19));
    window.SetSectionTicked(0, false);
    window.SetSectionTicked(22, true);
    window.SetSectionTicked(7, true);
    EXPECT_FALSE(window.SectionTicked(2));
    EXPECT_EQ(window.Selection(), L".22..7.");
    window.Close();
    test::Pump();
  }
  const std::wstring stored = LoadSelection();
  EXPECT_TRUE(IsSelected(stored, 22) && IsSelected(stored, 7) && !IsSelected(stored, 21) && !IsSelected(stored, 1));
  TfrmRegMain again;
  EXPECT_EQ(again.Selection(), L".22..7.");
  again.SetSectionTicked(2, true);
  EXPECT_EQ(again.Selection(), L".21..22..23..7.");
}

// Where a window lies on the screen, to see whether a control stands on a row.
RECT ScreenRect(HWND window) {
  RECT bounds{};
  ::GetWindowRect(window, &bounds);
  return bounds;
}

TEST(CorvandWindow, ScansIgnoresRepairsReportsAndRestoresExactly) {
  StartUp();
  ScratchKeys scratch;
  test::ScratchRegistry registry;
  const std::wstring real = scratch.Newest();
  test::ScratchFolder folder;
  Seed(HKEY_CURRENT_USER, kSeeded,
       {{L"Editor", L"C:\\Gone Away\\editor.exe"},
        {L"Viewer", L"C:\\Gone Away\\viewer.exe"},
        {L"Healthy", L"C:\\windows\\notepad.exe"}});
  Seed(HKEY_CURRENT_USER, kRun, {{L"Updater", L"\"C:\\Gone Away\\update.exe\" /quiet"}});
  const auto exported = [&](std::wstring_view key, std::wstring_view name) {
    return test::SystemExport(real + std::wstring(key), folder / name);
  };
  const formats::Bytes before = exported(kSeeded, L"seeded-before.reg"), runBefore = exported(kRun, L"run-before.reg");
  ASSERT_FALSE(before.empty());

  TfrmRegMain window;
  window.SetSectionTicked(0, false);
  window.SetSectionTicked(22, true);
  window.SetSectionTicked(8, true);
  window.ShowModeless();
  {
    CloseWhenFinished closer;
    window.actscanExecute();
  }
  const Group* files = FindGroup(window.Groups(), L"HKEY_CURRENT_USER - Files and Folders");
  const Group* startup = FindGroup(window.Groups(), L"Startup programs");
  ASSERT_TRUE(files && startup);
  EXPECT_EQ(window.Groups().size(), 2u);
  const auto names = [](const Group& group) {
    std::set<std::wstring> seen;
    for (const Item& item : group.items) seen.insert(item.issue.key + L"\\" + item.issue.valueName);
    return seen;
  };
  const std::wstring editor = std::wstring(kSeeded) + L"\\Editor", viewer = std::wstring(kSeeded) + L"\\Viewer";
  EXPECT_TRUE(names(*files).contains(editor));
  EXPECT_TRUE(names(*files).contains(viewer));
  EXPECT_FALSE(names(*files).contains(std::wstring(kSeeded) + L"\\Healthy"));
  EXPECT_TRUE(names(*startup).contains(std::wstring(kRun) + L"\\Updater"));

  // The choice and the registry editor button stand on the selected item's row, and leave with its selection.
  size_t viewerRow = 0;
  for (size_t i = 0; i < files->items.size(); ++i)
    viewerRow = files->items[i].issue.valueName == L"Viewer" ? i : viewerRow;
  const size_t filesGroup = static_cast<size_t>(files - window.Groups().data());
  window.SelectItem(filesGroup, viewerRow);
  test::Pump();
  const RECT tree = ScreenRect(window.ResultTree().Handle());
  RECT row = window.ResultTree().RowBounds(window.ResultTree().SelectedRow());
  ::MapWindowPoints(window.ResultTree().Handle(), nullptr, reinterpret_cast<POINT*>(&row), 2);
  for (HWND control : {window.FixList(), window.RegeditButton()}) {
    const RECT at = ScreenRect(control);
    EXPECT_TRUE(at.left >= row.left && at.right <= row.right && at.top >= row.top && at.bottom <= row.bottom + 1)
        << at.left << "," << at.top << " in " << row.left << "," << row.top << "-" << row.right << "," << row.bottom;
    EXPECT_TRUE(at.left >= tree.left && at.right <= tree.right);
  }
  EXPECT_EQ(::SendMessageW(window.FixList(), CB_GETCURSEL, 0, 0), 0);
  test::Screenshot(window.Handle(), L"corvand_main");
  window.ResultTree().Select(window.ResultTree().ShownRow(0));
  test::Pump();
  EXPECT_LT(ScreenRect(window.FixList()).right, ScreenRect(window.Handle()).left);

  // Leaving an item this time unticks it; repairing it ticks it again.
  window.SelectItem(filesGroup, viewerRow);
  window.cbofixChoose(1);
  EXPECT_FALSE(files->items[viewerRow].checked);
  EXPECT_EQ(files->items[viewerRow].fix, FixAction::kLeave);
  EXPECT_NE(window.Summary().find(L"3 problems checked"), std::wstring::npos) << window.Summary();
  window.cbofixChoose(0);
  EXPECT_TRUE(files->items[viewerRow].checked);
  EXPECT_EQ(files->items[viewerRow].fix, FixAction::kRepair);

  // Ignoring the viewer takes it out of the list and puts it on the ignore list.
  window.SelectItem(filesGroup, viewerRow);
  {
    test::MessageBoxes boxes({IDYES});
    window.cbofixChoose(2);
  }
  EXPECT_TRUE(HasValue(HKEY_CURRENT_USER, kIgnoreListKey, L"HKEY_CURRENT_USER" + viewer));
  files = FindGroup(window.Groups(), L"HKEY_CURRENT_USER - Files and Folders");
  ASSERT_TRUE(files);
  EXPECT_FALSE(names(*files).contains(viewer));

  // The report lists what is left.
  {
    test::MessageBoxes boxes({IDOK});
    window.actExportExecute(folder / L"report.TXT");
  }
  const auto report = platform::ReadTextFile(folder / L"report.TXT");
  ASSERT_TRUE(report);
  EXPECT_NE(report->find(L"Section: HKEY_CURRENT_USER" + std::wstring(kSeeded)), std::wstring::npos);
  EXPECT_EQ(report->find(L"Viewer"), std::wstring::npos);
  EXPECT_TRUE(report->starts_with(L"Report created on "));

  {
    CloseWhenFinished closer;
    window.actRepairExecute();
  }
  EXPECT_EQ(window.LastRepair().backup, Status());
  EXPECT_TRUE(window.LastRepair().failed.empty());
  EXPECT_TRUE(window.Groups().empty());
  EXPECT_FALSE(HasValue(HKEY_CURRENT_USER, kSeeded, L"Editor"));
  EXPECT_TRUE(HasValue(HKEY_CURRENT_USER, kSeeded, L"Viewer"));
  EXPECT_TRUE(HasValue(HKEY_CURRENT_USER, kSeeded, L"Healthy"));
  EXPECT_FALSE(HasValue(HKEY_CURRENT_USER, kRun, L"Updater"));

  // Corvand's restore window lists the backup, shows its text and puts everything back as it was.
  const engines::Catalogue catalogue(foundation::Globals().backupsDir);
  TfrmRestore restore(&window, catalogue);
  ASSERT_EQ(restore.Rows().size(), 1u);
  const std::wstring section = restore.Rows()[0].section;
  restore.SelectRow(0);
  {
    const auto file = catalogue.FileOf(section);
    ASSERT_TRUE(file);
    Tfrmbackupview view(&restore, L"Repair", *file);
    EXPECT_NE(view.Content().find(
                  L"[HKEY_CURRENT_USER\\Software\\Tolvane Seeded]\r\n\"Editor\"=\"C:\\Gone Away\\editor.exe\"\r\n"),
              std::wstring::npos)
        << view.Content();
    EXPECT_NE(view.Content().find(L"\"Updater\""), std::wstring::npos);
    EXPECT_EQ(view.Content().find(L"Healthy"), std::wstring::npos);
  }
  {
    test::MessageBoxes boxes({IDYES, IDOK});
    restore.actrestoreExecute();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].flags & MB_ICONINFORMATION, static_cast<UINT>(MB_ICONINFORMATION));
  }
  EXPECT_TRUE(restore.LastReport().Complete());
  EXPECT_EQ(exported(kSeeded, L"seeded-after.reg"), before);
  EXPECT_EQ(exported(kRun, L"run-after.reg"), runBefore);
  restore.ShowModeless();
  test::Pump();
  test::Screenshot(restore.Handle(), L"corvand_restore");

  // The restore centre restores the same backup by its type.
  ASSERT_TRUE(platform::RegKey::Open(HKEY_CURRENT_USER, kSeeded, KEY_WRITE)->DeleteValue(L"Editor"));
  ASSERT_TRUE(platform::RegKey::Open(HKEY_CURRENT_USER, kRun, KEY_WRITE)->DeleteValue(L"Updater"));
  EXPECT_TRUE(RestoreFromCentre(catalogue.Folder(), section));
  EXPECT_EQ(exported(kSeeded, L"seeded-centre.reg"), before);
  EXPECT_EQ(exported(kRun, L"run-centre.reg"), runBefore);

  restore.actremoveExecute();
  EXPECT_TRUE(restore.Rows().empty());
}

TEST(CorvandBackupView, ShowsTheFileWithItsLinesAndKeepsItsButtonCentred) {
  StartUp();
  test::ScratchFolder folder;
  folder.Write(L"backup", "\n[HKEY_CURRENT_USER\\Software\\A]\n\"x\"=\"1\"\n");
  Tfrmbackupview view(nullptr, L"Repair - today", folder / L"backup");
  view.ShowModeless();
  EXPECT_EQ(view.Content(), L"\r\n[HKEY_CURRENT_USER\\Software\\A]\r\n\"x\"=\"1\"\r\n");
  EXPECT_EQ(test::TextOf(view.Handle()), L"Repair - today");
  test::Screenshot(view.Handle(), L"corvand_backup_view");
  ::SetWindowPos(view.Handle(), nullptr, 0, 0, ui::Scale(700), ui::Scale(420), SWP_NOMOVE | SWP_NOZORDER);
  test::Pump();
  HWND button = test::FindChild(view.Handle(), foundation::Text(text::Close));
  ASSERT_TRUE(button);
  RECT client{}, at = ScreenRect(button);
  ::GetClientRect(view.Handle(), &client);
  ::MapWindowPoints(nullptr, view.Handle(), reinterpret_cast<POINT*>(&at), 2);
  EXPECT_NEAR(at.left, (client.right - (at.right - at.left)) / 2, 2);
  Tfrmbackupview missing(nullptr, L"Repair", folder / L"gone");
  EXPECT_FALSE(missing.Content().empty());
}

TEST(CorvandSections, TheSpywareSectionReportsSignaturesAndAnEmptySectionLeavesNoGroup) {
  StartUp();
  test::ScratchRegistry user;
  test::ScratchFolder data;
  data.Write(L"xdata.dat", test::PackedRuleList(R"(<?xml version="1.0"?>
<list>
  <entry><name>Searchy Toolbar</name><REGKEY>HKEY_CURRENT_USER\Software\Searchy</REGKEY></entry>
  <entry><name>Popup Pal</name><REGKEY>HKEY_CURRENT_USER\Software\PopupPal</REGKEY></entry>
</list>)"));
  data.Write(L"xb.dat", test::PackedRuleList("; no helper objects\n"));
  data.Write(L"xt.dat", test::PackedRuleList("; no toolbars\n"));
  Seed(HKEY_CURRENT_USER, L"\\Software\\Searchy\\Settings", {{L"Home", L"http://searchy.example/"}});
  Seed(HKEY_CURRENT_USER, L"\\Software\\Searcher", {{L"Home", L"http://searcher.example/"}});
  ScanProgress progress;
  std::vector<Group> groups;
  const Status scanned = ScanSections({.selection = L".100..16.", .exclusions = {}, .dataDir = data.Path()}, {},
                                      progress, [&](Group group) { groups.push_back(std::move(group)); });
  EXPECT_EQ(scanned, Status());
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].caption, L"Adware and Spyware");
  EXPECT_EQ(groups[0].image, 22);
  ASSERT_EQ(groups[0].items.size(), 1u);
  const foundation::RegData& found = groups[0].items[0].issue;
  EXPECT_EQ(found.root, HKEY_CURRENT_USER);
  EXPECT_TRUE(formats::SameText(found.key, L"\\Software\\Searchy")) << found.key;
  EXPECT_EQ(found.kind, foundation::IssueKind::kKey);
  EXPECT_EQ(found.description, L" Searchy Toolbar");
  // Both sections ran, the second one last: the overall bar is full.
  EXPECT_EQ(progress.section.Read().position, 100);
  // One report count runs through the whole scan: the two signatures' calls and the drivers' 101 give the key label
  // its reports at the 51st and 101st call, the drivers' 49th and 99th positions.
  EXPECT_EQ(progress.key.Read().position, 99);

  // The key label follows the signature entries, by their number and name, whether they find anything or not.
  std::string many = "<?xml version=\"1.0\"?>\n<list>\n";
  for (int i = 1; i <= 120; ++i) {
    many += "<entry><name>Entry " + std::to_string(i) + "</name><REGKEY>HKEY_CURRENT_USER\\Software\\Gone" +
            std::to_string(i) + "</REGKEY></entry>\n";
  }
  data.Write(L"xdata.dat", test::PackedRuleList(many + "</list>"));
  ScanProgress entries;
  groups.clear();
  EXPECT_EQ(ScanSections({.selection = L".100.", .exclusions = {}, .dataDir = data.Path()}, {}, entries,
                         [&](Group group) { groups.push_back(std::move(group)); }),
            Status());
  EXPECT_TRUE(groups.empty());
  EXPECT_EQ(entries.key.Read().position, 84);
  EXPECT_EQ(entries.key.Read().status, L"Entry 101");

  // Without its signatures the section has looked at nothing, and says so rather than finding nothing.
  test::ScratchFolder empty;
  foundation::FileStatus unreadable;
  groups.clear();
  EXPECT_EQ(ScanSections(
                {.selection = L".100.", .exclusions = {}, .dataDir = empty.Path()}, {}, progress,
                [&](Group group) { groups.push_back(std::move(group)); }, &unreadable),
            Status());
  EXPECT_TRUE(groups.empty());
  EXPECT_FALSE(unreadable);
  EXPECT_TRUE(unreadable.File().ends_with(L"xdata.dat")) << unreadable.File();
}

TEST(CorvandSettings, ReadWithTheirDefaultsAndWrittenBackWhenTheWindowCloses) {
  StartUp();
  test::ScratchRegistry registry;
  {
    TfrmRegMain window;
    EXPECT_EQ(window.Settings().regBackupCount, 30);
    EXPECT_EQ(window.Settings().regBackupFolder, foundation::Globals().appDataDir + L"RivurivIrer\\Mendary\\Backups\\");
    EXPECT_TRUE(platform::KeyExists(HKEY_CURRENT_USER, kSettingsKey));
    window.Close();
    test::Pump();
  }
  auto key = platform::RegKey::Open(HKEY_CURRENT_USER, kSettingsKey, KEY_READ | KEY_WRITE);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ReadInt(L"regbackupcount"), 30u);
  EXPECT_EQ(key->ReadString(L"regbackupfolder"), DefaultBackupFolder());
  ASSERT_TRUE(key->WriteInt(L"regbackupcount", 12));
  ASSERT_TRUE(key->WriteString(L"regbackupfolder", L"D:\\Old Backups"));
  EXPECT_EQ(LoadSettings().regBackupCount, 12);
  EXPECT_EQ(LoadSettings().regBackupFolder, L"D:\\Old Backups\\");
  ASSERT_TRUE(key->WriteString(L"regbackupfolder", L""));
  EXPECT_EQ(LoadSettings().regBackupFolder, DefaultBackupFolder());
}

TEST(CorvandRepair, HistoryListsKeepTheirOrderOfUseAndComeBackWhole) {
  StartUp();
  test::ScratchRegistry registry;
  test::ScratchFolder folder;
  const std::wstring mru = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU\\txt";
  Seed(HKEY_CURRENT_USER, mru,
       {{L"a", L"C:\\a.txt"}, {L"b", L"C:\\gone.txt"}, {L"c", L"C:\\c.txt"}, {L"MRUList", L"cba"}});
  const formats::Strings before = Dump(HKEY_CURRENT_USER, mru);
  std::vector<Group> groups = {
      {.caption = L"MRU and History Lists",
       .image = kHistoryImage,
       .items = {{.issue = {.key = mru, .valueName = L"b", .kind = foundation::IssueKind::kValue}}}}};
  const engines::Catalogue catalogue(folder / L"Backups\\");
  ScanProgress progress;
  const RepairReport report = RepairGroups(groups, {.backup = true, .catalogue = catalogue}, {}, progress);
  EXPECT_EQ(report.repaired, 1u);
  EXPECT_EQ(platform::RegKey::Open(HKEY_CURRENT_USER, mru)->ReadString(L"MRUList"), L"ca");
  const auto entries = engines::EntriesOfType(catalogue, L"11001");
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_TRUE(engines::RestoreEntry(catalogue, entries->front()).Complete());
  EXPECT_EQ(Dump(HKEY_CURRENT_USER, mru), before);
  EXPECT_EQ(RebuiltMruList(L"dcba", {L"a", L"d", L"x"}), L"da");
}

TEST(CorvandRepair, StartMenuOrderTakesItsEmptiedParentsAndTheBackupHoldsThem) {
  test::ScratchRegistry registry;
  test::ScratchFolder folder;
  const std::wstring programs =
      L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\MenuOrder\\Start Menu2\\Programs";
  Seed(HKEY_CURRENT_USER, programs + L"\\Kept", {{L"Order", L"x"}});
  Seed(HKEY_CURRENT_USER, programs + L"\\Old Suite", {{L"Order", L"y"}});
  Seed(HKEY_CURRENT_USER, programs + L"\\Old Suite\\Tools", {{L"Order", L"z"}});
  const formats::Strings before = Dump(HKEY_CURRENT_USER, programs);
  std::vector<Group> groups = {
      {.caption = L"Start Menu",
       .image = kStartMenuImage,
       .items = {{.issue = {.key = programs + L"\\Old Suite\\Tools", .kind = foundation::IssueKind::kKey}}}}};
  const engines::Catalogue catalogue(folder / L"Backups\\");
  ScanProgress progress;
  EXPECT_EQ(RepairGroups(groups, {.backup = true, .catalogue = catalogue}, {}, progress).repaired, 1u);
  EXPECT_FALSE(platform::KeyExists(HKEY_CURRENT_USER, programs + L"\\Old Suite"));
  EXPECT_TRUE(platform::KeyExists(HKEY_CURRENT_USER, programs + L"\\Kept"));
  const auto entries = engines::EntriesOfType(catalogue, L"11001");
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_TRUE(engines::RestoreEntry(catalogue, entries->front()).Complete());
  EXPECT_EQ(Dump(HKEY_CURRENT_USER, programs), before);
}

TEST(CorvandRepair, FailuresStayListedAndNoBackupMeansNoChange) {
  test::ScratchRegistry registry;
  test::ScratchFolder folder;
  Seed(HKEY_CURRENT_USER, kSeeded, {{L"Editor", L"C:\\Gone Away\\editor.exe"}});
  const auto groups = [] {
    return std::vector<Group>{
        {.caption = L"Registry Integrity",
         .image = 0,
         .items = {
             {.issue = {.key = L"", .kind = foundation::IssueKind::kKey}},
             {.issue = {.key = std::wstring(kSeeded), .valueName = L"Editor", .kind = foundation::IssueKind::kValue}},
             {.issue = {.key = L"\\Software\\Left Alone", .kind = foundation::IssueKind::kKey}, .checked = false}}}};
  };
  Seed(HKEY_CURRENT_USER, L"\\Software\\Left Alone", {{L"x", L"y"}});
  ScanProgress progress;

  // A Backups folder that cannot be made: nothing changes and no entry is listed.
  folder.Write(L"Blocked", "a file where the folder should be");
  std::vector<Group> blocked = groups();
  const engines::Catalogue unusable(folder / L"Blocked\\");
  const RepairReport refused = RepairGroups(blocked, {.backup = true, .catalogue = unusable}, {}, progress);
  EXPECT_NE(refused.backup, Status());
  EXPECT_EQ(refused.repaired, 0u);
  EXPECT_TRUE(HasValue(HKEY_CURRENT_USER, kSeeded, L"Editor"));

  // An empty key path never takes the root, and a key that cannot be opened is no key gone: both stay listed as
  // failed; the rest is repaired.
  std::vector<Group> list = groups();
  Seed(HKEY_CURRENT_USER, L"\\Software\\Locked", {{L"x", L"y"}});
  ASSERT_TRUE(test::LockKey(HKEY_CURRENT_USER, L"\\Software\\Locked", true));
  list[0].items.push_back({.issue = {.key = L"\\Software\\Locked", .kind = foundation::IssueKind::kKey}});
  const engines::Catalogue catalogue(folder / L"Backups\\");
  const RepairReport report = RepairGroups(list, {.backup = false, .catalogue = catalogue}, {}, progress);
  EXPECT_EQ(report.repaired, 1u);
  ASSERT_EQ(report.failed.size(), 2u);
  EXPECT_EQ(report.failed[1].item, L"HKEY_CURRENT_USER\\Software\\Locked");
  ASSERT_TRUE(test::LockKey(HKEY_CURRENT_USER, L"\\Software\\Locked", false));
  EXPECT_TRUE(HasValue(HKEY_CURRENT_USER, L"\\Software\\Locked", L"x"));
  EXPECT_TRUE(platform::KeyExists(HKEY_CURRENT_USER, L"\\Software\\Left Alone"));
  EXPECT_FALSE(HasValue(HKEY_CURRENT_USER, kSeeded, L"Editor"));
  EXPECT_TRUE(engines::EntriesOfType(catalogue, L"11001")->empty());
  RemoveRepaired(list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].items.size(), 3u);
}

TEST(CorvandIgnoreList, ReEnablesASwitchedOffEntryInPlaceAndTheWindowStoresTicks) {
  StartUp();
  test::ScratchRegistry registry;
  formats::Strings list = {L"HKEY_CURRENT_USER\\A\\x", L";HKEY_CURRENT_USER\\B\\y"};
  AddIgnoreEntry(list, L"hkey_current_user\\b\\Y");
  AddIgnoreEntry(list, L"HKEY_CURRENT_USER\\C\\z");
  EXPECT_EQ(list,
            (formats::Strings{L"HKEY_CURRENT_USER\\A\\x", L"hkey_current_user\\b\\Y", L"HKEY_CURRENT_USER\\C\\z"}));
  EXPECT_EQ(ReportFileName(L"C:\\r.TXT"), L"C:\\r.TXT");
  EXPECT_EQ(ReportFileName(L"C:\\r.log"), L"C:\\r.log.txt");

  Tfrmignorereg window(nullptr, list);
  window.ShowModeless();
  test::Pump();
  test::Screenshot(window.Handle(), L"corvand_ignore_list");
  window.SetTicked(0, false);
  window.SelectRow(2);
  window.actremoveExecute();
  window.btnokClick();
  EXPECT_EQ(list, (formats::Strings{L";HKEY_CURRENT_USER\\A\\x", L"hkey_current_user\\b\\Y"}));
  const auto stored = platform::RegKey::Open(HKEY_CURRENT_USER, kIgnoreListKey);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->ValueNames().Or({}).size(), 2u);
  EXPECT_TRUE(stored->HasValue(L";HKEY_CURRENT_USER\\A\\x"));
}

}  // namespace
}  // namespace corvand
