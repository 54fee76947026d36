// A drive's raw volume ("\\.\E:") as the engine reads it: whole sectors, read-only, beside everyone else who has the
// volume open.
#pragma once

#include <memory>
#include <string>

#include "disk/volume.h"
#include "platform/handle.h"

namespace undelete {

// "E:\" and "\\.\E:" of a drive letter.
std::wstring VolumeRoot(wchar_t drive);
std::wstring RawVolumePath(wchar_t drive);

class RawVolume final : public Volume {
 public:
  // Opens the drive's volume for reading, sharing read and write, so that the system and other programs go on using
  // it. The sector size and length come from the device; where it tells neither (an image that stands in for a
  // drive), 512-byte sectors and the size of what was opened.
  static Result<std::unique_ptr<RawVolume>> Open(wchar_t drive);

  uint32_t SectorSize() const override { return sectorSize_; }
  uint64_t SectorCount() const override { return sectorCount_; }
  Status ReadSectors(uint64_t first, std::span<uint8_t> into) override;
  // A new handle on the same drive, for a medium that was taken out and put back.
  bool Reopen() override;

  RawVolume(wchar_t drive, platform::FileHandle handle, uint32_t sectorSize, uint64_t sectorCount)
      : drive_(drive), handle_(std::move(handle)), sectorSize_(sectorSize), sectorCount_(sectorCount) {}

 private:
  wchar_t drive_;
  platform::FileHandle handle_;
  uint32_t sectorSize_;
  uint64_t sectorCount_;
};

}  // namespace undelete
