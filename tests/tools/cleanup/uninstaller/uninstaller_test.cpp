// The uninstall manager: reading entries, running a real uninstaller and clearing what it left, the folders that
// are never taken, and the entry backups that the restore centre puts back.
#include <shlobj.h>

#include <cmath>

#include "components/registry_dump.h"
#include "dialogs/restore/restore_centre.h"
#include "engines/backup/restorer.h"
#include "foundation/deletion.h"
#include "foundation/file_status.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "support/support.h"
#include "ui/message_box.h"
#include "uninstaller/actions.h"
#include "uninstaller/entry_files.h"
#include "uninstaller/entry_windows.h"
#include "uninstaller/programs.h"
#include "uninstaller/remove_entry_dialog.h"
#include "uninstaller/texts.h"
#include "uninstaller/uninstaller_window.h"

namespace uninstaller {
namespace {

// As the program itself starts.
void StartUp() {
  static const bool started = foundation::StartProgram();
  ASSERT_TRUE(started);
}

const std::wstring kFixture = L"C:\\Tolvane\\fixtures\\uninstall_fixture.exe";

double DaysCreated(const std::wstring& folder) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  EXPECT_TRUE(::GetFileAttributesExW(folder.c_str(), GetFileExInfoStandard, &data));
  const uint64_t ticks = (uint64_t{data.ftCreationTime.dwHighDateTime} << 32) | data.ftCreationTime.dwLowDateTime;
  return std::floor(static_cast<double>(ticks) / 864e9 - 109205);
}

std::wstring EntryPath(std::wstring_view name) { return std::wstring(kUninstallKey) + L"\\" + std::wstring(name); }

void SeedEntry(std::wstring_view name, std::initializer_list<std::pair<std::wstring_view, std::wstring_view>> values) {
  auto key = platform::RegKey::Create(HKEY_LOCAL_MACHINE, EntryPath(name));
  ASSERT_TRUE(key);
  for (const auto& [value, data] : values) ASSERT_TRUE(key->WriteString(value, data));
}

formats::Strings Dump(std::wstring_view key) {
  components::TIORegistry exporter;
  exporter.ExportDestination = components::eiProperty;
  if (!exporter.ExportRegistry(L"HKEY_LOCAL_MACHINE", key)) return {L"(missing)"};
  return exporter.RegistryData;
}

// Answers a window of this thread as the user would: once a visible window of that caption shows the button, it is
// photographed (when named) and the button is clicked.
class Answer {
 public:
  Answer(std::wstring caption, std::wstring button, std::wstring screenshot = {})
      : caption_(std::move(caption)), button_(std::move(button)), screenshot_(std::move(screenshot)) {
    // The button, not a label of the same text.
    current_ = this;
    timer_ = ::SetTimer(nullptr, 0, 50, &Tick);
  }
  ~Answer() {
    ::KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  int answered = 0;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { ::EnumThreadWindows(::GetCurrentThreadId(), &Visit, 0); }
  static BOOL CALLBACK Visit(HWND window, LPARAM) {
    Answer* self = current_;
    if (!self || test::TextOf(window) != self->caption_ || !::IsWindowVisible(window)) return TRUE;
    if (HWND button = test::FindChild(window, self->button_, L"Button"); button && ::IsWindowEnabled(button)) {
      ++self->answered;
      // Taken once: the screenshot serves messages, and so this timer, meanwhile.
      self->caption_ += L"\x1";
      if (!self->screenshot_.empty()) test::Screenshot(window, self->screenshot_);
      ::PostMessageW(button, BM_CLICK, 0, 0);
    }
    return TRUE;
  }
  static inline Answer* current_ = nullptr;
  std::wstring caption_, button_, screenshot_;
  UINT_PTR timer_;
};

TEST(UninstallerList, ReadsFoldersDatesSizesAndLeavesOutUpdates) {
  EXPECT_EQ(ParseInstallDate(L"20070315"), 39156.0);
  EXPECT_FALSE(ParseInstallDate(L"20070231"));
  // Not eight digits: a short date in the user's order of day, month and year.
  using Order = platform::DateTimeOrder;
  struct Date {
    std::wstring_view text;
    Order::Order order;
    std::optional<double> days;
  } dates[] = {
      {L"3/15/2007", Order::kMonthDayYear, 39156.0},  {L"15.03.2007", Order::kDayMonthYear, 39156.0},
      {L"2007-3-15", Order::kYearMonthDay, 39156.0},  {L"15.03.07", Order::kDayMonthYear, 39156.0},
      {L"2007-3-15", Order::kMonthDayYear, {}},       {L"31/02/2007", Order::kDayMonthYear, {}},
      {L"3/15/2007 10:00", Order::kMonthDayYear, {}}, {L"March 15 2007", Order::kMonthDayYear, {}},
      {L"3//2007", Order::kMonthDayYear, {}},         {L"3/15/", Order::kMonthDayYear, {}},
  };
  for (const Date& d : dates) EXPECT_EQ(ParseInstallDate(d.text, d.order), d.days) << std::wstring(d.text);
  EXPECT_EQ(SizeText(2048, 0), L"2.0MB");
  EXPECT_EQ(SizeText(0, 3 * 1048576 / 2), L"1.5MB");
  EXPECT_EQ(SizeText(std::nullopt, 0), L"");
  struct Case {
    std::wstring_view location, inno, command, folder;
  } cases[] = {
      {L"D:\\Apps\\Writer", L"", L"", L"D:\\Apps\\Writer\\"},
      {L"", L"D:\\Inno App", L"", L"D:\\Inno App\\"},
      {L"", L"", L"\"D:\\Apps\\Viewer\\unins000.exe\" /silent", L"D:\\Apps\\Viewer\\"},
      {L"", L"", L"D:\\WINDOWS\\IsUninst.exe -fD:\\Apps\\Old Tool\\DeIsL1.isu", L"D:\\Apps\\Old Tool\\"},
      {L"", L"", L"C:\\windows\\system32\\unwise.exe D:\\x.log", L""},
      {L"", L"", L"MsiExec.exe /X{1234}", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InstallFolderOf(c.location, c.inno, c.command, L"C:\\windows\\"), c.folder) << std::wstring(c.command);
  }

  StartUp();
  SeedEntry(L"TolvaneListed", {{L"DisplayName", L"Listed Program"},
                               {L"UninstallString", L"C:\\x\\un.exe"},
                               {L"InstallDate", L"20070315"},
                               {L"Publisher", L"Someone"}});
  SeedEntry(L"TolvaneUpdate", {{L"DisplayName", L"An Update"},
                               {L"UninstallString", L"C:\\x\\un.exe"},
                               {L"Publisher", L"microsoft corporation"},
                               {L"ReleaseType", L"Security Update"}});
  SeedEntry(L"TolvaneNoCommand", {{L"DisplayName", L"No Command"}, {L"UninstallString", L"  "}});
  // A date written as the user writes dates; and one with none, whose folder is gone, dated by the folder that
  // InstallShield keeps its set-up program in.
  SYSTEMTIME march{};
  march.wYear = 2007;
  march.wMonth = 3;
  march.wDay = 15;
  wchar_t shortDate[80] = {};
  ASSERT_GT(::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &march, nullptr, shortDate, 80), 0);
  SeedEntry(L"TolvaneShortDate",
            {{L"DisplayName", L"Short Date"}, {L"UninstallString", L"C:\\x\\un.exe"}, {L"InstallDate", shortDate}});
  const std::wstring programs = foundation::Globals().programFilesDir;
  const std::wstring shield =
      programs + L"InstallShield Installation Information\\{AB12CD34-0000-1111-2222-333344445555}";
  ASSERT_TRUE(platform::CreateFolders(shield));
  SeedEntry(L"TolvaneShield", {{L"DisplayName", L"Shielded Program"},
                               {L"UninstallString", L"\"" + shield + L"\\setup.exe\" -runfromtemp -removeonly"},
                               {L"InstallLocation", programs + L"Shielded Gone"}});
  std::vector<Program> found;
  platform::Progress progress;
  ASSERT_TRUE(LoadPrograms({.hideUpdates = true,
                            .lastSeen = L"..TolvaneUpdate..",
                            .windowsDir = L"C:\\windows\\",
                            .programFilesDir = programs,
                            .dateOrder = platform::UserDateTimeOrder().order},
                           {}, progress, [&](Program program) { found.push_back(std::move(program)); }));
  const auto find = [&](std::wstring_view name) {
    return std::ranges::find_if(found, [&](const Program& program) { return program.keyName == name; });
  };
  ASSERT_NE(find(L"TolvaneListed"), found.end());
  EXPECT_EQ(find(L"TolvaneListed")->installDate, 39156.0);
  EXPECT_TRUE(find(L"TolvaneListed")->isNew);
  EXPECT_TRUE(find(L"TolvaneListed")->hasSupportInfo);
  EXPECT_EQ(find(L"TolvaneUpdate"), found.end());
  EXPECT_EQ(find(L"TolvaneNoCommand"), found.end());
  ASSERT_NE(find(L"TolvaneShortDate"), found.end());
  EXPECT_EQ(find(L"TolvaneShortDate")->installDate, 39156.0) << shortDate;
  ASSERT_NE(find(L"TolvaneShield"), found.end());
  EXPECT_EQ(find(L"TolvaneShield")->installDate, DaysCreated(shield));
  EXPECT_FALSE(find(L"TolvaneShield")->installDateText.empty());
  ASSERT_TRUE(platform::RemoveFolder(shield));
  for (std::wstring_view name :
       {L"TolvaneListed", L"TolvaneUpdate", L"TolvaneNoCommand", L"TolvaneShortDate", L"TolvaneShield"}) {
    ASSERT_TRUE(DeleteEntry(name));
  }
}

TEST(UninstallerLeftovers, NeverTakesRootsProfilesShellFoldersOrOtherProgramsFolders) {
  StartUp();
  const ProtectedFolders guard = ProtectedFolders::System();
  const foundation::GlobalVars& globals = foundation::Globals();
  const std::wstring programs = globals.programFilesDir;
  ASSERT_FALSE(programs.empty());
  const formats::Strings others = {programs + L"Suite\\Shared\\", programs, L"C:\\"};
  struct Case {
    std::wstring folder;
    bool safe;
  } cases[] = {
      {programs + L"Fixture Writer\\", true},
      {L"C:\\", false},
      {L"C:", false},
      {L"", false},
      {programs, false},
      {platform::ExcludeTrailingSlash(programs), false},
      {globals.windowsDir + L"Fixture\\", false},
      {globals.userProfileDir, false},
      {globals.appDataDir, false},
      {*platform::SpecialFolder(CSIDL_DESKTOPDIRECTORY) + L"\\", false},
      {*platform::SpecialFolder(CSIDL_PERSONAL), false},
      {programs + L"Suite\\", false},
      {programs + L"Suite\\Shared\\Part\\", false},
      {programs + L"..\\", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsLeftoverFolderSafe(c.folder, guard, others), c.safe) << c.folder;
  EXPECT_EQ(MsiRemoveCommand(L" msiexec.exe /I{AB-12} "), L"MSIexec.exe /x{AB-12} /qb");
  EXPECT_FALSE(MsiRemoveCommand(L"MsiExec.exe /X{AB-12}"));
  EXPECT_EQ(DeleteEntry(L""), error::InvalidName);
  EXPECT_EQ(DeleteEntry(L"..\\Run"), error::InvalidName);

  // A folder kept for the next start goes then; a protected one written there is never taken.
  const std::wstring pending = programs + L"Tolvane Pending";
  ASSERT_TRUE(platform::CreateFolders(pending));
  ASSERT_TRUE(platform::WriteWholeFile(pending + L"\\left.dat", formats::Bytes(10, 'l')));
  TfrmUninstaller window(false);
  for (const std::wstring& folder : {pending, platform::ExcludeTrailingSlash(programs)}) {
    ASSERT_TRUE(SetPendingFolder(folder));
    test::MessageBoxes boxes;
    window.RetryPendingFolder();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(PendingFolder(), L"");
  }
  EXPECT_FALSE(platform::FolderExists(pending));
  EXPECT_TRUE(platform::FolderExists(programs));
}

TEST(UninstallerWindow, RunsARealUninstallerAndClearsItsFolderAndShortcuts) {
  StartUp();
  const foundation::GlobalVars& globals = foundation::Globals();
  const std::wstring folder = globals.programFilesDir + L"Fixture Writer";
  ASSERT_TRUE(platform::CreateFolders(folder + L"\\Tools"));
  ASSERT_TRUE(platform::WriteWholeFile(folder + L"\\writer.exe", formats::Bytes(1500, 'w')));
  ASSERT_TRUE(platform::WriteWholeFile(folder + L"\\settings.ini", formats::Bytes(10, 's')));
  ASSERT_TRUE(platform::WriteWholeFile(folder + L"\\Tools\\tool.exe", formats::Bytes(10, 't')));
  const std::wstring desktop = *platform::SpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY);
  test::WriteShortcut(desktop + L"\\Fixture Writer.lnk", folder + L"\\writer.exe");
  test::WriteShortcut(desktop + L"\\Fixture Tool.lnk", folder + L"\\Tools\\tool.exe");
  const std::wstring& fixture = kFixture;
  ASSERT_TRUE(platform::FileExists(fixture));
  SeedEntry(L"TolvaneFixtureWriter",
            {{L"DisplayName", L"Fixture Writer 2.1"},
             {L"UninstallString", L"\"" + fixture + L"\" TolvaneFixtureWriter \"" + folder + L"\""},
             {L"InstallLocation", folder},
             {L"Publisher", L"Fixture Software"},
             {L"InstallDate", L"20240611"}});
  SeedEntry(L"TolvaneOrphan", {{L"DisplayName", L"Orphaned Viewer"},
                               {L"UninstallString", L"C:\\Gone Away\\unins000.exe"},
                               {L"Publisher", L"Gone Software"}});
  auto size = platform::RegKey::Open(HKEY_LOCAL_MACHINE, EntryPath(L"TolvaneOrphan"), KEY_READ | KEY_WRITE);
  ASSERT_TRUE(size && size->WriteInt(L"EstimatedSize", 2048));

  TfrmUninstaller window(false);
  window.ShowModeless();
  window.actRefreshExecute();
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Loading(); }));
  ASSERT_TRUE(window.SelectKey(L"TolvaneOrphan"));
  ASSERT_TRUE(test::PumpUntil(
      [&] { return std::ranges::any_of(window.Programs(), [](const Program& p) { return p.sizeText == L"2.0MB"; }); }));
  test::Screenshot(window.Handle(), L"uninstaller_main");

  ASSERT_TRUE(window.SelectKey(L"TolvaneFixtureWriter"));
  for (const Program& program : window.Programs()) {
    EXPECT_FALSE(program.keyName != L"TolvaneFixtureWriter" && program.installFolder.starts_with(folder))
        << program.keyName << L" " << program.installFolder;
  }
  {
    Answer answer(L"Remove Entry", L"Delete Folder", L"uninstaller_leftover");
    window.actUninstallExecute();
    EXPECT_EQ(answer.answered, 1);
  }
  EXPECT_FALSE(platform::KeyExists(HKEY_LOCAL_MACHINE, EntryPath(L"TolvaneFixtureWriter")));
  EXPECT_FALSE(platform::FolderExists(folder));
  EXPECT_FALSE(platform::FileExists(desktop + L"\\Fixture Writer.lnk"));
  // A shortcut into a sub-folder is not the removed program's own.
  EXPECT_TRUE(platform::FileExists(desktop + L"\\Fixture Tool.lnk"));
  EXPECT_EQ(window.LastShortcutsRemoved(), 1u);
  EXPECT_FALSE(window.SelectKey(L"TolvaneFixtureWriter"));

  // The orphan's uninstaller cannot start: its entry is backed up and removed, and the restore centre's restorer
  // puts it back exactly.
  const formats::Strings before = Dump(EntryPath(L"TolvaneOrphan"));
  ASSERT_TRUE(window.SelectKey(L"TolvaneOrphan"));
  {
    test::MessageBoxes boxes({IDOK});
    window.actRemoveentryExecute();
  }
  EXPECT_FALSE(platform::KeyExists(HKEY_LOCAL_MACHINE, EntryPath(L"TolvaneOrphan")));
  const engines::Catalogue catalogue(globals.backupsDir);
  const auto entries = engines::EntriesOfType(catalogue, L"12001");
  ASSERT_TRUE(entries && entries->size() == 1u);
  {
    dialogs::TfrmRestore centre(nullptr);
    centre.ShowModeless();
    bool selected = false;
    for (size_t i = 0; i < centre.Backups().ShownCount(); ++i) {
      const ui::RowId row = centre.Backups().ShownRow(i);
      if (centre.BackupRows().At(row).cells[dialogs::TfrmRestore::kSection] == entries->front()) {
        centre.Backups().Select(row);
        selected = true;
      }
    }
    ASSERT_TRUE(selected);
    test::MessageBoxes boxes({IDYES, IDOK});
    centre.btnRestoreClick();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  }
  EXPECT_EQ(Dump(EntryPath(L"TolvaneOrphan")), before);
  ASSERT_TRUE(DeleteEntry(L"TolvaneOrphan"));
  Ignore(platform::DeleteFileOrLink(desktop + L"\\Fixture Tool.lnk"));
}

TEST(UninstallerActions, SeeksShortcutsInTheFoldersThatTheShellNamesNotInTheProfilesLinks) {
  StartUp();
  const foundation::GlobalVars& globals = foundation::Globals();
  const formats::Strings folders = ShortcutFolders();
  const auto listed = [&](const std::wstring& folder) {
    return std::ranges::find(folders, platform::ExcludeTrailingSlash(folder)) != folders.end();
  };
  for (int csidl : {CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS}) {
    const auto named = platform::SpecialFolder(csidl);
    ASSERT_TRUE(named) << csidl;
    EXPECT_TRUE(listed(*named)) << formats::ToUtf8(*named);
  }
  ASSERT_FALSE(globals.recentDir.empty());
  EXPECT_TRUE(listed(globals.recentDir));
  // Where the shell names a menu elsewhere, the profile's folder of the old name is a link that refuses listing.
  for (const std::wstring& base : {globals.allUsersDir, globals.userProfileDir}) {
    EXPECT_FALSE(listed(base + L"Start Menu\\programs")) << formats::ToUtf8(base);
  }
}

TEST(UninstallerActions, AFailingRunIsNotMissingAndEditsKeepTheirTypes) {
  StartUp();
  const RunOutcome missing = RunAndWait(L"\"C:\\Gone Away\\unins000.exe\" /S");
  EXPECT_FALSE(missing.started);
  const RunOutcome failing = RunAndWait(L"\"C:\\Tolvane\\fixtures\\uninstall_fixture.exe\"");
  EXPECT_TRUE(failing.started);
  EXPECT_EQ(failing.exitCode, 2u);

  auto key = platform::RegKey::Create(HKEY_LOCAL_MACHINE, EntryPath(L"TolvaneEdited"));
  ASSERT_TRUE(key);
  ASSERT_TRUE(key->WriteString(L"DisplayName", L"Edited"));
  ASSERT_TRUE(key->WriteString(L"UninstallString", L"%ProgramFiles%\\Edited\\un.exe", REG_EXPAND_SZ));
  ASSERT_TRUE(WriteEntryValues(L"TolvaneEdited", L" Edited Again ", L"%ProgramFiles%\\Edited\\remove.exe"));
  EXPECT_EQ(key->Read(L"UninstallString")->type, static_cast<uint32_t>(REG_EXPAND_SZ));
  EXPECT_EQ(key->ReadString(L"DisplayName"), L"Edited Again");
  EXPECT_TRUE(IsStillRegistered(L"TolvaneEdited"));
  ASSERT_TRUE(DeleteEntry(L"TolvaneEdited"));
  EXPECT_FALSE(IsStillRegistered(L"TolvaneEdited"));
}

TEST(UninstallerFiles, SavesAndLoadsTheUninstallKeyAndSaysWhatFailed) {
  StartUp();
  test::ScratchFolder folder;
  struct Case {
    std::wstring_view name, extension, result;
  } names[] = {{L"all.REG", L".reg", L"all.REG"}, {L"all", L".reg", L"all.reg"}, {L"all.txt", L".reg", L"all.txt.reg"}};
  for (const Case& c : names) EXPECT_EQ(WithExtension(c.name, c.extension), c.result);

  SeedEntry(L"TolvaneSaved", {{L"DisplayName", L"Saved Program"}, {L"UninstallString", L"C:\\x\\un.exe"}});
  {
    auto key = platform::RegKey::Open(HKEY_LOCAL_MACHINE, EntryPath(L"TolvaneSaved"), KEY_READ | KEY_WRITE);
    ASSERT_TRUE(key && key->WriteString(L"DisplayIcon", L"%ProgramFiles%\\x.exe", REG_EXPAND_SZ));
    ASSERT_TRUE(key->WriteInt(L"NoModify", 1));
  }
  const formats::Strings before = Dump(EntryPath(L"TolvaneSaved"));
  TfrmUninstaller window(false);
  window.ShowModeless();
  {
    test::MessageBoxes boxes({IDOK});
    window.actbackallExecute(folder / L"whole");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, L"Uninstall information saved to: " + folder / L"whole.reg");
  }
  EXPECT_TRUE(platform::ReadTextFile(folder / L"whole.reg")->starts_with(L"REGEDIT4"));
  {
    // A folder that is not there: no file, and the user is told so.
    test::MessageBoxes boxes({IDOK});
    window.actbackallExecute(folder / L"missing\\whole.reg");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_FALSE(platform::FileExists(folder / L"missing\\whole.reg"));
  }
  ASSERT_TRUE(DeleteEntry(L"TolvaneSaved"));
  {
    test::MessageBoxes boxes({IDOK});
    window.actrestoreallExecute(folder / L"whole.reg");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  }
  EXPECT_EQ(Dump(EntryPath(L"TolvaneSaved")), before);
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Loading(); }));
  EXPECT_TRUE(window.SelectKey(L"TolvaneSaved"));

  // A value line before any key cannot be written: the rest is, and the user learns of the failure.
  folder.Write(L"part.reg",
               "REGEDIT4\r\n\r\n\"Lost\"=\"x\"\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\"
               "CurrentVersion\\Uninstall\\TolvanePart]\r\n\"DisplayName\"=\"Part\"\r\n");
  std::vector<components::RegLineFailure> failed;
  EXPECT_FALSE(LoadRegistryFile(folder / L"part.reg", failed));
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].line, 3u);
  EXPECT_EQ(LoadRegistryFile(folder / L"none.reg", failed), error::NotFound);
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Loading(); }));
  {
    test::MessageBoxes boxes({IDOK});
    window.actrestoreallExecute(folder / L"part.reg");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_NE(boxes.shown()[0].text.find(L"\"Lost\""), std::wstring::npos) << boxes.shown()[0].text;
  }
  EXPECT_TRUE(platform::KeyExists(HKEY_LOCAL_MACHINE, EntryPath(L"TolvanePart")));
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Loading(); }));

  // The exported list: title, count, the names between two rules, the count again.
  {
    test::MessageBoxes boxes({IDOK});
    window.actExportListExecute(folder / L"list");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  }
  const formats::Strings lines = formats::SplitLines(*platform::ReadTextFile(folder / L"list.txt"));
  const size_t count = window.Programs().size();
  ASSERT_EQ(lines.size(), count + 6);
  EXPECT_TRUE(lines[1].empty());
  EXPECT_EQ(lines[2], std::to_wstring(count) + L" programs");
  EXPECT_EQ(lines[3], std::wstring(70, L'-'));
  EXPECT_EQ(lines[4 + count], std::wstring(70, L'-'));
  EXPECT_EQ(lines[5 + count], lines[2]);
  EXPECT_NE(std::ranges::find(lines, L"Saved Program"), lines.end());
  for (std::wstring_view name : {L"TolvaneSaved", L"TolvanePart"}) ASSERT_TRUE(DeleteEntry(name));
}

TEST(UninstallerFiles, SupportInformationFindAndTheOlderBackups) {
  StartUp();
  struct Link {
    std::wstring_view text;
    bool link;
  } links[] = {{L" http://example.test/help", true}, {L"www.example.test", true}, {L"file://c:/x", true},
               {L"D:\\Apps\\readme.txt", true},      {L"Call us", false},         {L"example.test/www.", false}};
  for (const Link& l : links) EXPECT_EQ(IsLinkTarget(l.text), l.link) << std::wstring(l.text);

  SeedEntry(L"TolvaneSupport", {{L"DisplayName", L"Support Program"},
                                {L"UninstallString", L"C:\\x\\un.exe"},
                                {L"Publisher", L"Support Software"},
                                {L"URLInfoAbout", L"http://support.test/"},
                                {L"DisplayVersion", L"3.1"},
                                {L"Comments", L"Fine"},
                                {L"RegOwner", L"Someone"}});
  const std::vector<SupportRow> rows = SupportRows(L"TolvaneSupport", L"D:\\Apps\\Support\\");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].value, L"Support Software");
  EXPECT_EQ(rows[0].target, L"http://support.test/");
  EXPECT_EQ(rows[1].value, L"3.1");
  EXPECT_TRUE(rows[2].gapBefore && rows[3].gapBefore && !rows[4].gapBefore);
  EXPECT_EQ(rows[3].value, L"Someone");
  EXPECT_EQ(rows[4].value, L"D:\\Apps\\Support");
  {
    Program program;
    program.keyName = L"TolvaneSupport";
    program.displayName = L"Support Program";
    program.installFolder = L"D:\\Apps\\Support\\";
    Tfrmsupportinfo info(nullptr, program);
    info.ShowModeless();
    EXPECT_TRUE(test::ClippedTexts(info.Handle()).empty());
    test::Screenshot(info.Handle(), L"uninstaller_support");
  }
  ASSERT_TRUE(DeleteEntry(L"TolvaneSupport"));

  std::vector<Program> programs(3);
  programs[0].displayName = L"Alpha Writer";
  programs[1].displayName = L"Beta";
  programs[2].displayName = L"alphabet";
  EXPECT_EQ(FindProgram(programs, L"ALPHA", 0), 0u);
  EXPECT_EQ(FindProgram(programs, L"ALPHA", 1), 2u);
  EXPECT_FALSE(FindProgram(programs, L"ALPHA", 3));

  // The older catalogue: two entry backups, the newer listed first; one restored, the other deleted.
  test::ScratchFolder older;
  older.Write(L"index.ini", "[39156.5]\r\nDisplyName=Old Viewer\r\n[40000.25]\r\nDisplyName=Old Writer\r\n");
  older.Write(L"39156.5",
              "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\"
              "Uninstall\\TolvaneOldViewer]\r\n\"DisplayName\"=\"Old Viewer\"\r\n\"UninstallString\"="
              "\"C:\\Old\\un.exe\"\r\n");
  older.Write(L"40000.25", "REGEDIT4\r\n");
  EXPECT_EQ(DeleteOlderBackup(older.Path(), L"..\\index.ini"), error::InvalidName);
  TfrmRestore restore(nullptr, older.Path());
  restore.ShowModeless();
  test::Screenshot(restore.Handle(), L"uninstaller_older_restore");
  ASSERT_EQ(restore.Rows().size(), 2u);
  EXPECT_EQ(restore.Rows()[0].caption, L"Old Writer");
  EXPECT_FALSE(restore.Rows()[0].dateText.empty());
  restore.SelectRow(1);
  {
    test::MessageBoxes boxes({IDNO});
    restore.btnRestoreClick();
  }
  EXPECT_FALSE(platform::KeyExists(HKEY_LOCAL_MACHINE, EntryPath(L"TolvaneOldViewer")));
  {
    test::MessageBoxes boxes({IDYES});
    restore.btnRestoreClick();
    EXPECT_EQ(boxes.shown().size(), 1u);
  }
  EXPECT_EQ(platform::RegKey::Open(HKEY_LOCAL_MACHINE, EntryPath(L"TolvaneOldViewer"))->ReadString(L"UninstallString"),
            L"C:\\Old\\un.exe");
  restore.SelectRow(0);
  restore.btnDeleteClick();
  ASSERT_EQ(restore.Rows().size(), 1u);
  EXPECT_EQ(restore.Rows()[0].caption, L"Old Viewer");
  EXPECT_FALSE(platform::FileExists(older / L"40000.25"));
  EXPECT_EQ(platform::ReadTextFile(older / L"index.ini")->find(L"40000.25"), std::wstring::npos);
  ASSERT_TRUE(DeleteEntry(L"TolvaneOldViewer"));
}

TEST(UninstallerWindow, BatchSortFindUpdatesChangeAndInvalidEntries) {
  StartUp();
  const std::wstring& fixture = kFixture;
  const std::wstring programs = foundation::Globals().programFilesDir;
  const wchar_t* dates[] = {L"20240105", L"", L"20230720", L"20240301", L"20220101"};
  for (int i = 0; i < 5; ++i) {
    const std::wstring letter(1, static_cast<wchar_t>(L'A' + i));
    // Folders that are not there: nothing is left behind to ask about.
    const std::wstring folder = programs + L"Tolvane Batch Gone " + letter;
    SeedEntry(L"TolvaneBatch" + letter,
              {{L"DisplayName", L"Tolvane Batch " + letter},
               {L"UninstallString", L"\"" + fixture + L"\" TolvaneBatch" + letter + L" \"" + folder + L"\""},
               {L"InstallLocation", folder},
               {L"InstallDate", dates[i]}});
  }
  SeedEntry(L"TolvaneChange", {{L"DisplayName", L"Tolvane Change"},
                               {L"UninstallString", L"\"" + fixture + L"\""},
                               {L"ModifyPath", L"\"C:\\Gone Away\\setup.exe\" /modify"}});
  SeedEntry(L"TolvaneBroken1", {{L"DisplayName", L"Tolvane Broken 1"}, {L"UninstallString", L"C:\\Gone\\un1.exe"}});
  SeedEntry(L"TolvaneBroken2", {{L"DisplayName", L"Tolvane Broken 2"}, {L"UninstallString", L"C:\\Gone\\un2.exe"}});
  SeedEntry(L"TolvaneWinUpdate", {{L"DisplayName", L"Tolvane Update"},
                                  {L"UninstallString", L"\"" + fixture + L"\""},
                                  {L"Publisher", L"Microsoft Corporation"},
                                  {L"ReleaseType", L"Update"}});
  TfrmUninstaller window(false);
  window.ShowModeless();
  window.actRefreshExecute();
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Loading(); }));
  const auto rowOf = [&](std::wstring_view key) -> size_t {
    const auto found = std::ranges::find_if(window.Programs(), [&](const Program& p) { return p.keyName == key; });
    return found == window.Programs().end() ? SIZE_MAX : static_cast<size_t>(found - window.Programs().begin());
  };

  // Updates show only when asked for, and the choice is kept.
  EXPECT_FALSE(window.ShowingUpdates());
  EXPECT_EQ(rowOf(L"TolvaneWinUpdate"), SIZE_MAX);
  window.actshowupdatesExecute();
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Loading(); }));
  EXPECT_NE(rowOf(L"TolvaneWinUpdate"), SIZE_MAX);
  EXPECT_EQ(platform::RegKey::Open(HKEY_CURRENT_USER, kSettingsKey)->ReadBool(L"ShowUpdates"), true);
  window.actshowupdatesExecute();
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Loading(); }));
  EXPECT_EQ(rowOf(L"TolvaneWinUpdate"), SIZE_MAX);

  // Sorting by install date puts unknown dates first, then the older.
  window.cboSortClick(1);
  for (size_t i = 1; i < window.Programs().size(); ++i) {
    EXPECT_LE(window.Programs()[i - 1].installDate, window.Programs()[i].installDate);
  }
  EXPECT_LT(rowOf(L"TolvaneBatchB"), rowOf(L"TolvaneBatchE"));
  EXPECT_LT(rowOf(L"TolvaneBatchE"), rowOf(L"TolvaneBatchC"));
  window.cboSortClick(0);
  EXPECT_LT(rowOf(L"TolvaneBatchA"), rowOf(L"TolvaneBatchB"));

  // Find goes on after each hit, says so at the end and starts again.
  window.actSearchExecute(L"t");
  ASSERT_NE(window.FindWindow(), nullptr);
  window.FindWindow()->SetSearchText(L"tolvane batch c");
  test::Screenshot(window.FindWindow()->Handle(), L"uninstaller_find");
  window.FindWindow()->btnFindNextClick();
  EXPECT_EQ(window.SelectedRow(), rowOf(L"TolvaneBatchC"));
  {
    test::MessageBoxes boxes({IDOK});
    window.FindWindow()->btnFindNextClick();
    EXPECT_EQ(boxes.shown().size(), 1u);
  }
  window.FindWindow()->btnFindNextClick();
  EXPECT_EQ(window.SelectedRow(), rowOf(L"TolvaneBatchC"));
  // A letter typed in the list goes to the search; a blank does not.
  ::SendMessageW(window.ListHandle(), WM_CHAR, L' ', 0);
  EXPECT_EQ(window.FindWindow()->SearchText(), L"tolvane batch c");
  ::SendMessageW(window.ListHandle(), WM_CHAR, L'q', 0);
  EXPECT_EQ(window.FindWindow()->SearchText(), L"q");

  // The selected row offers what its entry allows; a change program that cannot start lets the user find one.
  ASSERT_TRUE(window.SelectKey(L"TolvaneChange"));
  test::Screenshot(window.Handle(), L"uninstaller_change_row");
  {
    Answer answer(L"Find the Program", L"Cancel", L"uninstaller_findprogram");
    window.btnChangeClick();
    EXPECT_EQ(answer.answered, 1);
  }

  // Editing an entry: a command that names nothing is written only when the user says so.
  ASSERT_TRUE(window.SelectKey(L"TolvaneBatchA"));
  {
    TfrmModify modify(&window, window.Programs()[*window.SelectedRow()]);
    modify.ShowModeless();
    test::Screenshot(modify.Handle(), L"uninstaller_modify");
    modify.SetValues(L" Tolvane Batch A2 ", L"C:\\Gone\\nothing.exe");
    {
      test::MessageBoxes boxes({IDCANCEL});
      modify.btnOkClick();
    }
    EXPECT_TRUE(::IsWindowVisible(modify.Handle()));
    EXPECT_EQ(platform::RegKey::Open(HKEY_LOCAL_MACHINE, EntryPath(L"TolvaneBatchA"))->ReadString(L"DisplayName"),
              L"Tolvane Batch A");
    modify.SetValues(L" Tolvane Batch A2 ", L"\"" + fixture + L"\" TolvaneBatchA");
    modify.btnOkClick();
    EXPECT_EQ(platform::RegKey::Open(HKEY_LOCAL_MACHINE, EntryPath(L"TolvaneBatchA"))->ReadString(L"DisplayName"),
              L"Tolvane Batch A2");
  }

  // Batch mode: rows 2 and 5 of the ticked ones are handled from the last up.
  window.actBatchExecute();
  EXPECT_EQ(window.UninstallCaption(), L"Uninstall Checked");
  window.UpdateActions();
  EXPECT_FALSE(window.UninstallEnabled());
  window.SetTicked(rowOf(L"TolvaneBatchB"), true);
  window.SetTicked(rowOf(L"TolvaneBatchE"), true);
  window.UpdateActions();
  EXPECT_TRUE(window.UninstallEnabled());
  test::Screenshot(window.Handle(), L"uninstaller_batch");
  window.actUninstallExecute();
  EXPECT_EQ(window.LastHandled(), (formats::Strings{L"TolvaneBatchE", L"TolvaneBatchB"}));
  for (std::wstring_view key : {L"TolvaneBatchB", L"TolvaneBatchE"}) {
    EXPECT_FALSE(platform::KeyExists(HKEY_LOCAL_MACHINE, EntryPath(key))) << std::wstring(key);
    EXPECT_EQ(rowOf(key), SIZE_MAX) << std::wstring(key);
  }
  EXPECT_NE(rowOf(L"TolvaneBatchC"), SIZE_MAX);
  window.actBatchExecute();
  EXPECT_EQ(window.UninstallCaption(), L"Uninstall");

  // Invalid entries go together, each backed up on its own first.
  const engines::Catalogue catalogue(foundation::Globals().backupsDir);
  const size_t backupsBefore = engines::EntriesOfType(catalogue, L"12001")->size();
  {
    Answer answer(L"Invalid Entries", L"Delete", L"uninstaller_autofix");
    window.actAutofixExecute();
    EXPECT_EQ(answer.answered, 1);
  }
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Loading(); }));
  for (std::wstring_view key : {L"TolvaneBroken1", L"TolvaneBroken2"}) {
    EXPECT_FALSE(platform::KeyExists(HKEY_LOCAL_MACHINE, EntryPath(key))) << std::wstring(key);
  }
  if (foundation::IsModuleProtected(L"UninstallManager")) {
    EXPECT_GE(engines::EntriesOfType(catalogue, L"12001")->size(), backupsBefore + 2);
  }
  EXPECT_NE(rowOf(L"TolvaneBatchC"), SIZE_MAX);
  {
    test::MessageBoxes boxes({IDOK});
    window.actAutofixExecute();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  }
  for (std::wstring_view key :
       {L"TolvaneBatchA", L"TolvaneBatchC", L"TolvaneBatchD", L"TolvaneChange", L"TolvaneWinUpdate"}) {
    ASSERT_TRUE(DeleteEntry(key));
  }
}

TEST(UninstallerWindow, APendingFolderGoesAtStartOnlyWhenNoListedProgramUsesItAgain) {
  StartUp();
  const std::wstring programs = foundation::Globals().programFilesDir;
  const std::wstring reused = programs + L"Tolvane Reinstalled", unused = programs + L"Tolvane Left Over";
  for (const std::wstring& folder : {reused, unused}) {
    ASSERT_TRUE(platform::CreateFolders(folder + L"\\data"));
    ASSERT_TRUE(platform::WriteWholeFile(folder + L"\\data\\kept.dat", formats::Bytes(100, 'k')));
  }
  // The program was installed again where its old folder could not be removed.
  SeedEntry(L"TolvaneReinstalled", {{L"DisplayName", L"Reinstalled Program"},
                                    {L"UninstallString", L"\"" + reused + L"\\unins000.exe\""},
                                    {L"InstallLocation", reused}});
  // Closed while its list still loads: a list never read whole decides nothing, and the folder waits.
  ASSERT_TRUE(SetPendingFolder(reused));
  {
    test::MessageBoxes boxes;
    TfrmUninstaller window(false);
    window.ShowModeless();
    window.actRefreshExecute();
    window.RetryPendingFolder();
    ASSERT_TRUE(window.Loading());
    window.Close();
    test::Pump(std::chrono::milliseconds(300));
    EXPECT_TRUE(boxes.shown().empty());
  }
  EXPECT_EQ(PendingFolder(), reused);
  EXPECT_TRUE(platform::FileExists(reused + L"\\data\\kept.dat"));
  // An entry that cannot be read may be the program that uses the folder now: the folder waits as well.
  SeedEntry(L"TolvaneLocked", {{L"DisplayName", L"Locked Program"}, {L"UninstallString", L"C:\\x\\un.exe"}});
  ASSERT_TRUE(test::LockKey(HKEY_LOCAL_MACHINE, EntryPath(L"TolvaneLocked"), true));
  ASSERT_FALSE(platform::RegKey::Open(HKEY_LOCAL_MACHINE, EntryPath(L"TolvaneLocked")));
  ASSERT_TRUE(SetPendingFolder(unused));
  {
    test::MessageBoxes boxes;
    TfrmUninstaller window;
    window.ShowModeless();
    ASSERT_TRUE(test::PumpUntil([&] { return window.SelectKey(L"TolvaneReinstalled") && !window.Loading(); }));
    test::Pump(std::chrono::milliseconds(200));
    EXPECT_TRUE(boxes.shown().empty());
  }
  EXPECT_EQ(PendingFolder(), unused);
  EXPECT_TRUE(platform::FileExists(unused + L"\\data\\kept.dat"));
  ASSERT_TRUE(test::LockKey(HKEY_LOCAL_MACHINE, EntryPath(L"TolvaneLocked"), false));
  ASSERT_TRUE(DeleteEntry(L"TolvaneLocked"));
  for (const std::wstring& folder : {reused, unused}) {
    ASSERT_TRUE(SetPendingFolder(folder));
    test::MessageBoxes boxes;
    TfrmUninstaller window;
    window.ShowModeless();
    ASSERT_TRUE(test::PumpUntil([&] { return !window.Loading() && PendingFolder().empty(); })) << folder;
    EXPECT_TRUE(window.SelectKey(L"TolvaneReinstalled"));
    EXPECT_TRUE(boxes.shown().empty());
  }
  EXPECT_TRUE(platform::FileExists(reused + L"\\data\\kept.dat"));
  EXPECT_FALSE(platform::FolderExists(unused));
  ASSERT_TRUE(DeleteEntry(L"TolvaneReinstalled"));
  ASSERT_TRUE(foundation::DeleteFolderTree(reused));
}

TEST(UninstallerWindow, AFolderBeingSizedHoldsUpNeitherARowChangeNorClosing) {
  StartUp();
  test::ScratchFolder folders;
  folders.Write(L"Writer\\writer.exe", std::string(3 * 1048576 / 2, 'w'));
  folders.Write(L"Huge\\huge.dat", "h");
  SeedEntry(L"TolvaneSizedWriter", {{L"DisplayName", L"Sized Writer"},
                                    {L"UninstallString", L"C:\\x\\un.exe"},
                                    {L"InstallLocation", folders / L"Writer"}});
  SeedEntry(L"TolvaneSizedHuge", {{L"DisplayName", L"Huge Program"},
                                  {L"UninstallString", L"C:\\x\\un.exe"},
                                  {L"InstallLocation", folders / L"Huge"}});
  auto window = std::make_unique<TfrmUninstaller>();
  window->ShowModeless();
  ASSERT_TRUE(test::PumpUntil([&] { return window->SelectKey(L"TolvaneSizedWriter") && !window->Loading(); }));
  const auto program = [&](std::wstring_view key) -> const Program& {
    return *std::ranges::find_if(window->Programs(), [&](const Program& p) { return p.keyName == key; });
  };
  ASSERT_TRUE(window->SelectKey(L"TolvaneSizedWriter"));
  ASSERT_TRUE(test::PumpUntil([&] { return !program(L"TolvaneSizedWriter").sizeText.empty(); }));
  EXPECT_EQ(program(L"TolvaneSizedWriter").sizeText, L"1.5MB");
  test::Screenshot(window->Handle(), L"uninstaller_sized");

  // A folder as slow to walk as a large one on a slow drive: the walk ends only when it is asked to.
  window->SizeFoldersWith([](std::wstring_view, std::stop_token stop) -> uint64_t {
    for (int i = 0; i < 3000 && !stop.stop_requested(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 1048576;
  });
  const auto timed = [](const std::function<void()>& act) {
    const auto start = std::chrono::steady_clock::now();
    act();
    return std::chrono::steady_clock::now() - start;
  };
  // The list tells of a new selection by a message of its own: the change is handled once that has been served.
  const auto select = [&](std::wstring_view key) {
    ASSERT_TRUE(window->SelectKey(key));
    test::Pump();
  };
  select(L"TolvaneSizedHuge");
  EXPECT_TRUE(window->Sizing());
  EXPECT_LT(timed([&] { select(L"TolvaneSizedWriter"); }), std::chrono::milliseconds(500));
  ASSERT_TRUE(test::PumpUntil([&] { return !window->Sizing(); }, std::chrono::seconds(2)));
  // What the stopped walk counted is no size of anything.
  EXPECT_EQ(program(L"TolvaneSizedHuge").sizeText, L"");
  select(L"TolvaneSizedHuge");
  EXPECT_TRUE(window->Sizing());
  EXPECT_LT(timed([&] { window.reset(); }), std::chrono::milliseconds(1000));
  for (std::wstring_view key : {L"TolvaneSizedWriter", L"TolvaneSizedHuge"}) ASSERT_TRUE(DeleteEntry(key));
}

TEST(UninstallerWindow, AnOrphanEntryGoesAfterItsBackupAndALinkedFolderGoesAsALink) {
  StartUp();
  SeedEntry(L"TolvaneOrphanRun", {{L"DisplayName", L"Orphaned Editor 3.0"},
                                  {L"UninstallString", L"\"C:\\Gone Away\\Editor\\uninstall.exe\" /S"},
                                  {L"Publisher", L"Gone Software"}});
  SeedEntry(L"TolvaneOrphanRun\\Extras", {{L"Channel", L"stable"}});
  SeedEntry(L"TolvaneNeighbour", {{L"DisplayName", L"Neighbour"}, {L"UninstallString", L"C:\\x\\un.exe"}});
  const formats::Strings neighbour = Dump(EntryPath(L"TolvaneNeighbour"));
  const engines::Catalogue catalogue(foundation::Globals().backupsDir);
  const formats::Strings sectionsBefore = *engines::EntriesOfType(catalogue, L"12001");

  TfrmUninstaller window;
  window.ShowModeless();
  ASSERT_TRUE(test::PumpUntil([&] { return window.SelectKey(L"TolvaneOrphanRun") && !window.Loading(); }));
  // Cancel keeps the entry, and makes no backup.
  ASSERT_TRUE(window.SelectKey(L"TolvaneOrphanRun"));
  {
    Answer answer(L"Remove Entry", L"Cancel");
    window.actUninstallExecute();
    EXPECT_EQ(answer.answered, 1);
  }
  EXPECT_TRUE(platform::KeyExists(HKEY_LOCAL_MACHINE, EntryPath(L"TolvaneOrphanRun")));
  EXPECT_EQ(*engines::EntriesOfType(catalogue, L"12001"), sectionsBefore);
  ASSERT_TRUE(window.SelectKey(L"TolvaneOrphanRun"));
  {
    Answer answer(L"Remove Entry", L"Remove Entry", L"uninstaller_orphan_run");
    window.actUninstallExecute();
    EXPECT_EQ(answer.answered, 1);
  }
  EXPECT_FALSE(platform::KeyExists(HKEY_LOCAL_MACHINE, EntryPath(L"TolvaneOrphanRun")));
  EXPECT_FALSE(window.SelectKey(L"TolvaneOrphanRun"));
  EXPECT_EQ(Dump(EntryPath(L"TolvaneNeighbour")), neighbour);
  if (foundation::IsModuleProtected(L"UninstallManager")) {
    formats::Strings added = *engines::EntriesOfType(catalogue, L"12001");
    std::erase_if(added, [&](const std::wstring& section) { return std::ranges::count(sectionsBefore, section) != 0; });
    ASSERT_EQ(added.size(), 1u);
    const std::wstring backup = platform::ReadTextFile(foundation::Globals().backupsDir + added[0]).Or(L"");
    EXPECT_NE(backup.find(L"TolvaneOrphanRun\\Extras]"), std::wstring::npos) << backup;
    EXPECT_NE(backup.find(L"\"Channel\"=\"stable\""), std::wstring::npos) << backup;
  }

  // A program moved to another drive and linked back: the link goes, or stays when it cannot be removed, and what
  // it leads to is never touched.
  SeedEntry(L"TolvaneLinked", {{L"DisplayName", L"Linked Program"},
                               {L"UninstallString", L"\"" + kFixture + L"\" TolvaneLinked \"C:\\links\\outside\""},
                               {L"InstallLocation", L"C:\\links\\outside"}});
  window.actRefreshExecute();
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Loading(); }));
  ASSERT_TRUE(window.SelectKey(L"TolvaneLinked"));
  {
    Answer answer(L"Remove Entry", L"Delete Folder");
    test::MessageBoxes boxes({IDNO});
    window.actUninstallExecute();
    EXPECT_EQ(answer.answered, 1);
    // Asked to try again only when the link is still there.
    EXPECT_EQ(boxes.shown().size(), platform::Attributes(L"C:\\links\\outside") ? 1u : 0u);
  }
  EXPECT_FALSE(platform::KeyExists(HKEY_LOCAL_MACHINE, EntryPath(L"TolvaneLinked")));
  EXPECT_EQ(platform::ReadTextFile(L"C:\\linked\\target.txt").Or(L""), L"keep\n");
  EXPECT_EQ(PendingFolder(), L"");
  ASSERT_TRUE(DeleteEntry(L"TolvaneNeighbour"));
}

TEST(UninstallerActions, TheUninstallersWindowIsBroughtToTheFront) {
  StartUp();
  TfrmUninstaller window(false);
  window.ShowModeless();
  ::SetForegroundWindow(window.Handle());
  test::Pump();
  const RunOutcome run = RunAndWait(L"\"" + kFixture + L"\" /front");
  EXPECT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0u);
}

TEST(UninstallerWindow, TheRemoveEntryQuestionsFit) {
  StartUp();
  TfrmRemoveEntry orphan(nullptr, TfrmRemoveEntry::Mode::kOrphan, L"Orphaned Viewer 4.2", {}, true);
  orphan.ShowModeless();
  EXPECT_TRUE(test::ClippedTexts(orphan.Handle()).empty());
  test::Screenshot(orphan.Handle(), L"uninstaller_orphan");
}

TEST(UninstallerWindow, EnterRemovesAnOrphanedEntryButKeepsALeftoverFolder) {
  StartUp();
  const std::pair<TfrmRemoveEntry::Mode, int> cases[] = {{TfrmRemoveEntry::Mode::kOrphan, IDOK},
                                                         {TfrmRemoveEntry::Mode::kLeftover, IDCANCEL}};
  for (const auto& [mode, result] : cases) {
    TfrmRemoveEntry ask(nullptr, mode, L"Orphaned Viewer 4.2", L"C:\\Program Files\\Orphaned Viewer", true);
    // Enter in the question itself, away from any button that would take it for its own.
    test::WhenShown(ui::PlainText(foundation::Text(text::RemoveEntryAction)),
                    [](HWND dialog) { ::PostMessageW(dialog, WM_KEYDOWN, VK_RETURN, 1); });
    EXPECT_EQ(ask.ShowModal(), result);
  }
}

}  // namespace
}  // namespace uninstaller
