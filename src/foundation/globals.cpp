#include "foundation/globals.h"

#include <shlobj.h>

#include "formats/ini.h"
#include "foundation/language.h"
#include "foundation/paths.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "platform/shell.h"

namespace foundation {
namespace detail {
GlobalVars& MutableGlobals() {
  static GlobalVars vars;
  return vars;
}
}  // namespace detail

namespace {

using formats::Strings;

// The same table as the installer's packer.
constexpr uint8_t kScrambleKey[8] = {0x54, 0x9C, 0x2E, 0x71, 0xB8, 0x05, 0xD3, 0x6A};
constexpr std::wstring_view kShellFoldersKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

SpecialSettings& SpecialStore() {
  static SpecialSettings special;
  return special;
}

std::optional<std::wstring> NonEmpty(std::optional<std::wstring> text) {
  if (text && text->empty()) return std::nullopt;
  return text;
}

std::optional<std::wstring> Ask(const std::function<std::optional<std::wstring>()>& source) {
  return source ? NonEmpty(source()) : std::nullopt;
}

// With one trailing backslash, or empty: an unknown folder must never turn into "\", the root of the drive.
std::wstring AsFolder(std::wstring_view folder) {
  return folder.empty() ? std::wstring() : platform::IncludeTrailingSlash(folder);
}

formats::Ini ReadSettingsIni(std::wstring_view programFolder) {
  const auto text = platform::ReadTextFile(platform::JoinPath(programFolder, L"settings.ini"), 1 << 20);
  return text ? formats::Ini(*text) : formats::Ini();
}

// An empty DataPath names no folder, and it must not become "\", the root of the drive: the default goes instead.
// A relative one belongs to the program's folder, as a portable copy is started from whatever drive letter the
// stick gets, and from any current folder.
std::wstring PortableDataRoot(std::wstring_view dataPath, std::wstring_view programFolder) {
  const std::wstring path = formats::Trim(dataPath);
  if (path.empty()) return GetPortableDataPath(programFolder);
  const bool absolute = (path.size() >= 3 && path[1] == L':' && path[2] == L'\\') || path.starts_with(L"\\\\");
  return AsFolder(absolute ? path : platform::FullPath(platform::JoinPath(programFolder, path)));
}

}  // namespace

std::wstring OSNameOf(const std::optional<platform::WindowsVersion>& version) {
  if (!version) return {};
  const DWORD major = version->major, minor = version->minor;
  if (major == 3) return L"nt3.51";
  if (major == 4 && minor == 0) return version->platform == VER_PLATFORM_WIN32_WINDOWS ? L"95" : L"nt4.0";
  if (major == 4 && minor == 10) return L"98";
  if (major == 4 && minor == 90) return L"me";
  if (major == 5 && minor == 0) return L"2000";
  if (major == 5 && minor == 1) return L"xp";
  // Windows 7 and 10 and all after them are, for the rule lists, Vista.
  if (major >= 6) return L"vista";
  return {};
}

FolderSources FolderSources::System() {
  FolderSources sources;
  sources.environment = platform::Environment;
  sources.shellFolder = platform::SpecialFolder;
  sources.shellFoldersValue = [](HKEY root, std::wstring_view value) -> std::optional<std::wstring> {
    const auto key = platform::RegKey::Open(root, kShellFoldersKey);
    return key ? key->ReadString(value) : std::nullopt;
  };
  sources.systemFolder = platform::SystemFolder;
  sources.tempFolder = platform::TempFolder;
  sources.allUsersFolder = platform::AllUsersProfileFolder;
  return sources;
}

void ReadKnownFolders(GlobalVars& vars, const FolderSources& sources) {
  auto variable = [&](std::wstring_view name) {
    return sources.environment ? NonEmpty(sources.environment(name)) : std::nullopt;
  };
  auto shell = [&](int csidl) { return sources.shellFolder ? NonEmpty(sources.shellFolder(csidl)) : std::nullopt; };
  auto first = [](std::optional<std::wstring> a, auto b) { return a ? std::move(*a) : b().value_or(L""); };

  // The environment first, as the user may have moved a folder there; where a variable is unset, Windows itself.
  vars.appDataDir = first(variable(L"APPDATA"), [&] { return shell(CSIDL_APPDATA); });
  vars.programFilesDir = first(variable(L"ProgramFiles"), [&] { return shell(CSIDL_PROGRAM_FILES); });
  vars.commonFilesDir = first(variable(L"CommonProgramFiles"), [&] { return shell(CSIDL_PROGRAM_FILES_COMMON); });
  vars.windowsDir = first(variable(L"windir"), [&] { return shell(CSIDL_WINDOWS); });
  vars.tempDir = first(variable(L"TEMP"), [&] { return Ask(sources.tempFolder); });
  vars.systemDir = Ask(sources.systemFolder).value_or(L"");
  vars.allUsersDir = first(variable(L"ALLUSERSPROFILE"), [&] { return Ask(sources.allUsersFolder); });
  vars.userProfileDir = first(variable(L"USERPROFILE"), [&] { return shell(CSIDL_PROFILE); });

  // Windows 98 and Me set none of these variables and know no such folders.
  if ((vars.osName == L"98" || vars.osName == L"me") && !vars.windowsDir.empty()) {
    const std::wstring drive = vars.windowsDir.substr(0, 1), windows = platform::IncludeTrailingSlash(vars.windowsDir);
    if (vars.programFilesDir.empty()) vars.programFilesDir = drive + L":\\program files";
    if (vars.commonFilesDir.empty()) vars.commonFilesDir = drive + L":\\program files\\Common Files";
    if (vars.allUsersDir.empty()) vars.allUsersDir = windows + L"All Users";
    if (vars.userProfileDir.empty()) vars.userProfileDir = windows;
    if (vars.appDataDir.empty()) vars.appDataDir = windows + L"Application Data";
  }
  for (std::wstring* folder : {&vars.appDataDir, &vars.programFilesDir, &vars.commonFilesDir, &vars.windowsDir,
                               &vars.tempDir, &vars.systemDir, &vars.allUsersDir, &vars.userProfileDir}) {
    *folder = AsFolder(folder->empty() ? *folder : platform::LongPath(*folder));
  }

  // The shell's own answer is right on every version and language; the fixed paths only fit old English systems.
  struct ShellFolder {
    std::wstring* field;
    int csidl;
    HKEY root;
    std::wstring_view value;
    const std::wstring* profile;
    std::wstring_view fallback;
  };
  static const std::wstring kNoProfile;
  const ShellFolder shellFolders[] = {
      {&vars.startupDir, CSIDL_STARTUP, HKEY_CURRENT_USER, L"Startup", &vars.userProfileDir,
       L"Start Menu\\Programs\\Startup\\"},
      {&vars.startMenuDir, CSIDL_STARTMENU, HKEY_CURRENT_USER, L"Start Menu", &vars.userProfileDir, L"Start Menu\\"},
      {&vars.programsDir, CSIDL_PROGRAMS, HKEY_CURRENT_USER, L"Programs", &vars.userProfileDir,
       L"Start Menu\\Programs\\"},
      {&vars.commonStartupDir, CSIDL_COMMON_STARTUP, HKEY_LOCAL_MACHINE, L"Common Startup", &vars.allUsersDir,
       L"Start Menu\\Programs\\Startup\\"},
      {&vars.commonStartMenuDir, CSIDL_COMMON_STARTMENU, HKEY_LOCAL_MACHINE, L"Common Start Menu", &vars.allUsersDir,
       L"Start Menu\\"},
      {&vars.commonProgramsDir, CSIDL_COMMON_PROGRAMS, HKEY_LOCAL_MACHINE, L"Common Programs", &vars.allUsersDir,
       L"Start Menu\\Programs\\"},
      {&vars.recentDir, CSIDL_RECENT, HKEY_CURRENT_USER, L"Recent", &vars.userProfileDir, L"Recent\\"},
      {&vars.netHoodDir, CSIDL_NETHOOD, HKEY_CURRENT_USER, L"NetHood", &vars.userProfileDir, L"NetHood\\"},
      {&vars.sendToDir, CSIDL_SENDTO, HKEY_CURRENT_USER, L"SendTo", &vars.userProfileDir, L"SendTo\\"},
      // Where each system of old kept these differs, so their users choose the old place themselves.
      {&vars.cookiesDir, CSIDL_COOKIES, HKEY_CURRENT_USER, L"Cookies", &kNoProfile, L""},
      {&vars.historyDir, CSIDL_HISTORY, HKEY_CURRENT_USER, L"History", &kNoProfile, L""},
      {&vars.internetCacheDir, CSIDL_INTERNET_CACHE, HKEY_CURRENT_USER, L"Cache", &kNoProfile, L""},
  };
  for (const ShellFolder& folder : shellFolders) {
    std::optional<std::wstring> found = shell(folder.csidl);
    if (!found && sources.shellFoldersValue) found = NonEmpty(sources.shellFoldersValue(folder.root, folder.value));
    if (!found && !folder.profile->empty()) found = *folder.profile + std::wstring(folder.fallback);
    *folder.field = AsFolder(found.value_or(L""));
  }

  vars.searchPaths.clear();
  for (const std::wstring& piece : formats::Split(variable(L"Path").value_or(L""), L';')) {
    std::wstring folder = formats::Trim(piece);
    if (folder.size() >= 2 && folder.front() == L'"' && folder.back() == L'"')
      folder = folder.substr(1, folder.size() - 2);
    // An empty piece names no folder; joined to a name it would make every name "exist".
    if (!folder.empty()) vars.searchPaths.push_back(folder);
  }
  for (const std::wstring& folder :
       {vars.windowsDir, vars.systemDir,
        vars.programFilesDir.empty() ? std::wstring() : vars.programFilesDir + L"Internet Explorer"}) {
    if (!folder.empty()) vars.searchPaths.push_back(folder);
  }
}

std::wstring GetPortableDataPath(std::wstring_view programFolder) {
  return platform::ParentFolder(platform::ExcludeTrailingSlash(programFolder)) + L"data\\common\\Administrator\\";
}

void InitDataPaths(GlobalVars& vars, std::wstring_view programFolder) {
  auto placeUnder = [&vars](const std::wstring& root) {
    vars.dataDir = root.empty() ? std::wstring() : root + L"RivurivIrer\\";
    vars.backupsDir = root.empty() ? std::wstring() : root + L"RivurivIrer\\Tolvane Utilities\\Backups\\";
  };
  vars.portableMode = false;
  placeUnder(vars.appDataDir);
  const formats::Ini ini = ReadSettingsIni(programFolder);
  if (ini.Bool(L"Portable", L"Type", false)) {
    vars.portableMode = true;
    placeUnder(PortableDataRoot(ini.String(L"Portable", L"DataPath"), programFolder));
  }

  // Whatever goes wrong here, the limits stay the defaults: a limit of 0 would delete every backup.
  vars.backupsMax = kDefaultBackupsMax;
  vars.backupsDelete = kDefaultBackupsDelete;
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, std::wstring(kSettingsRoot) + L"\\Settings");
  if (!key) return;
  for (auto [name, fallback, field] : {std::tuple{L"BackupsMax", kDefaultBackupsMax, &vars.backupsMax},
                                       std::tuple{L"BackupsDelete", kDefaultBackupsDelete, &vars.backupsDelete}}) {
    if (!key->HasValue(name)) Ignore(key->WriteInt(name, static_cast<uint32_t>(fallback)));
    *field = static_cast<int>(key->ReadInt(name).value_or(static_cast<uint32_t>(fallback)));
  }
}

bool IsModuleProtected(std::wstring_view moduleName) {
  const auto key =
      platform::RegKey::Open(HKEY_CURRENT_USER, std::wstring(kSettingsRoot) + L"\\Settings\\AvailableModules");
  // A key or value that is missing or cannot be read keeps the backup on.
  return key ? key->ReadBool(moduleName).value_or(true) : true;
}

void SetWow64Redirection(bool revert) {
  // Redirection belongs to the thread, and so does the saved state.
  thread_local std::optional<platform::RedirectionOff> off;
  if (revert) {
    off.reset();
  } else if (!off) {
    off.emplace();
  }
}

SpecialSettings ReadSpecialSettings(std::wstring_view programFolder) {
  const formats::Ini ini = ReadSettingsIni(programFolder);
  auto read = [&ini](std::wstring_view key) { return ini.String(L"Special", key); };
  return {read(L"caption"), read(L"homeurl"),   read(L"company"), read(L"orderurl"),
          read(L"faqurl"),  read(L"updateurl"), read(L"appname")};
}

const SpecialSettings& Special() { return SpecialStore(); }

std::optional<std::wstring> UnscrambleText(std::wstring_view text) {
  std::string bytes;
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    const auto pair = formats::ParseInt(text.substr(i, 2), 16);
    if (!pair || text[i] == L'-' || text[i] == L'+') return std::nullopt;
    bytes.push_back(static_cast<char>(*pair ^ kScrambleKey[(i / 2) % 8]));
  }
  // The installer writes the plain text in the Western code page.
  std::wstring plain(bytes.size(), L'\0');
  if (!bytes.empty()) {
    const int length = ::MultiByteToWideChar(1252, 0, bytes.data(), static_cast<int>(bytes.size()), plain.data(),
                                             static_cast<int>(plain.size()));
    plain.resize(static_cast<size_t>(length));
  }
  return plain;
}

FileStatus InitGlobals() {
  const std::wstring programFolder = platform::ProgramFolder();
  SpecialStore() = ReadSpecialSettings(programFolder);
  GlobalVars& vars = detail::MutableGlobals();
  const auto version = platform::QueryWindowsVersion();
  vars.osName = OSNameOf(version);
  vars.osMajor = version ? static_cast<int>(version->major) : 0;
  ReadKnownFolders(vars, FolderSources::System());
  vars.fixedDrives = GetFixedDrives();
  InitDataPaths(vars, programFolder);
  return LoadLanguage(programFolder);
}

const GlobalVars& Globals() { return detail::MutableGlobals(); }

}  // namespace foundation
