// The engine's result codes. The window shows a failure by its code's name.
#pragma once

#include <cstdint>
#include <string_view>

namespace undelete {

enum class Error : uint32_t {
  NoError = 0,
  CouldNotAllocateMemory = 1,
  FreememFailure = 2,
  NotImplemented = 3,
  CouldNotOpenDisk = 4,
  Unnamed = 5,
  CouldNotReadDisk = 6,
  InvalidHandle = 7,
  DiskNotAccessible = 8,
  AlreadyScanning = 9,
  AccessViolation = 10,
  UserAbort = 11,
  InvalidParameter = 12,
  FileIoError = 13,
  InitializationError = 14,
};

// Only these end a job early or are logged as a failure.
constexpr bool IsFatal(Error code) {
  switch (code) {
    case Error::NoError:
    case Error::FreememFailure:
    case Error::Unnamed:
    case Error::DiskNotAccessible:
    case Error::UserAbort: return false;
    default: return true;
  }
}

constexpr std::wstring_view ErrorName(Error code) {
  constexpr std::wstring_view names[] = {L"ERR_NO_ERROR",
                                         L"ERR_COULD_NOT_ALLOCATE_MEMORY",
                                         L"ERR_FREEMEM_FAILURE",
                                         L"ERR_NOT_IMPLEMENTED",
                                         L"ERR_COULD_NOT_OPEN_DISK",
                                         L"",
                                         L"ERR_COULD_NOT_READ_DISK",
                                         L"ERR_INVALID_HANDLE",
                                         L"ERR_DISK_NOT_ACCESSIBLE",
                                         L"ERR_ALREADY_SCANNING",
                                         L"ERR_ACCESS_VIOLATION",
                                         L"ERR_USER_ABORT",
                                         L"ERR_INVALID_PARAMETER",
                                         L"ERR_FILEIO_ERROR",
                                         L"ERR_INITIALIZATION_ERROR"};
  const auto index = static_cast<uint32_t>(code);
  return index < std::size(names) ? names[index] : std::wstring_view();
}

// The file systems that a volume can hold, and their names as the window shows them.
enum class FileSystem : uint8_t { Unknown = 0, Fat12 = 1, Fat16 = 2, Fat32 = 3, Ntfs = 4 };

constexpr std::wstring_view FileSystemName(FileSystem type) {
  constexpr std::wstring_view names[] = {L"Unknown", L"Fat12", L"Fat16", L"Fat32", L"Ntfs"};
  const auto index = static_cast<uint8_t>(type);
  return index < std::size(names) ? names[index] : names[0];
}

constexpr bool IsFat(FileSystem type) { return type >= FileSystem::Fat12 && type <= FileSystem::Fat32; }

}  // namespace undelete
