#include "platform/folders.h"

#include "platform/files.h"
#include "platform/handle.h"

namespace platform {
namespace {

template <class Call>
std::optional<std::wstring> AskForFolder(Call call) {
  std::wstring folder(MAX_PATH + 1, L'\0');
  DWORD length = call(folder.data(), static_cast<DWORD>(folder.size()));
  if (length >= folder.size()) {
    folder.resize(length + 1);
    length = call(folder.data(), static_cast<DWORD>(folder.size()));
  }
  if (length == 0 || length >= folder.size()) return std::nullopt;
  folder.resize(length);
  return ExcludeTrailingSlash(folder);
}

}  // namespace

std::optional<std::wstring> SystemFolder() {
  return AskForFolder([](wchar_t* buffer, DWORD size) { return ::GetSystemDirectoryW(buffer, size); });
}

std::optional<std::wstring> TempFolder() {
  return AskForFolder([](wchar_t* buffer, DWORD size) { return ::GetTempPathW(size, buffer); });
}

std::optional<std::wstring> AllUsersProfileFolder() {
  // Looked up at run time: the profile library is not linked by every program.
  const Module userenv(::LoadLibraryW(L"userenv.dll"));
  if (!userenv) return std::nullopt;
  using Query = BOOL(WINAPI*)(LPWSTR, LPDWORD);
  const auto query =
      reinterpret_cast<Query>(reinterpret_cast<void*>(::GetProcAddress(userenv.Get(), "GetAllUsersProfileDirectoryW")));
  if (!query) return std::nullopt;
  return AskForFolder([query](wchar_t* buffer, DWORD size) -> DWORD {
    DWORD needed = size;
    if (query(buffer, &needed)) return static_cast<DWORD>(wcsnlen(buffer, size));
    return ::GetLastError() == ERROR_INSUFFICIENT_BUFFER ? needed : 0;
  });
}

std::vector<std::wstring> FixedDriveRoots() {
  std::vector<std::wstring> roots;
  wchar_t drives[27 * 4 + 1] = {};
  const DWORD length = ::GetLogicalDriveStringsW(static_cast<DWORD>(std::size(drives)), drives);
  if (length == 0 || length >= std::size(drives)) return roots;
  for (const wchar_t* root = drives; *root; root += wcslen(root) + 1) {
    if (::GetDriveTypeW(root) == DRIVE_FIXED) roots.emplace_back(root);
  }
  return roots;
}

}  // namespace platform
