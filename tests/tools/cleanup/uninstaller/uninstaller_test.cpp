// The uninstall manager: reading entries, running a real uninstaller and clearing what it left, the folders that
// are never taken, and the entry backups that the restore centre puts back.
#include <shlobj.h>

#include "components/registry_dump.h"
#include "engines/backup/restorer.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "support/support.h"
#include "uninstaller/actions.h"
#include "uninstaller/programs.h"
#include "uninstaller/uninstaller_window.h"

namespace uninstaller {
namespace {

void StartUp() {
  static const bool started = static_cast<bool>(foundation::InitGlobals());
  ASSERT_TRUE(started);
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

void WriteShortcut(const std::wstring& file, const std::wstring& target) {
  platform::ComPtr<IShellLinkW> link;
  ASSERT_TRUE(
      SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid())));
  link->SetPath(target.c_str());
  platform::ComPtr<IPersistFile> persist;
  ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, persist.PutVoid())));
  ASSERT_TRUE(platform::CreateFolders(platform::ParentFolder(file)));
  ASSERT_TRUE(SUCCEEDED(persist->Save(file.c_str(), TRUE)));
}

// Answers the leftover question of the uninstall as the user would: "Delete Folder".
class AnswerLeftover {
 public:
  AnswerLeftover() { timer_ = ::SetTimer(nullptr, 0, 50, &Tick); }
  ~AnswerLeftover() { ::KillTimer(nullptr, timer_); }
  static inline int answered = 0;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
          if (test::TextOf(window) != L"Remove Entry" || !::IsWindowVisible(window)) return TRUE;
          if (HWND button = test::FindChild(window, L"Delete Folder")) {
            ::PostMessageW(button, BM_CLICK, 0, 0);
            ++answered;
          }
          return TRUE;
        },
        0);
  }
  UINT_PTR timer_;
};

TEST(UninstallerList, ReadsFoldersDatesSizesAndLeavesOutUpdates) {
  EXPECT_EQ(ParseInstallDate(L"20070315"), 39156.0);
  EXPECT_FALSE(ParseInstallDate(L"20070231"));
  EXPECT_FALSE(ParseInstallDate(L"2007-3-15"));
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
  std::vector<Program> found;
  platform::Progress progress;
  ASSERT_TRUE(LoadPrograms({.hideUpdates = true, .lastSeen = L"..TolvaneUpdate..", .windowsDir = L"C:\\windows\\"}, {},
                           progress, [&](Program program) { found.push_back(std::move(program)); }));
  const auto find = [&](std::wstring_view name) {
    return std::ranges::find_if(found, [&](const Program& program) { return program.keyName == name; });
  };
  ASSERT_NE(find(L"TolvaneListed"), found.end());
  EXPECT_EQ(find(L"TolvaneListed")->installDate, 39156.0);
  EXPECT_TRUE(find(L"TolvaneListed")->isNew);
  EXPECT_TRUE(find(L"TolvaneListed")->hasSupportInfo);
  EXPECT_EQ(find(L"TolvaneUpdate"), found.end());
  EXPECT_EQ(find(L"TolvaneNoCommand"), found.end());
  for (std::wstring_view name : {L"TolvaneListed", L"TolvaneUpdate", L"TolvaneNoCommand"}) {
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
  WriteShortcut(desktop + L"\\Fixture Writer.lnk", folder + L"\\writer.exe");
  WriteShortcut(desktop + L"\\Fixture Tool.lnk", folder + L"\\Tools\\tool.exe");
  const std::wstring fixture = L"C:\\Tolvane\\fixtures\\uninstall_fixture.exe";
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
    AnswerLeftover answer;
    window.actUninstallExecute();
  }
  EXPECT_EQ(AnswerLeftover::answered, 1);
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
  EXPECT_TRUE(engines::RestoreEntry(catalogue, entries->front()).Complete());
  EXPECT_EQ(Dump(EntryPath(L"TolvaneOrphan")), before);
  ASSERT_TRUE(DeleteEntry(L"TolvaneOrphan"));
  Ignore(platform::DeleteFileOrLink(desktop + L"\\Fixture Tool.lnk"));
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

}  // namespace
}  // namespace uninstaller
