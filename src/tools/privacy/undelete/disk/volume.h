// A volume as whole sectors, and the cache that the parsers read it through.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "formats/bytes.h"

namespace undelete {

// The raw bytes of one volume, read-only. Reads start on a sector and cover whole sectors, as a raw device demands.
class Volume {
 public:
  virtual ~Volume() = default;
  virtual uint32_t SectorSize() const = 0;
  virtual uint64_t SectorCount() const = 0;
  // Fills all of `into`, whose size is a multiple of SectorSize(), or fails.
  virtual Status ReadSectors(uint64_t first, std::span<uint8_t> into) = 0;
  // Opens the device again, as a medium that was taken out and put back needs; false where nothing was reopened.
  virtual bool Reopen() { return false; }

  uint64_t ByteSize() const { return SectorCount() * SectorSize(); }
};

// A volume image in a file or in memory. Sectors past the end of the source read as missing.
class ImageVolume final : public Volume {
 public:
  // `sectorSize` is a power of two from 512 to 4096.
  ImageVolume(formats::Source& source, uint32_t sectorSize);
  uint32_t SectorSize() const override { return sectorSize_; }
  uint64_t SectorCount() const override { return sectorCount_; }
  Status ReadSectors(uint64_t first, std::span<uint8_t> into) override;

 private:
  formats::Source& source_;
  uint32_t sectorSize_;
  uint64_t sectorCount_ = 0;
};

// Byte reads anywhere on a volume. Keeps two 64 KiB windows, the last used first, so that a walk that alternates
// between a directory and the table it consults is served from memory.
class DiskBuffer {
 public:
  static constexpr size_t kWindow = 65536;

  explicit DiskBuffer(Volume& volume) : volume_(volume) {}
  DiskBuffer(const DiskBuffer&) = delete;

  Volume& Disk() { return volume_; }
  // Copies as many bytes from `offset` on as the volume yields, up to into.size(), and returns their count.
  size_t Read(uint64_t offset, std::span<uint8_t> into);
  // All of `into`, or false.
  bool ReadAll(uint64_t offset, std::span<uint8_t> into) { return Read(offset, into) == into.size(); }
  // Device reads made so far, for the tests of the cache.
  uint64_t DeviceReads() const { return deviceReads_; }

 private:
  struct Window {
    uint64_t offset = 0;
    size_t valid = 0;
    std::array<uint8_t, kWindow> bytes;
    bool Holds(uint64_t at) const { return at >= offset && at - offset < valid; }
  };
  void Load(Window& window, uint64_t offset);

  Volume& volume_;
  // Allocated on first use: an idle scanner holds no buffers.
  std::unique_ptr<Window> first_, second_;
  uint64_t deviceReads_ = 0;
};

}  // namespace undelete
