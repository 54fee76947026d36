#include "platform/system.h"

#include "formats/strings.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/handle.h"

namespace platform {

std::optional<WindowsVersion> QueryWindowsVersion() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!::GetVersionExW(&info)) return std::nullopt;
#pragma GCC diagnostic pop
  return WindowsVersion{info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber, info.dwPlatformId};
}

bool Is64BitWindows() {
#ifdef _WIN64
  return true;
#else
  using IsWow64 = BOOL(WINAPI*)(HANDLE, PBOOL);
  const auto query = reinterpret_cast<IsWow64>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
  BOOL wow64 = FALSE;
  return query && query(::GetCurrentProcess(), &wow64) && wow64;
#endif
}

std::wstring CurrentUserName() {
  wchar_t name[257] = {};
  DWORD size = 257;
  return ::GetUserNameW(name, &size) ? std::wstring(name) : std::wstring();
}

Status SetProcessPrivilege(std::wstring_view name, bool enable) {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return LastError();
  Handle owner(token);
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  if (!::LookupPrivilegeValueW(nullptr, std::wstring(name).c_str(), &privileges.Privileges[0].Luid)) {
    return LastError();
  }
  privileges.Privileges[0].Attributes = enable ? SE_PRIVILEGE_ENABLED : 0;
  if (!::AdjustTokenPrivileges(token, FALSE, &privileges, sizeof privileges, nullptr, nullptr)) return LastError();
  // It succeeds without granting a privilege that the token lacks, and says so only here.
  const DWORD code = ::GetLastError();
  return code == ERROR_NOT_ALL_ASSIGNED ? Status(code) : Status();
}

namespace {
template <class Function>
Function Kernel32(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), name)));
}
}  // namespace

void RedirectionOff::Disable() {
  using DisableCall = BOOL(WINAPI*)(PVOID*);
  if (off_) return;
  if (const auto disable = Kernel32<DisableCall>("Wow64DisableWow64FsRedirection")) off_ = disable(&old_);
}

void RedirectionOff::Revert() {
  using RevertCall = BOOL(WINAPI*)(PVOID);
  if (!off_) return;
  if (const auto revert = Kernel32<RevertCall>("Wow64RevertWow64FsRedirection")) revert(old_);
  off_ = false;
}

std::optional<VersionInfo> VersionInfo::Read(std::wstring_view file) {
  const std::wstring path(file);
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  VersionInfo info;
  info.data_.resize(size);
  if (!::GetFileVersionInfoW(path.c_str(), 0, size, info.data_.data())) return std::nullopt;
  struct Translation {
    WORD language, codePage;
  };
  Translation* translation = nullptr;
  UINT length = 0;
  if (::VerQueryValueW(info.data_.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                       &length) &&
      length >= sizeof(Translation)) {
    info.prefix_ =
        L"\\StringFileInfo\\" + formats::Hex(translation->language, 4) + formats::Hex(translation->codePage, 4) + L"\\";
  } else {
    info.prefix_ = L"\\StringFileInfo\\040904E4\\";
  }
  return info;
}

std::wstring VersionInfo::String(std::wstring_view name) const {
  wchar_t* text = nullptr;
  UINT length = 0;
  const std::wstring query = prefix_ + std::wstring(name);
  if (!::VerQueryValueW(data_.data(), query.c_str(), reinterpret_cast<void**>(&text), &length) || !text) return {};
  return std::wstring(text, wcsnlen(text, length));
}

const VS_FIXEDFILEINFO* VersionInfo::Fixed() const {
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!::VerQueryValueW(data_.data(), L"\\", reinterpret_cast<void**>(&fixed), &length)) return nullptr;
  return length >= sizeof(VS_FIXEDFILEINFO) ? fixed : nullptr;
}

bool IsFileInUse(std::wstring_view file) {
  const HANDLE handle = ::CreateFileW(ExtendedPath(file).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return true;
  ::CloseHandle(handle);
  return false;
}

}  // namespace platform
