// The process-wide settings record: known folders, the Windows version, drives, data paths and the backup limits.
// InitGlobals fills it once, at the start of main and before any window exists; afterwards every thread reads it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "formats/strings.h"
#include "foundation/file_status.h"
#include "platform/system.h"

namespace foundation {

// Under HKEY_CURRENT_USER, also in portable mode.
inline constexpr std::wstring_view kSettingsRoot = L"\\Software\\RivurivIrer\\Tolvane Utilities";
inline constexpr int kDefaultBackupsMax = 60, kDefaultBackupsDelete = 1;

struct GlobalVars {
  // Known folders in long form with a trailing backslash; empty when Windows names none, never a lone "\".
  std::wstring appDataDir, programFilesDir, commonFilesDir, windowsDir, tempDir, systemDir, allUsersDir, userProfileDir;
  std::wstring startupDir, commonStartupDir, startMenuDir, commonStartMenuDir, programsDir, commonProgramsDir;
  // Recent Documents, Network Places and Send To, as the shell names them: on Vista and later the profile's own
  // "Recent", "NetHood" and "SendTo" are links that refuse to be listed.
  std::wstring recentDir, netHoodDir, sendToDir;
  // The browser's cookies, history and cache as the shell names them; empty where it names none.
  std::wstring cookiesDir, historyDir, internetCacheDir;
  bool portableMode = false;
  // Empty when there is no application-data folder to put them in.
  std::wstring dataDir, backupsDir;
  int backupsMax = kDefaultBackupsMax, backupsDelete = kDefaultBackupsDelete;
  std::wstring osName;
  int osMajor = 0;
  // ";C:\:" for each fixed drive, upper case.
  std::wstring fixedDrives;
  // Folders searched for a program named without one, in order.
  formats::Strings searchPaths;
  // Set by LoadLanguage: the chosen language file's name and the skin file's path.
  std::wstring languageFile, skinFile;
};

// Fills the record, then loads the language. A failure names the file that could not be read; main then calls
// ReportStartupFailure and ends.
FileStatus InitGlobals();
const GlobalVars& Globals();

// "vista" for Windows 6 and later, and so on; empty for versions that have no name here (5.2) or an unknown one.
std::wstring OSNameOf(const std::optional<platform::WindowsVersion>& version);

// Where the known folders come from. System() asks Windows; a test passes its own. A source that is not set, or
// answers nothing, names no folder.
struct FolderSources {
  std::function<std::optional<std::wstring>(std::wstring_view variable)> environment;
  std::function<std::optional<std::wstring>(int csidl)> shellFolder;
  // A value of the Explorer "Shell Folders" key under the root.
  std::function<std::optional<std::wstring>(HKEY root, std::wstring_view value)> shellFoldersValue;
  std::function<std::optional<std::wstring>()> systemFolder, tempFolder, allUsersFolder;
  static FolderSources System();
};
// Fills the folders of the record and its search paths; osName must be set, as old Windows has fewer folders.
void ReadKnownFolders(GlobalVars& vars, const FolderSources& sources);

// Chooses the data root (portable or the application-data folder) and settles the backup limits in the registry.
void InitDataPaths(GlobalVars& vars, std::wstring_view programFolder);
std::wstring GetPortableDataPath(std::wstring_view programFolder);

// Whether a module takes a backup before it changes anything; true unless the user switched it off.
bool IsModuleProtected(std::wstring_view moduleName);

// Switches 64-bit file-system redirection off (revert = false) or back on for the calling thread.
void SetWow64Redirection(bool revert);

// The "Special" section of "settings.ini" beside the programs. The scrambled ones stay as stored; UnscrambleText
// gives their text.
struct SpecialSettings {
  std::wstring caption, homeUrl, company, orderUrl, faqUrl, updateUrl, appName;
};
SpecialSettings ReadSpecialSettings(std::wstring_view programFolder);
const SpecialSettings& Special();
// Nothing when the text is not pairs of hex digits (a trailing odd digit is ignored).
std::optional<std::wstring> UnscrambleText(std::wstring_view text);

}  // namespace foundation

namespace foundation::detail {
// For the start-up code and LoadLanguage only.
GlobalVars& MutableGlobals();
}  // namespace foundation::detail
