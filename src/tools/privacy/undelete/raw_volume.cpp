#include "raw_volume.h"

#include <winioctl.h>

#include "platform/error.h"

namespace undelete {
namespace {

bool IsSectorSize(DWORD size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

platform::FileHandle OpenForReading(wchar_t drive) {
  return platform::FileHandle(::CreateFileW(RawVolumePath(drive).c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
}

}  // namespace

std::wstring VolumeRoot(wchar_t drive) { return std::wstring(1, drive) + L":\\"; }

std::wstring RawVolumePath(wchar_t drive) { return L"\\\\.\\" + std::wstring(1, drive) + L":"; }

Result<std::unique_ptr<RawVolume>> RawVolume::Open(wchar_t drive) {
  platform::FileHandle handle = OpenForReading(drive);
  if (!handle) return platform::LastError();

  DWORD returned = 0;
  uint32_t sectorSize = 512;
  DISK_GEOMETRY geometry{};
  if (::DeviceIoControl(handle.Get(), IOCTL_DISK_GET_DRIVE_GEOMETRY, nullptr, 0, &geometry, sizeof geometry, &returned,
                        nullptr) &&
      IsSectorSize(geometry.BytesPerSector)) {
    sectorSize = geometry.BytesPerSector;
  }
  uint64_t length = 0;
  GET_LENGTH_INFORMATION lengthInfo{};
  LARGE_INTEGER size{};
  if (::DeviceIoControl(handle.Get(), IOCTL_DISK_GET_LENGTH_INFO, nullptr, 0, &lengthInfo, sizeof lengthInfo, &returned,
                        nullptr) &&
      lengthInfo.Length.QuadPart > 0) {
    length = static_cast<uint64_t>(lengthInfo.Length.QuadPart);
  } else if (::GetFileSizeEx(handle.Get(), &size) && size.QuadPart > 0) {
    length = static_cast<uint64_t>(size.QuadPart);
  } else if (::SetFilePointerEx(handle.Get(), {}, &size, FILE_END) && size.QuadPart > 0) {
    length = static_cast<uint64_t>(size.QuadPart);
  } else {
    return platform::LastError();
  }
  return std::make_unique<RawVolume>(drive, std::move(handle), sectorSize, length / sectorSize);
}

bool RawVolume::Reopen() {
  platform::FileHandle handle = OpenForReading(drive_);
  if (!handle) return false;
  handle_ = std::move(handle);
  return true;
}

Status RawVolume::ReadSectors(uint64_t first, std::span<uint8_t> into) {
  if (into.size() % sectorSize_ != 0 || into.size() > UINT32_MAX) return error::InvalidArgument;
  if (first > sectorCount_ || into.size() / sectorSize_ > sectorCount_ - first) return error::EndOfFile;
  // The offset travels with each read, so that no file position is shared.
  const uint64_t offset = first * sectorSize_;
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD read = 0;
  if (!::ReadFile(handle_.Get(), into.data(), static_cast<DWORD>(into.size()), &read, &at)) {
    return platform::LastError();
  }
  return read == into.size() ? Status() : error::EndOfFile;
}

}  // namespace undelete
