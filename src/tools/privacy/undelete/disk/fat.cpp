#include "disk/fat.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "disk/scan_tree.h"
#include "disk/scanners.h"
#include "disk/volume.h"
#include "formats/code_pages.h"

namespace undelete {
namespace fat {
namespace {

using formats::ByteReader;
using formats::ByteView;

bool PowerOfTwo(uint64_t n) { return n != 0 && (n & (n - 1)) == 0; }

// Trailing blanks go before the decoding, which may read two bytes as one character.
std::wstring Trimmed(ByteView bytes, bool lower, const OemText& oem) {
  while (!bytes.empty() && bytes.back() == ' ') bytes = bytes.first(bytes.size() - 1);
  std::wstring text = oem ? oem(bytes) : Oem437(bytes);
  return lower ? formats::Lower(text) : text;
}

}  // namespace

std::wstring Oem437(ByteView bytes) {
  std::wstring text;
  for (const uint8_t byte : bytes) text += formats::FromOem437(byte);
  return text;
}

std::optional<Geometry> ParseBoot(ByteView boot, uint64_t volumeBytes) {
  ByteReader reader(boot);
  Geometry geometry;
  geometry.bytesPerSector = reader.Seek(0x0B).U16();
  const uint32_t sectorsPerCluster = reader.U8();
  const uint32_t reserved = reader.U16();
  const uint32_t fats = reader.U8();
  geometry.rootEntries = reader.U16();
  uint64_t totalSectors = reader.U16();
  reader.U8();  // the media byte
  uint64_t fatSectors = reader.U16();
  reader.Seek(0x20);
  if (totalSectors == 0) totalSectors = reader.U32();
  reader.Seek(0x24);
  const uint32_t fatSectors32 = reader.U32();
  if (fatSectors == 0) fatSectors = fatSectors32;
  geometry.rootCluster = reader.Seek(0x2C).U32();
  if (!reader.Ok()) return std::nullopt;
  const uint32_t sector = geometry.bytesPerSector;
  if (!PowerOfTwo(sector) || sector < 512 || sector > 4096 || !PowerOfTwo(sectorsPerCluster) ||
      sectorsPerCluster > 128 || reserved == 0 || fats == 0 || fats > 4 || fatSectors == 0 || totalSectors == 0) {
    return std::nullopt;
  }
  geometry.clusterSize = sector * sectorsPerCluster;
  const uint64_t rootSectors = (uint64_t{geometry.rootEntries} * 32 + sector - 1) / sector;
  const uint64_t firstData = reserved + fatSectors * fats + rootSectors;
  if (firstData >= totalSectors) return std::nullopt;
  const uint64_t clusters = (totalSectors - firstData) / sectorsPerCluster;
  if (clusters == 0 || clusters > 0x0FFFFFF5) return std::nullopt;
  geometry.type = clusters <= 4084 ? FileSystem::Fat12 : clusters <= 65524 ? FileSystem::Fat16 : FileSystem::Fat32;
  // A damaged or cut-off volume may claim far more than it holds; clusters past its end are never read.
  const uint64_t present = volumeBytes / sector;
  geometry.clusterCount =
      static_cast<uint32_t>(std::min(clusters, present > firstData ? (present - firstData) / sectorsPerCluster : 0));
  // The table must have an entry for every cluster.
  const uint64_t entryBits = geometry.type == FileSystem::Fat12 ? 12 : geometry.type == FileSystem::Fat16 ? 16 : 32;
  if (fatSectors * sector * 8 < (clusters + 2) * entryBits) return std::nullopt;
  const bool fat32 = geometry.type == FileSystem::Fat32;
  if (fat32 ? geometry.rootEntries != 0 || !geometry.Valid(geometry.rootCluster) : geometry.rootEntries == 0) {
    return std::nullopt;
  }
  geometry.fatOffset = uint64_t{reserved} * sector;
  geometry.rootOffset = geometry.fatOffset + fatSectors * fats * sector;
  geometry.dataOffset = firstData * sector;
  geometry.totalBytes = clusters * geometry.clusterSize;
  const size_t extended = fat32 ? 0x42 : 0x26;
  if (reader.Seek(extended).U8() == 0x29) {
    geometry.serial = reader.U32();
    geometry.label = Trimmed(reader.Take(11), false, {});
    if (geometry.label == L"NO NAME") geometry.label.clear();
  }
  return geometry;
}

std::wstring ShortName(ByteView entry, const OemText& oem) {
  ByteReader reader(entry);
  const ByteView base = reader.Take(8);
  const ByteView extension = reader.Take(3);
  const uint8_t caseBits = reader.Seek(12).U8();
  if (!reader.Ok()) return {};
  uint8_t bytes[8];
  std::ranges::copy(base, bytes);
  // 0x05 stands for a first byte of 0xE5, which would otherwise read as the deletion mark; a deleted entry has lost
  // its first character to that mark.
  if (bytes[0] == 0x05)
    bytes[0] = 0xE5;
  else if (bytes[0] == 0xE5)
    bytes[0] = '$';
  std::wstring name = Trimmed(bytes, caseBits & 0x08, oem);
  const std::wstring ext = Trimmed(extension, caseBits & 0x10, oem);
  if (!ext.empty()) name += L"." + ext;
  return name;
}

uint64_t DosTime(uint16_t date, uint16_t time, uint8_t hundredths) {
  const int year = 1980 + (date >> 9), month = date >> 5 & 15, day = date & 31;
  const int hour = time >> 11, minute = time >> 5 & 63, second = (time & 31) * 2;
  if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) return 0;
  // Days since 1 January 1601, by the usual count of a civil calendar from March.
  const int y = year - (month <= 2);
  const int era = y / 400, yoe = y % 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t days = era * 146097LL + yoe * 365 + yoe / 4 - yoe / 100 + doy - 584694;
  const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  return static_cast<uint64_t>(seconds) * 10000000 + uint64_t{hundredths} * 100000;
}

}  // namespace fat

namespace {

using fat::Geometry;
using fat::OemText;
using formats::ByteReader;
using formats::ByteView;

// A directory holds at most 65,536 entries.
constexpr uint64_t kDirectoryLimit = 65536 * 32;

class FatVolume {
 public:
  FatVolume(Volume& volume, const Geometry& geometry) : disk_(volume), geometry_(geometry) {}

  DiskBuffer& Disk() { return disk_; }

  // The table's entry for a cluster; an unreadable one reads as an end mark.
  uint32_t Next(uint64_t cluster) {
    uint8_t bytes[4] = {};
    const FileSystem type = geometry_.type;
    const uint64_t offset =
        type == FileSystem::Fat12 ? cluster + cluster / 2 : cluster * (type == FileSystem::Fat16 ? 2 : 4);
    const size_t width = type == FileSystem::Fat32 ? 4 : 2;
    if (!disk_.ReadAll(geometry_.fatOffset + offset, std::span(bytes, width))) return geometry_.LowestEndMark();
    const uint32_t value = bytes[0] | bytes[1] << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
    if (type == FileSystem::Fat12) return cluster & 1 ? value >> 4 : value & 0xFFF;
    return type == FileSystem::Fat16 ? value : value & 0x0FFFFFFF;
  }

  // A deleted file's clusters are no longer chained; they are taken to follow each other from the first.
  static uint64_t DeletedClusters(uint64_t size, uint32_t clusterSize) {
    return std::max<uint64_t>(1, (size + clusterSize - 1) / clusterSize);
  }

  // The bytes of a folder: the fixed root, a live chain, or a deleted folder's first cluster.
  formats::Bytes Directory(uint64_t first, bool deleted, bool fixedRoot) {
    formats::Bytes bytes;
    if (fixedRoot) {
      bytes.resize(uint64_t{geometry_.rootEntries} * 32);
      bytes.resize(disk_.Read(geometry_.rootOffset, bytes));
      return bytes;
    }
    const uint64_t limit = std::max<uint64_t>(1, kDirectoryLimit / geometry_.clusterSize);
    std::unordered_set<uint64_t> seen;
    for (uint64_t cluster = first; geometry_.Valid(cluster) && seen.size() < limit && seen.insert(cluster).second;) {
      const size_t at = bytes.size();
      bytes.resize(at + geometry_.clusterSize);
      if (!disk_.ReadAll(geometry_.ClusterOffset(cluster), std::span(bytes).subspan(at))) {
        bytes.resize(at);
        break;
      }
      if (deleted) break;
      // A chain ends at 0, at the bad-cluster mark, at every end mark and where it comes back to itself.
      cluster = Next(cluster);
    }
    return bytes;
  }

 private:
  DiskBuffer disk_;
  const Geometry& geometry_;
};

struct Entry {
  FoundFile file;
  uint64_t cluster = 0;
};

uint8_t Checksum(ByteView shortName) {
  uint8_t sum = 0;
  for (const uint8_t byte : shortName.first(11)) sum = static_cast<uint8_t>(((sum & 1) << 7) + (sum >> 1) + byte);
  return sum;
}

bool ValidNameByte(uint8_t c) {
  if (c < 0x20 || c == 0x22 || c == 0x2E || c == 0x2F || c == 0x7C) return false;
  return !(c >= 0x2A && c <= 0x2C) && !(c >= 0x3A && c <= 0x3F) && !(c >= 0x5B && c <= 0x5D);
}

// The thirteen characters of one long-name piece, up to a 0; 0xFFFF fills the rest.
void AppendPiece(ByteView piece, std::wstring& name) {
  ByteReader reader(piece);
  for (const size_t offset : {1, 3, 5, 7, 9, 14, 16, 18, 20, 22, 24, 28, 30}) {
    const uint16_t c = reader.Seek(offset).U16();
    if (c == 0) return;
    if (c != 0xFFFF) name += static_cast<wchar_t>(c);
  }
}

// The piece nearest the short entry holds the beginning.
std::wstring LongName(const std::vector<ByteView>& pieces) {
  std::wstring name;
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) AppendPiece(*piece, name);
  return name;
}

// The entries of one folder's bytes that name files or folders.
template <class Visit>
void Entries(ByteView bytes, const Geometry& geometry, const OemText& oem, std::stop_token stop, Visit visit) {
  const FileSystem type = geometry.type;
  std::vector<ByteView> pieces;
  for (size_t at = 0; at + 32 <= bytes.size() && !stop.stop_requested(); at += 32) {
    const ByteView slot = bytes.subspan(at, 32);
    ByteReader reader(slot);
    const uint8_t first = slot[0], attributes = slot[11];
    if (first == 0) break;
    if (attributes >= 64) {
      pieces.clear();
      continue;
    }
    if ((attributes & 0x0F) == 0x0F) {
      // Twenty pieces hold the longest name.
      if (pieces.size() == 20) pieces.erase(pieces.begin());
      pieces.push_back(slot);
      continue;
    }
    std::vector<ByteView> longName;
    longName.swap(pieces);
    reader.Seek(20);
    const uint32_t high = reader.U16();
    reader.Seek(26);
    const uint32_t low = reader.U16();
    const uint32_t size = reader.U32();
    const uint64_t cluster = (type == FileSystem::Fat32 ? high << 16 : 0) | low;
    if ((cluster != 0 && !geometry.Valid(cluster)) || (cluster == 0 && size != 0) || (attributes & 0x08)) continue;
    // A first byte of 0x05 stands for 0xE5 (a character of many code pages, a lead byte of some) and is tested as that.
    const auto valid = [](uint8_t c) { return c == 0xE5 || ValidNameByte(c); };
    if (!valid(first == 0x05 ? 0xE5 : first) || !std::ranges::all_of(slot.subspan(1, 10), valid) || first == 0x20) {
      continue;
    }
    const bool deleted = first == 0xE5;
    // Pieces belong to this entry when their checksum says so; a deleted entry's first byte is gone, so there
    // the pieces need only be deleted as well and agree among themselves.
    const bool ownPieces = !longName.empty() && std::ranges::all_of(longName, [&](ByteView piece) {
      return deleted ? piece[0] == 0xE5 && piece[13] == longName[0][13] : piece[13] == Checksum(slot);
    });
    Entry entry;
    entry.cluster = cluster;
    FoundFile& file = entry.file;
    file.name = ownPieces ? LongName(longName) : L"";
    if (file.name.empty()) file.name = fat::ShortName(slot, oem);
    file.attributes = attributes;
    file.size = size;
    file.folder = attributes & 0x10;
    file.deleted = deleted;
    file.localTimes = true;
    file.system = type;
    file.location = cluster;
    reader.Seek(13);
    const uint8_t hundredths = reader.U8();
    const uint16_t createdTime = reader.U16(), createdDate = reader.U16();
    reader.Seek(22);
    const uint16_t writtenTime = reader.U16(), writtenDate = reader.U16();
    file.created = fat::DosTime(createdDate, createdTime, std::min<uint8_t>(hundredths, 199));
    file.written = fat::DosTime(writtenDate, writtenTime);
    if (file.folder) file.size = 0;
    visit(std::move(entry));
  }
}

uint8_t Condition(FatVolume& volume, const Geometry& geometry, uint64_t first, uint64_t size, std::stop_token stop) {
  if (size == 0) return 100;
  if (first == 0) return 0;
  const uint64_t clusters = FatVolume::DeletedClusters(size, geometry.clusterSize);
  uint64_t free = 0;
  for (uint64_t i = 0; i < clusters && geometry.Valid(first + i); ++i) {
    if (i % 16 == 0 && stop.stop_requested()) return 0;
    free += volume.Next(first + i) == 0;
  }
  return static_cast<uint8_t>(free * 100 / clusters);
}

}  // namespace

Error ScanFat(Volume& volume, const ScanOptions& options, std::stop_token stop, const ScanEvents& events) {
  formats::Bytes boot(512);
  DiskBuffer probe(volume);
  if (!probe.ReadAll(0, boot)) return Error::CouldNotReadDisk;
  const std::optional<Geometry> geometry = fat::ParseBoot(boot, volume.ByteSize());
  if (!geometry) return Error::InvalidParameter;
  FatVolume fat(volume, *geometry);
  ScanTree tree(options, events);

  struct Waiting {
    size_t node;
    uint64_t cluster;
    bool deleted;
    bool root;
    // It and every folder above it are live: the one path to it that the volume itself keeps.
    bool live;
  };
  FoundFile root;
  root.name = RootName(options.drive, options.label.empty() ? geometry->label : options.label);
  root.size = geometry->totalBytes;
  root.system = geometry->type;
  const bool fixedRoot = geometry->type != FileSystem::Fat32;
  root.location = fixedRoot ? 0 : geometry->rootCluster;
  std::deque<Waiting> waiting{{tree.AddFolder(root, ScanTree::kNone), root.location, false, true, true}};
  // A folder that repeats one on the path above it is dropped, which ends loops. Other folders may share a first
  // cluster: a live folder often takes the one that a deleted folder had, and a folder made and deleted again and
  // again leaves many deleted entries that name the same cluster, each of which shows that live folder's entries
  // again. Damage can make many paths lead to the same folders, so each cluster is walked a few times at most,
  // counted apart for the folders on a live path and the others: deleted entries, and what they show, however many,
  // never keep a live folder from being walked on its own path.
  constexpr uint32_t kWalksPerCluster = 8;
  std::unordered_map<uint64_t, uint32_t> walks[2];
  const auto onPath = [&](size_t node, uint64_t cluster) {
    for (; node != ScanTree::kNone; node = tree.Parent(node)) {
      if (tree.Folder(node).location == cluster) return true;
    }
    return false;
  };
  for (size_t done = 0; !waiting.empty(); ++done) {
    tree.Progress(done, done + waiting.size());
    if (stop.stop_requested()) return Error::UserAbort;
    const Waiting folder = waiting.front();
    waiting.pop_front();
    const formats::Bytes bytes = fat.Directory(folder.cluster, folder.deleted, folder.root && fixedRoot);
    Entries(bytes, *geometry, options.oemText, stop, [&](Entry&& entry) {
      if (entry.file.folder) {
        if (!geometry->Valid(entry.cluster) || tree.Depth(folder.node) >= ScanTree::kDepthLimit ||
            onPath(folder.node, entry.cluster) ||
            ++walks[!folder.live || entry.file.deleted][entry.cluster] > kWalksPerCluster) {
          return;
        }
        const bool deleted = entry.file.deleted;
        waiting.push_back({tree.AddFolder(std::move(entry.file), folder.node), entry.cluster, deleted, false,
                           folder.live && !deleted});
      } else if (entry.file.deleted) {
        entry.file.condition = Condition(fat, *geometry, entry.cluster, entry.file.size, stop);
        tree.Offer(std::move(entry.file), folder.node);
      }
    });
  }
  if (stop.stop_requested()) return Error::UserAbort;
  tree.Progress(1, 1);
  return Error::NoError;
}

Recovered RecoverFat(DiskBuffer& disk, const Geometry& geometry, const FoundFile& file, formats::Sink& out,
                     std::stop_token stop, const std::function<void(int)>& progress) {
  const uint64_t first = file.location, clusterSize = geometry.clusterSize;
  return Copy(
      file.size,
      [&](uint64_t position, std::span<uint8_t> into) {
        bool whole = true;
        while (!into.empty()) {
          const uint64_t cluster = first + position / clusterSize, offset = position % clusterSize;
          const size_t count = static_cast<size_t>(std::min<uint64_t>(clusterSize - offset, into.size()));
          const size_t got = first != 0 && geometry.Valid(cluster)
                                 ? disk.Read(geometry.ClusterOffset(cluster) + offset, into.first(count))
                                 : 0;
          if (got < count) {
            std::fill(into.begin() + got, into.begin() + count, uint8_t{0});
            whole = false;
          }
          into = into.subspan(count);
          position += count;
        }
        return whole;
      },
      out, stop, progress);
}

}  // namespace undelete
