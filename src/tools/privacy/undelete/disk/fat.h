// FAT12, FAT16 and FAT32 on disk: the BIOS parameter block, the table and the directory entries.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "disk/errors.h"
#include "formats/bytes.h"

namespace undelete::fat {

struct Geometry {
  FileSystem type = FileSystem::Unknown;
  uint32_t bytesPerSector = 0;
  uint32_t clusterSize = 0;
  uint32_t rootEntries = 0;
  uint32_t rootCluster = 0;  // FAT32
  uint64_t fatOffset = 0;
  uint64_t rootOffset = 0;  // FAT12 and FAT16
  uint64_t dataOffset = 0;
  uint32_t clusterCount = 0;
  uint32_t serial = 0;
  std::wstring label;
  uint64_t totalBytes = 0;

  // Clusters 2 to count + 1 exist.
  bool Valid(uint64_t cluster) const { return cluster >= 2 && cluster <= uint64_t{clusterCount} + 1; }
  uint64_t ClusterOffset(uint64_t cluster) const { return dataOffset + (cluster - 2) * clusterSize; }
  // From this value up, a table entry ends a chain.
  uint32_t LowestEndMark() const {
    return type == FileSystem::Fat12 ? 0xFF8 : type == FileSystem::Fat16 ? 0xFFF8 : 0x0FFFFFF8;
  }
};

// The geometry of a BIOS parameter block, or nothing when no real volume can have it. The type is the one that the
// block declares; the clusters that count are only those that lie on the `volumeBytes` of the volume.
std::optional<Geometry> ParseBoot(formats::ByteView boot, uint64_t volumeBytes);

// The text of a short name's bytes in an OEM code page. The program passes the system's own; empty means 437.
using OemText = std::function<std::wstring(formats::ByteView)>;
std::wstring Oem437(formats::ByteView bytes);

// A short name's eleven bytes as text: OEM characters, the case that the entry records, "." before an extension.
std::wstring ShortName(formats::ByteView entry, const OemText& oem = {});
// A DOS date and time as a FILETIME on the same clock; 0 for an impossible date.
uint64_t DosTime(uint16_t date, uint16_t time, uint8_t hundredths = 0);

}  // namespace undelete::fat
