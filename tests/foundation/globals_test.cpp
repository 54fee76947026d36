#include <shlobj.h>

#include <map>

#include "foundation/globals.h"
#include "foundation/language.h"
#include "foundation/texts.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "support/support.h"

namespace foundation {
namespace {

using formats::Strings;

TEST(Globals, NamesEveryWindowsVersion) {
  struct Case {
    std::optional<platform::WindowsVersion> version;
    std::wstring_view name;
  };
  const Case cases[] = {
      {platform::WindowsVersion{3, 51, 0, 2}, L"nt3.51"},
      {platform::WindowsVersion{4, 0, 0, 1}, L"95"},
      {platform::WindowsVersion{4, 0, 0, 2}, L"nt4.0"},
      {platform::WindowsVersion{4, 10, 0, 1}, L"98"},
      {platform::WindowsVersion{4, 90, 0, 1}, L"me"},
      {platform::WindowsVersion{5, 0, 0, 2}, L"2000"},
      {platform::WindowsVersion{5, 1, 0, 2}, L"xp"},
      {platform::WindowsVersion{5, 2, 0, 2}, L""},
      {platform::WindowsVersion{6, 1, 0, 2}, L"vista"},
      {platform::WindowsVersion{10, 0, 0, 2}, L"vista"},
      {std::nullopt, L""},
  };
  for (const Case& c : cases) EXPECT_EQ(OSNameOf(c.version), c.name) << (c.version ? c.version->major : 0);
}

FolderSources FromEnvironment(std::map<std::wstring, std::wstring> variables) {
  FolderSources sources;
  sources.environment = [variables](std::wstring_view name) -> std::optional<std::wstring> {
    const auto found = variables.find(std::wstring(name));
    return found == variables.end() ? std::nullopt : std::optional(found->second);
  };
  return sources;
}

TEST(Globals, Windows98FillsTheFoldersThatItDoesNotName) {
  // A drive that does not exist, so that the long form leaves the names as they are.
  GlobalVars vars;
  vars.osName = OSNameOf(platform::WindowsVersion{4, 10, 0, 1});
  ReadKnownFolders(vars,
                   FromEnvironment({{L"windir", L"Q:\\WINDOWS"}, {L"Path", L"Q:\\WINDOWS;;Q:\\WINDOWS\\COMMAND"}}));
  EXPECT_EQ(vars.windowsDir, L"Q:\\WINDOWS\\");
  EXPECT_EQ(vars.programFilesDir, L"Q:\\program files\\");
  EXPECT_EQ(vars.commonFilesDir, L"Q:\\program files\\Common Files\\");
  EXPECT_EQ(vars.allUsersDir, L"Q:\\WINDOWS\\All Users\\");
  EXPECT_EQ(vars.userProfileDir, L"Q:\\WINDOWS\\");
  EXPECT_EQ(vars.appDataDir, L"Q:\\WINDOWS\\Application Data\\");
  EXPECT_EQ(vars.startupDir, L"Q:\\WINDOWS\\Start Menu\\Programs\\Startup\\");
  EXPECT_EQ(vars.commonProgramsDir, L"Q:\\WINDOWS\\All Users\\Start Menu\\Programs\\");
  EXPECT_EQ(vars.tempDir, L"");
  EXPECT_EQ(vars.searchPaths, (Strings{L"Q:\\WINDOWS", L"Q:\\WINDOWS\\COMMAND", L"Q:\\WINDOWS\\",
                                       L"Q:\\program files\\Internet Explorer"}));
}

TEST(Globals, AFolderThatNobodyNamesStaysEmptyAndTheShellGoesFirst) {
  GlobalVars vars;
  vars.osName = L"xp";
  FolderSources sources = FromEnvironment({{L"USERPROFILE", L"Q:\\Profile"}, {L"TEMP", L""}});
  sources.shellFolder = [](int csidl) -> std::optional<std::wstring> {
    if (csidl == CSIDL_STARTUP) return L"Q:\\Shell\\Autostart";
    if (csidl == CSIDL_PROFILE) return L"Q:\\Shell profile";
    return std::nullopt;
  };
  sources.shellFoldersValue = [](HKEY root, std::wstring_view value) -> std::optional<std::wstring> {
    if (root == HKEY_CURRENT_USER && value != L"Start Menu") return L"Q:\\Registry\\" + std::wstring(value);
    return std::nullopt;
  };
  ReadKnownFolders(vars, sources);
  // Not "\": a cleaner would empty the root of the drive.
  for (const std::wstring* folder : {&vars.appDataDir, &vars.programFilesDir, &vars.windowsDir, &vars.tempDir,
                                     &vars.systemDir, &vars.allUsersDir, &vars.commonStartupDir}) {
    EXPECT_EQ(*folder, L"");
  }
  EXPECT_EQ(vars.userProfileDir, L"Q:\\Profile\\");
  EXPECT_EQ(vars.startupDir, L"Q:\\Shell\\Autostart\\");
  EXPECT_EQ(vars.programsDir, L"Q:\\Registry\\Programs\\");
  EXPECT_EQ(vars.startMenuDir, L"Q:\\Profile\\Start Menu\\");
  EXPECT_THAT(vars.searchPaths, testing::IsEmpty());
}

TEST(Globals, InitGlobalsTakesItsFoldersFromWindows) {
  test::ScratchRegistry registry;
  ASSERT_TRUE(InitGlobals());
  const GlobalVars& vars = Globals();
  for (const std::wstring* folder : {&vars.appDataDir, &vars.programFilesDir, &vars.commonFilesDir, &vars.windowsDir,
                                     &vars.tempDir, &vars.systemDir, &vars.allUsersDir, &vars.userProfileDir}) {
    EXPECT_TRUE(folder->size() > 3 && folder->ends_with(L'\\') && platform::FolderExists(*folder)) << *folder;
  }
  EXPECT_EQ(vars.startupDir, *platform::SpecialFolder(CSIDL_STARTUP) + L"\\");
  EXPECT_EQ(vars.commonProgramsDir, *platform::SpecialFolder(CSIDL_COMMON_PROGRAMS) + L"\\");
  // Not the profile's own "Recent", "NetHood" and "SendTo", which newer systems keep as links that refuse listing.
  for (const auto& [folder, csidl] :
       {std::pair{&vars.recentDir, CSIDL_RECENT}, std::pair{&vars.netHoodDir, CSIDL_NETHOOD},
        std::pair{&vars.sendToDir, CSIDL_SENDTO}, std::pair{&vars.cookiesDir, CSIDL_COOKIES},
        std::pair{&vars.historyDir, CSIDL_HISTORY}, std::pair{&vars.internetCacheDir, CSIDL_INTERNET_CACHE}}) {
    EXPECT_EQ(*folder, *platform::SpecialFolder(csidl) + L"\\");
  }
  EXPECT_EQ(vars.osName, L"vista");
  EXPECT_THAT(vars.fixedDrives, testing::HasSubstr(L";C:\\:"));
  EXPECT_THAT(vars.searchPaths, testing::Contains(vars.windowsDir));
  EXPECT_EQ(vars.backupsDir, vars.appDataDir + L"RivurivIrer\\Tolvane Utilities\\Backups\\");
  EXPECT_EQ(vars.languageFile, L"english.lng");
  EXPECT_EQ(Text(text::Warning), L"Warning");
}

TEST(Globals, PortableModeMovesTheDataAndTheLimitsAreSettledOnce) {
  test::ScratchRegistry registry;
  test::ScratchFolder scratch;
  scratch.Write(L"Suite\\bin\\settings.ini", "[Portable]\r\nType=1\r\n");
  GlobalVars vars;
  vars.appDataDir = L"C:\\AppData\\";
  InitDataPaths(vars, scratch / L"Suite\\bin\\");
  EXPECT_TRUE(vars.portableMode);
  EXPECT_EQ(vars.dataDir, scratch / L"Suite\\data\\common\\Administrator\\RivurivIrer\\");
  EXPECT_EQ(vars.backupsDir,
            scratch / L"Suite\\data\\common\\Administrator\\RivurivIrer\\Tolvane Utilities\\Backups\\");

  // An empty DataPath must not put the data at the root of the drive, and a relative one belongs to the program's
  // folder, whatever the current folder is.
  const struct {
    std::string dataPath;
    std::wstring root;
  } placed[] = {
      {"", scratch / L"Suite\\data\\common\\Administrator\\"},
      {"..\\Shared", scratch / L"Suite\\Shared\\"},
      {"C:\\Elsewhere", L"C:\\Elsewhere\\"},
  };
  for (const auto& c : placed) {
    scratch.Write(L"Suite\\bin\\settings.ini", "[Portable]\r\nType=1\r\nDataPath=" + c.dataPath + "\r\n");
    GlobalVars moved;
    InitDataPaths(moved, scratch / L"Suite\\bin\\");
    EXPECT_EQ(moved.backupsDir, c.root + L"RivurivIrer\\Tolvane Utilities\\Backups\\") << c.dataPath;
  }

  const std::wstring settings = std::wstring(kSettingsRoot) + L"\\Settings";
  auto key = platform::RegKey::Open(HKEY_CURRENT_USER, settings, KEY_ALL_ACCESS);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ReadInt(L"BackupsMax"), 60u);
  EXPECT_EQ(key->ReadInt(L"BackupsDelete"), 1u);
  // The user's choice stays; a value that cannot be read as a number gives the default, never 0.
  ASSERT_TRUE(key->WriteInt(L"BackupsDelete", 4));
  ASSERT_TRUE(key->WriteString(L"BackupsMax", L"many"));
  GlobalVars later;
  InitDataPaths(later, L"C:\\nowhere\\");
  EXPECT_FALSE(later.portableMode);
  EXPECT_EQ(later.dataDir, L"");
  EXPECT_EQ(later.backupsMax, 60);
  EXPECT_EQ(later.backupsDelete, 4);
}

TEST(Globals, ModulesTakeBackupsUnlessSwitchedOff) {
  test::ScratchRegistry registry;
  EXPECT_TRUE(IsModuleProtected(L"OneClick"));
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, std::wstring(kSettingsRoot) + L"\\Settings\\AvailableModules");
  ASSERT_TRUE(key);
  ASSERT_TRUE(key->WriteBool(L"OneClick", false));
  ASSERT_TRUE(key->WriteBool(L"Corvand", true));
  EXPECT_FALSE(IsModuleProtected(L"OneClick"));
  EXPECT_TRUE(IsModuleProtected(L"Corvand"));
  EXPECT_TRUE(IsModuleProtected(L"Scarrow"));
}

TEST(Globals, UnscramblesWhatTheInstallerScrambled) {
  const SpecialSettings special = ReadSpecialSettings(platform::ProgramFolder());
  EXPECT_EQ(special.company, L"RivurivIrer");
  EXPECT_EQ(special.appName, L"Tolvane-Utilities");
  EXPECT_NE(special.caption, L"Tolvane Utilities");
  EXPECT_EQ(UnscrambleText(special.caption), L"Tolvane Utilities");
  EXPECT_EQ(UnscrambleText(special.homeUrl + L"7"), L"https://www.tolvane.example/");
  EXPECT_EQ(UnscrambleText(L""), L"");
  EXPECT_EQ(UnscrambleText(L"zz"), std::nullopt);
  EXPECT_EQ(UnscrambleText(L"-1"), std::nullopt);
}

}  // namespace
}  // namespace foundation
