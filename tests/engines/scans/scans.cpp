#include "scans.h"

#include "platform/files.h"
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

}  // namespace test
