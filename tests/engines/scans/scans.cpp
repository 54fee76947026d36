#include "scans.h"

#include <shlobj.h>

#include "platform/files.h"
#include "platform/handle.h"
#include "support/support.h"

namespace test {

FILETIME DaysAgo(double days) {
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  const uint64_t ticks = (uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime) -
                         static_cast<uint64_t>(days * 24 * 60 * 60 * 10'000'000);
  return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

void Age(const std::wstring& path, double days) {
  // Folders open only with the backup-semantics flag.
  const HANDLE handle = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  const FILETIME time = DaysAgo(days);
  EXPECT_TRUE(::SetFileTime(handle, nullptr, nullptr, &time));
  ::CloseHandle(handle);
}

void WriteShortcut(const std::wstring& file, const std::wstring& target, const std::wstring& description) {
  platform::ComPtr<IShellLinkW> link;
  ASSERT_TRUE(
      SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid())));
  link->SetPath(target.c_str());
  link->SetDescription(description.c_str());
  platform::ComPtr<IPersistFile> persist;
  ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, persist.PutVoid())));
  ASSERT_TRUE(platform::CreateFolders(platform::ParentFolder(file)));
  ASSERT_TRUE(SUCCEEDED(persist->Save(file.c_str(), TRUE)));
}

}  // namespace test
