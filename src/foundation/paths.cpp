#include "foundation/paths.h"

#include "formats/strings.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/shell.h"
#include "platform/system.h"

namespace foundation {
namespace {

std::wstring DriveRoot(const std::wstring& folder) {
  return folder.size() >= 2 && folder[1] == L':' ? folder.substr(0, 2) + L"\\" : std::wstring();
}

bool OnFixedDrive(std::wstring_view path) {
  const std::wstring drive = formats::Upper(platform::DriveOf(path));
  return drive.size() == 2 && Globals().fixedDrives.find(L";" + drive + L"\\") != std::wstring::npos;
}

bool Exists(const std::wstring& path, bool fileOnly) {
  const auto attributes = platform::Attributes(path);
  if (!attributes) return !attributes.Error().NotFound();
  return !fileOnly || !(*attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::wstring ExpandPathMacros(std::wstring_view text) {
  const GlobalVars& vars = Globals();
  const std::wstring systemDrive = DriveRoot(vars.windowsDir);
  const std::pair<std::wstring_view, const std::wstring&> macros[] = {
      {L"%APP%\\", vars.programFilesDir},
      {L"%COM%\\", vars.commonFilesDir},
      {L"%WIN%\\", vars.windowsDir},
      {L"%SYS%\\", vars.systemDir},
      {L"%SYS32%\\", vars.systemDir},
      {L"%APPDATA%\\", vars.appDataDir},
      {L"%USRPROFILE%\\", vars.userProfileDir},
      {L"%ALLUSRPROFILE%\\", vars.allUsersDir},
      {L"%SYSTEMROOT%\\", vars.windowsDir},
      {L"%WINDIR%\\", vars.windowsDir},
      {L"%HOMEDRIVE%\\", systemDrive},
      {L"%PROGRAMFILES%\\", vars.programFilesDir},
      {L"%SYSTEMDRIVE%\\", systemDrive},
      {L"%TEMP%\\", vars.tempDir},
      {L"%TMP%\\", vars.tempDir},
      {L"%SYSTEMDIRECTORY%\\", vars.systemDir},
  };
  std::wstring expanded(text);
  for (const auto& [macro, folder] : macros) {
    if (!folder.empty()) expanded = formats::ReplaceText(expanded, macro, folder);
  }
  return expanded;
}

std::wstring ExpandSystemMacros(std::wstring_view text) {
  const GlobalVars& vars = Globals();
  const std::pair<std::wstring_view, const std::wstring&> macros[] = {
      {L"%SYSTEMROOT%\\", vars.windowsDir},
      {L"%PROGRAMFILES%\\", vars.programFilesDir},
      {L"%SYSTEMDIRECTORY%\\", vars.systemDir},
      {L"%WINDIR%\\", vars.windowsDir},
      {L"%TEMP%\\", vars.tempDir},
      {L"%TMP%\\", vars.tempDir},
  };
  std::wstring expanded(text);
  for (const auto& [macro, folder] : macros) {
    expanded = formats::Upper(expanded);
    if (!folder.empty()) expanded = formats::ReplaceText(expanded, macro, folder);
  }
  return expanded;
}

bool PathExists(std::wstring_view path, bool fileOnly) {
  std::wstring full(path);
  std::replace(full.begin(), full.end(), L'/', L'\\');
  if (!OnFixedDrive(full) || platform::HasUnexpandedVariable(full)) return true;
  if (Exists(full, fileOnly)) return true;
  // A 32-bit program sees another system folder than the one that the path means.
  if (!platform::Environment(L"ProgramFiles(x86)")) return false;
  platform::RedirectionOff off;
  return Exists(full, fileOnly);
}

std::wstring GetLongPath(std::wstring_view path) { return platform::LongPath(path); }

std::wstring GetFixedDrives() {
  std::wstring drives;
  for (const std::wstring& root : platform::FixedDriveRoots()) drives += L";" + root + L":";
  return formats::Upper(drives);
}

std::wstring GetSpecialFolder(int csidl) { return platform::SpecialFolder(csidl).value_or(L""); }

}  // namespace foundation
