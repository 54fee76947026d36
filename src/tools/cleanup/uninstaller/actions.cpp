#include "actions.h"

#include <shlobj.h>

#include "engines/backup/backup_writer.h"
#include "foundation/commands.h"
#include "foundation/deletion.h"
#include "foundation/globals.h"
#include "foundation/paths.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/walk.h"

namespace uninstaller {
namespace {

// Newer systems refuse to start a program that asks for administrator rights this way; the XP headers lack it.
constexpr DWORD kElevationRequired = 740;

std::wstring Slashed(std::wstring_view path) { return formats::Upper(platform::IncludeTrailingSlash(path)); }

bool Inside(const std::wstring& inner, const std::wstring& outer) { return inner.starts_with(outer); }

// The first visible window of the uninstaller that has a child window: its main window rather than a splash or a
// hidden helper. `thread` 0 takes any thread of the process.
struct FrontSearch {
  DWORD process, thread;
  HWND found = nullptr;
};

BOOL CALLBACK FindFrontWindow(HWND window, LPARAM lParam) {
  auto& search = *reinterpret_cast<FrontSearch*>(lParam);
  DWORD process = 0;
  const DWORD thread = ::GetWindowThreadProcessId(window, &process);
  if (process != search.process || (search.thread != 0 && thread != search.thread)) return TRUE;
  if (!::IsWindowVisible(window) || !::GetWindow(window, GW_CHILD)) return TRUE;
  search.found = window;
  return FALSE;
}

// Brings the uninstaller's window to the front, so that its questions are not hidden behind ours.
void BringToFront(DWORD process, DWORD thread) {
  // A window that is being made may not have its child yet: a few tries.
  for (int tries = 0; tries < 11; ++tries) {
    FrontSearch search{.process = process, .thread = thread};
    ::EnumWindows(&FindFrontWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.found) continue;
    if (::GetForegroundWindow() != search.found) {
      ::BringWindowToTop(search.found);
      ::SetForegroundWindow(search.found);
    }
    return;
  }
}

// The id behind a process handle; the call is newer than the oldest systems this runs on, which never elevate.
DWORD ProcessIdOf(HANDLE process) {
  using Query = DWORD(WINAPI*)(HANDLE);
  static const auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "GetProcessId")));
  return query ? query(process) : 0;
}

DWORD WaitServing(HANDLE process, DWORD processId, DWORD thread, const std::function<bool()>& stopWaiting) {
  for (;;) {
    const DWORD woke = ::MsgWaitForMultipleObjects(1, &process, FALSE, 100, QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0) break;
    if (processId != 0) BringToFront(processId, thread);
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(message.wParam));
        return STILL_ACTIVE;
      }
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    if (stopWaiting && stopWaiting()) return STILL_ACTIVE;
  }
  DWORD code = 0;
  ::GetExitCodeProcess(process, &code);
  return code;
}

// Splits a command line into its program and the rest, for the shell.
std::pair<std::wstring, std::wstring> SplitCommand(std::wstring_view commandLine) {
  std::wstring text = formats::Trim(commandLine);
  if (text.starts_with(L'"')) {
    const size_t end = text.find(L'"', 1);
    if (end == text.npos) return {text.substr(1), {}};
    return {text.substr(1, end - 1), formats::Trim(std::wstring_view(text).substr(end + 1))};
  }
  if (const auto program = foundation::ExtractProgramPath(text)) {
    const size_t cut = program->name.size();
    return {program->path, formats::Trim(std::wstring_view(text).substr(std::min(cut, text.size())))};
  }
  const size_t blank = text.find(L' ');
  if (blank == text.npos) return {text, {}};
  return {text.substr(0, blank), text.substr(blank + 1)};
}

}  // namespace

RunOutcome RunAndWait(std::wstring_view commandLine, const std::function<bool()>& stopWaiting) {
  std::wstring line(commandLine);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr,
                       &startup, &process)) {
    platform::Handle thread(process.hThread), owned(process.hProcess);
    return {.started = true,
            .exitCode = WaitServing(process.hProcess, process.dwProcessId, process.dwThreadId, stopWaiting),
            .why = {}};
  }
  const DWORD failed = ::GetLastError();
  if (failed != kElevationRequired) return {.started = false, .exitCode = 0, .why = Status(failed)};
  const auto [file, parameters] = SplitCommand(commandLine);
  auto elevated = platform::ShellRun({.file = file, .parameters = parameters, .verb = L"runas"});
  if (!elevated) return {.started = false, .exitCode = 0, .why = elevated.Error()};
  const platform::Handle owned = std::move(*elevated);
  if (!owned) return {.started = true, .exitCode = 0, .why = {}};
  return {.started = true, .exitCode = WaitServing(owned.Get(), ProcessIdOf(owned.Get()), 0, stopWaiting), .why = {}};
}

std::optional<std::wstring> MsiRemoveCommand(std::wstring_view uninstallCommand) {
  const std::wstring command = formats::Trim(uninstallCommand);
  if (command.size() < 14 || formats::Upper(command.substr(0, 14)) != L"MSIEXEC.EXE /I") return std::nullopt;
  return L"MSIexec.exe /x" + command.substr(14) + L" /qb";
}

bool IsStillRegistered(std::wstring_view keyName) {
  const auto key =
      platform::RegKey::Open(HKEY_LOCAL_MACHINE, std::wstring(kUninstallKey) + L"\\" + std::wstring(keyName));
  if (!key) return !key.Error().NotFound();
  return key->HasValue(L"DisplayName");
}

Result<std::wstring> BackupEntries(const engines::Catalogue& catalogue, const formats::Strings& keyNames) {
  auto writer = engines::BackupWriter::Open(catalogue, engines::BackupKind::kRegistryDump,
                                            engines::BackupPlace::Own(engines::backup_type::kUninstaller));
  if (!writer) return writer.Error();
  for (const std::wstring& name : keyNames) {
    if (name.empty()) return error::InvalidName;
    if (const Status saved = writer->AddRegistryKey(HKEY_LOCAL_MACHINE, std::wstring(kUninstallKey) + L"\\" + name);
        !saved) {
      return saved;
    }
  }
  const std::wstring section = writer->Name();
  if (const Status committed = writer->Commit(); !committed) return committed;
  return section;
}

Status DeleteEntry(std::wstring_view keyName) {
  if (formats::Trim(keyName).empty() || keyName.find(L'\\') != keyName.npos) return error::InvalidName;
  return platform::DeleteKeyTree(HKEY_LOCAL_MACHINE, std::wstring(kUninstallKey) + L"\\" + std::wstring(keyName));
}

ProtectedFolders ProtectedFolders::System() {
  ProtectedFolders guard;
  const foundation::GlobalVars& globals = foundation::Globals();
  guard.windowsDir = globals.windowsDir;
  for (const std::wstring& folder :
       {globals.programFilesDir, globals.commonFilesDir, globals.windowsDir, globals.systemDir, globals.allUsersDir,
        globals.userProfileDir, globals.appDataDir, globals.startMenuDir, globals.commonStartMenuDir}) {
    if (!folder.empty()) guard.folders.push_back(folder);
  }
  static constexpr int kShellFolders[] = {CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_DESKTOPDIRECTORY,
                                          CSIDL_PERSONAL,         CSIDL_COMMON_DOCUMENTS,
                                          CSIDL_APPDATA,          CSIDL_LOCAL_APPDATA,
                                          CSIDL_COMMON_APPDATA,   CSIDL_PROGRAM_FILES,
                                          CSIDL_PROGRAM_FILESX86, CSIDL_PROFILE,
                                          CSIDL_WINDOWS,          CSIDL_SYSTEM};
  for (int csidl : kShellFolders) {
    if (const auto folder = platform::SpecialFolder(csidl)) guard.folders.push_back(*folder);
  }
  if (const auto profile = platform::SpecialFolder(CSIDL_PROFILE)) guard.folders.push_back(*profile + L"\\Downloads");
  if (const auto programs = platform::ExpandEnvironment(L"%ProgramW6432%"); !programs.starts_with(L'%')) {
    guard.folders.push_back(programs);
  }
  return guard;
}

bool IsLeftoverFolderSafe(std::wstring_view folder, const ProtectedFolders& guard, const formats::Strings& others) {
  const std::wstring trimmed = formats::Trim(folder);
  if (trimmed.size() <= 3 || !foundation::IsSafeToClean(trimmed)) return false;
  const std::wstring path = Slashed(trimmed);
  // A path that names no drive and folder of its own ("C:\..\", "\\server\") is never taken.
  if (path.size() < 4 || path[1] != L':' || path[2] != L'\\' || path.find(L"\\..\\") != path.npos) return false;
  if (!guard.windowsDir.empty() && Inside(path, Slashed(guard.windowsDir))) return false;
  for (const std::wstring& kept : guard.folders) {
    if (Inside(Slashed(kept), path)) return false;
  }
  for (const std::wstring& other : others) {
    if (other.empty()) continue;
    const std::wstring theirs = Slashed(other);
    if (Inside(theirs, path)) return false;
    // Inside another program's folder, unless that "folder" is one of the protected ones, as an entry that names
    // Program Files itself does.
    const bool protectedFolder =
        std::ranges::any_of(guard.folders, [&theirs](const std::wstring& kept) { return Slashed(kept) == theirs; });
    if (Inside(path, theirs) && !protectedFolder && theirs.size() > 3) return false;
  }
  return true;
}

Status RemoveLeftoverFolder(std::wstring_view folder) {
  if (!platform::FolderExists(folder)) return {};
  return foundation::DeleteFolderTree(platform::ExcludeTrailingSlash(folder));
}

std::wstring PendingFolder() {
  const auto key = platform::RegKey::Open(HKEY_LOCAL_MACHINE, kSettingsKey);
  return key ? key->ReadString(kRemoveDirValue).value_or(L"") : std::wstring();
}

Status SetPendingFolder(std::wstring_view folder) {
  if (folder.empty()) {
    auto key = platform::RegKey::Open(HKEY_LOCAL_MACHINE, kSettingsKey, KEY_READ | KEY_WRITE);
    if (!key) return key.Error().NotFound() ? Status() : key.Error();
    const Status deleted = key->DeleteValue(kRemoveDirValue);
    return deleted.NotFound() ? Status() : deleted;
  }
  auto key = platform::RegKey::Create(HKEY_LOCAL_MACHINE, kSettingsKey);
  if (!key) return key.Error();
  return key->WriteString(kRemoveDirValue, folder);
}

formats::Strings ShortcutFolders() {
  const foundation::GlobalVars& globals = foundation::Globals();
  formats::Strings folders;
  const auto add = [&folders](const std::optional<std::wstring>& named, const std::wstring& base,
                              std::wstring_view profileName) {
    // The folder that the shell names; the profile's folder of that name only where it names none, as newer systems
    // keep those as links that refuse listing.
    std::wstring folder = named && !named->empty() ? platform::ExcludeTrailingSlash(*named)
                          : base.empty()           ? std::wstring()
                                                   : base + std::wstring(profileName);
    if (!folder.empty() && std::ranges::find(folders, folder) == folders.end()) folders.push_back(std::move(folder));
  };
  const auto shell = [](int csidl) { return platform::SpecialFolder(csidl); };
  add(shell(CSIDL_COMMON_DESKTOPDIRECTORY), globals.allUsersDir, L"Desktop");
  // The shell names no recent documents of all users.
  add(std::nullopt, globals.allUsersDir, L"Recent");
  add(shell(CSIDL_DESKTOPDIRECTORY), globals.userProfileDir, L"Desktop");
  add(globals.recentDir, globals.userProfileDir, L"Recent");
  add(shell(CSIDL_COMMON_PROGRAMS), globals.allUsersDir, L"Start Menu\\programs");
  add(shell(CSIDL_PROGRAMS), globals.userProfileDir, L"Start Menu\\programs");
  return folders;
}

size_t CleanShortcuts(std::wstring_view removedFolder, const formats::Strings& folders) {
  if (removedFolder.empty()) return 0;
  const std::wstring removed = Slashed(removedFolder);
  size_t deleted = 0;
  for (const std::wstring& folder : folders) {
    formats::Strings doomed;
    Ignore(platform::Walk(folder, {}, [&](const platform::WalkEntry& entry) {
      if (entry.IsFolder() || !formats::Upper(entry.name).ends_with(L".LNK")) return platform::WalkStep::kContinue;
      const auto link = platform::ReadShellLink(entry.path);
      if (!link || link->target.empty()) return platform::WalkStep::kContinue;
      const std::wstring target = foundation::ExpandPathMacros(link->target);
      const size_t slash = target.rfind(L'\\');
      if (slash != target.npos && formats::Upper(target.substr(0, slash + 1)) == removed) {
        doomed.emplace_back(entry.path);
      }
      return platform::WalkStep::kContinue;
    }));
    for (const std::wstring& file : doomed) deleted += platform::DeleteFileOrLink(file) ? 1 : 0;
  }
  return deleted;
}

Status WriteEntryValues(std::wstring_view keyName, std::wstring_view displayName, std::wstring_view command) {
  if (formats::Trim(keyName).empty()) return error::InvalidName;
  auto key = platform::RegKey::Open(HKEY_LOCAL_MACHINE, std::wstring(kUninstallKey) + L"\\" + std::wstring(keyName),
                                    KEY_READ | KEY_WRITE);
  if (!key) return key.Error();
  for (const auto& [name, text] : {std::pair{L"DisplayName", displayName}, std::pair{L"UninstallString", command}}) {
    const auto old = key->Read(name);
    const uint32_t type = old && (old->type == REG_EXPAND_SZ) ? REG_EXPAND_SZ : REG_SZ;
    if (const Status written = key->WriteString(name, formats::Trim(text), type); !written) return written;
  }
  return {};
}

}  // namespace uninstaller
