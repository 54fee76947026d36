#include "disk/ntfs.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "disk/lznt1.h"
#include "formats/strings.h"

namespace undelete::ntfs {
namespace {

using formats::ByteReader;
using formats::ByteView;

constexpr uint64_t kReferenceMask = 0xFFFFFFFFFFFF;
// Far beyond any real file, and small enough that cluster arithmetic cannot overflow.
constexpr uint64_t kVcnLimit = uint64_t{1} << 40;
constexpr uint32_t kFixupStride = 512;
constexpr uint64_t kListLimit = 65536;
constexpr size_t kUnitLimit = 4 << 20;

bool PowerOfTwo(uint64_t n) { return n != 0 && (n & (n - 1)) == 0; }

int64_t SignExtend(uint64_t value, size_t bytes) {
  if (bytes == 0 || bytes >= 8) return static_cast<int64_t>(value);
  const uint64_t sign = uint64_t{1} << (bytes * 8 - 1);
  return static_cast<int64_t>((value ^ sign) - sign);
}

// Parses into an attribute that may have held another, so that its buffers serve again.
bool ParseAttribute(ByteView bytes, uint64_t clusterCount, Attribute& attribute) {
  ByteReader reader(bytes);
  attribute.type = reader.U32();
  reader.Seek(8);
  attribute.resident = reader.U8() == 0;
  const uint8_t nameLength = reader.U8();
  const uint16_t nameOffset = reader.U16();
  attribute.flags = reader.U16();
  attribute.id = reader.U16();
  attribute.name.clear();
  attribute.value.clear();
  attribute.runs.clear();
  attribute.firstVcn = attribute.size = attribute.initialized = 0;
  attribute.unitExponent = 0;
  attribute.runsDamaged = false;
  if (nameLength > 0) attribute.name = formats::FromUtf16(reader.Seek(nameOffset).Take(nameLength * 2u));
  if (attribute.resident) {
    reader.Seek(0x10);
    const uint32_t length = reader.U32();
    const uint16_t offset = reader.U16();
    const ByteView value = reader.Seek(offset).Take(length);
    attribute.value.assign(value.begin(), value.end());
    attribute.size = attribute.initialized = value.size();
  } else {
    reader.Seek(0x10);
    attribute.firstVcn = reader.U64();
    reader.U64();  // the last VCN, which the runs tell as well
    const uint16_t runsOffset = reader.U16();
    attribute.unitExponent = reader.U16();
    reader.Seek(0x30);
    attribute.size = reader.U64();
    attribute.initialized = reader.U64();
    if (!reader.Ok() || attribute.firstVcn >= kVcnLimit || runsOffset >= bytes.size()) return false;
    // A negative size is damage; such a file has no data to speak of.
    if (attribute.size >> 63) attribute.size = 0;
    attribute.initialized = std::min(attribute.initialized, attribute.size);
    attribute.runsDamaged =
        !DecodeRunsInto(bytes.subspan(runsOffset), attribute.firstVcn, clusterCount, attribute.runs);
  }
  return reader.Ok();
}

bool Wanted(uint32_t type) {
  switch (type) {
    case type::StandardInformation:
    case type::AttributeList:
    case type::FileName:
    case type::VolumeName:
    case type::Data:
    case type::Bitmap:
    case type::LoggedUtilityStream: return true;
    default: return false;
  }
}

}  // namespace

std::optional<Geometry> ParseBoot(ByteView boot, uint64_t volumeBytes) {
  ByteReader reader(boot);
  if (formats::AsChars(reader.Seek(3).Take(8)) != "NTFS    ") return std::nullopt;
  Geometry geometry;
  geometry.bytesPerSector = reader.Seek(0x0B).U16();
  const uint8_t sectorsField = reader.U8();
  reader.Seek(0x28);
  const uint64_t totalSectors = reader.U64();
  geometry.mftCluster = reader.U64();
  reader.U64();  // the mirror's cluster
  const auto recordField = static_cast<int8_t>(reader.U8());
  reader.Seek(0x48);
  geometry.serial = reader.U64();
  if (!reader.Ok()) return std::nullopt;
  if (!PowerOfTwo(geometry.bytesPerSector) || geometry.bytesPerSector < 256 || geometry.bytesPerSector > 4096) {
    return std::nullopt;
  }
  // Clusters of more than 128 sectors are written as a negative power of two.
  if (sectorsField > 0x80 && 256 - sectorsField > 12) return std::nullopt;
  const uint64_t sectors = sectorsField <= 0x80 ? sectorsField : uint64_t{1} << (256 - sectorsField);
  if (!PowerOfTwo(sectors)) return std::nullopt;
  const uint64_t clusterSize = sectors * geometry.bytesPerSector;
  if (clusterSize > (uint64_t{2} << 20)) return std::nullopt;
  geometry.clusterSize = static_cast<uint32_t>(clusterSize);
  uint64_t recordSize;
  if (recordField < 0) {
    if (recordField < -16 || recordField > -9) return std::nullopt;
    recordSize = uint64_t{1} << -recordField;
  } else {
    recordSize = uint64_t{static_cast<uint8_t>(recordField)} * clusterSize;
  }
  if (recordSize < 512 || recordSize > 65536 || recordSize % kFixupStride != 0) return std::nullopt;
  geometry.recordSize = static_cast<uint32_t>(recordSize);
  if (totalSectors == 0 || totalSectors > (uint64_t{1} << 48)) return std::nullopt;
  geometry.clusterCount = std::min(totalSectors * geometry.bytesPerSector, volumeBytes) / clusterSize;
  if (geometry.mftCluster == 0 || geometry.mftCluster >= geometry.clusterCount) return std::nullopt;
  return geometry;
}

std::vector<Run> DecodeRuns(ByteView bytes, uint64_t firstVcn, uint64_t clusterCount, bool* damaged) {
  std::vector<Run> runs;
  const bool sound = DecodeRunsInto(bytes, firstVcn, clusterCount, runs);
  if (damaged) *damaged = !sound;
  return runs;
}

bool DecodeRunsInto(ByteView bytes, uint64_t firstVcn, uint64_t clusterCount, std::vector<Run>& runs) {
  ByteReader reader(bytes);
  uint64_t vcn = firstVcn;
  int64_t cluster = 0;
  while (true) {
    const uint8_t header = reader.U8();
    if (reader.Ok() && header == 0) return true;
    const size_t lengthSize = header & 0x0F, offsetSize = header >> 4;
    if (!reader.Ok() || lengthSize == 0 || lengthSize > 8 || offsetSize > 8) return false;
    const uint64_t length = reader.Number(lengthSize);
    const int64_t offset = SignExtend(reader.Number(offsetSize), offsetSize);
    if (!reader.Ok() || length == 0 || length > kVcnLimit - vcn) return false;
    Run run{vcn, -1, length};
    if (offsetSize > 0) {
      // Relative to the run before; a sum that leaves the volume is damage.
      if ((offset > 0 && cluster > INT64_MAX - offset) || cluster + offset < 0) return false;
      cluster += offset;
      if (static_cast<uint64_t>(cluster) >= clusterCount || length > clusterCount - cluster) return false;
      run.cluster = cluster;
    }
    runs.push_back(run);
    vcn += length;
  }
}

bool ApplyFixups(std::span<uint8_t> record) {
  ByteReader reader(record);
  if (formats::AsChars(reader.Take(4)) != "FILE") return false;
  const uint16_t arrayOffset = reader.U16();
  const uint16_t count = reader.U16();
  if (!reader.Ok()) return false;
  if (count == 0) return true;
  if (uint64_t{arrayOffset} + count * 2u > record.size() || (count - 1u) * uint64_t{kFixupStride} > record.size()) {
    return false;
  }
  const uint8_t* array = record.data() + arrayOffset;
  for (size_t i = 1; i < count; ++i) {
    uint8_t* end = record.data() + i * kFixupStride - 2;
    if (end[0] != array[0] || end[1] != array[1]) return false;
    end[0] = array[i * 2];
    end[1] = array[i * 2 + 1];
  }
  return true;
}

std::optional<Record> ParseRecord(ByteView bytes, uint64_t number, uint64_t clusterCount) {
  Record record;
  std::vector<Attribute> spare;
  if (!ParseRecordInto(bytes, number, clusterCount, record, spare)) return std::nullopt;
  return record;
}

bool ParseRecordInto(ByteView bytes, uint64_t number, uint64_t clusterCount, Record& record,
                     std::vector<Attribute>& spare) {
  for (Attribute& attribute : record.attributes) spare.push_back(std::move(attribute));
  record.attributes.clear();
  ByteReader reader(bytes);
  record.number = number;
  reader.Seek(0x10);
  record.sequence = reader.U16();
  reader.U16();  // the link count
  const uint16_t first = reader.U16();
  record.flags = reader.U16();
  reader.Seek(0x20);
  record.base = reader.U64() & kReferenceMask;
  if (!reader.Ok() || first >= bytes.size()) return false;
  for (size_t at = first; at + 8 <= bytes.size();) {
    reader.Seek(at);
    const uint32_t type = reader.U32();
    const uint32_t length = reader.U32() & 0xFFFF;
    if (type == 0xFFFFFFFF || length < 0x10 || length > bytes.size() - at) break;
    if (Wanted(type)) {
      if (spare.empty()) spare.emplace_back();
      // A damaged attribute is left out; the others may still tell enough.
      if (ParseAttribute(bytes.subspan(at, length), clusterCount, spare.back())) {
        record.attributes.push_back(std::move(spare.back()));
        spare.pop_back();
      }
    }
    at += length;
  }
  return true;
}

std::optional<FileName> NameOf(const std::vector<Attribute>& names) {
  std::optional<FileName> found;
  for (const Attribute& attribute : names) {
    if (attribute.type != type::FileName) continue;
    ByteReader reader(attribute.value);
    FileName name;
    name.parent = reader.U64() & kReferenceMask;
    reader.Seek(0x40);
    const uint8_t length = reader.U8();
    const uint8_t space = reader.U8();
    name.name = formats::FromUtf16(reader.Take(length * 2u));
    if (!reader.Ok() || name.name.empty()) continue;
    // The short DOS name only when there is nothing better.
    if (space != 2) return name;
    if (!found) found = std::move(name);
  }
  return found;
}

std::optional<StandardInformation> StandardInformationOf(const std::vector<Attribute>& information) {
  for (const Attribute& attribute : information) {
    if (attribute.type != type::StandardInformation) continue;
    ByteReader reader(attribute.value);
    StandardInformation result;
    result.created = reader.U64();
    result.written = reader.U64();
    reader.Seek(0x20);
    result.attributes = reader.U32();
    if (reader.Ok()) return result;
  }
  return std::nullopt;
}

std::optional<Mft> Mft::Open(DiskBuffer& disk) {
  formats::Bytes boot(512);
  if (!disk.ReadAll(0, boot)) return std::nullopt;
  const std::optional<Geometry> geometry = ParseBoot(boot, disk.Disk().ByteSize());
  if (!geometry) return std::nullopt;
  Mft mft(disk, *geometry);
  const std::optional<Record> own = mft.ReadRecord(0);
  if (!own) return std::nullopt;
  const std::optional<DataStream> data = mft.Data(*own, L"");
  if (!data || data->resident) return std::nullopt;
  // Runs that come back to clusters that an earlier run holds, and holes, hold no records of their own: a damaged
  // list must not make the same records count many times over. Nor is an MFT larger than its volume.
  std::map<uint64_t, uint64_t> held;  // first cluster to the one after the last
  uint64_t clusters = 0;
  for (Run run : data->runs) {
    if (clusters >= geometry->clusterCount) break;
    run.length = std::min(run.length, geometry->clusterCount - clusters);
    if (run.cluster >= 0) {
      const uint64_t first = static_cast<uint64_t>(run.cluster), last = first + run.length;
      const auto after = held.lower_bound(last);
      if (after != held.begin() && std::prev(after)->second > first) {
        run.cluster = -1;
      } else {
        held.emplace(first, last);
      }
    }
    mft.runs_.push_back(run);
    clusters += run.length;
  }
  mft.dataSize_ = data->size;
  return mft;
}

uint64_t Mft::RecordCount() const {
  uint64_t bytes = 0;
  for (const Run& run : runs_) bytes += run.length * geometry_.clusterSize;
  return std::min(bytes, dataSize_) / geometry_.recordSize;
}

uint64_t Mft::RecordOffset(uint64_t number) const {
  if (number >= kVcnLimit) return UINT64_MAX;
  uint64_t byte = number * geometry_.recordSize;
  if (runs_.empty()) return geometry_.mftCluster * geometry_.clusterSize + byte;
  for (const Run& run : runs_) {
    const uint64_t runBytes = run.length * geometry_.clusterSize;
    if (byte < runBytes)
      return run.cluster < 0 ? UINT64_MAX : static_cast<uint64_t>(run.cluster) * geometry_.clusterSize + byte;
    byte -= runBytes;
  }
  return UINT64_MAX;
}

std::pair<uint64_t, uint64_t> Mft::RecordSpan(uint64_t number) const {
  if (number >= kVcnLimit) return {0, 0};
  uint64_t byte = number * geometry_.recordSize;
  for (const Run& run : runs_) {
    const uint64_t runBytes = run.length * geometry_.clusterSize;
    if (byte < runBytes) {
      if (run.cluster < 0) return {0, 0};
      return {static_cast<uint64_t>(run.cluster) * geometry_.clusterSize + byte,
              (runBytes - byte) / geometry_.recordSize};
    }
    byte -= runBytes;
  }
  return {0, 0};
}

bool Mft::ReadRecordBytes(uint64_t number, formats::Bytes& bytes) {
  const uint64_t offset = RecordOffset(number);
  bytes.resize(geometry_.recordSize);
  ++recordReads_;
  return offset != UINT64_MAX && disk_->ReadAll(offset, bytes) && ApplyFixups(bytes);
}

std::optional<Record> Mft::ReadRecord(uint64_t number) {
  formats::Bytes bytes;
  if (!ReadRecordBytes(number, bytes)) return std::nullopt;
  return ParseRecord(bytes, number, geometry_.clusterCount);
}

std::vector<Attribute> Mft::Find(const Record& record, uint32_t wanted) {
  std::vector<Attribute> found;
  const bool listed =
      std::ranges::find(record.attributes, type::AttributeList, &Attribute::type) != record.attributes.end();
  for (const Attribute& attribute : listed ? Gathered(record).attributes : record.attributes) {
    if (attribute.type == wanted) found.push_back(attribute);
  }
  return found;
}

Record Mft::Gathered(const Record& record) {
  const auto list = std::ranges::find(record.attributes, type::AttributeList, &Attribute::type);
  if (list == record.attributes.end()) return record;
  Record gathered;
  gathered.number = record.number;
  gathered.sequence = record.sequence;
  gathered.flags = record.flags;
  gathered.base = record.base;
  formats::Bytes entries;
  if (list->resident) {
    entries = list->value;
  } else if (list->size <= kListLimit) {
    DataStream stream;
    stream.resident = false;
    stream.size = stream.initialized = list->size;
    stream.runs = list->runs;
    DataReader reader(*disk_, geometry_, std::move(stream));
    entries.resize(list->size);
    entries.resize(reader.Read(0, entries));
  }
  std::map<uint64_t, std::optional<Record>> others;
  std::set<std::pair<uint64_t, uint16_t>> taken;
  ByteReader reader(entries);
  for (size_t at = 0; at + 0x1A <= entries.size();) {
    reader.Seek(at);
    const uint32_t type = reader.U32();
    const uint16_t length = reader.U16();
    reader.Seek(at + 0x10);
    const uint64_t number = reader.U64() & kReferenceMask;
    const uint16_t id = reader.U16();
    if (length < 0x1A) break;
    at += length;
    if (!Wanted(type) || type == type::AttributeList || !taken.insert({number, id}).second) continue;
    const Record* holder = &record;
    if (number != record.number) {
      auto [place, added] = others.try_emplace(number);
      if (added) {
        place->second = ReadRecord(number);
        // Only an extension record of this very file may contribute.
        if (place->second && place->second->base != record.number) place->second.reset();
      }
      if (!place->second) continue;
      holder = &*place->second;
    }
    for (const Attribute& attribute : holder->attributes) {
      if (attribute.type == type && attribute.id == id) {
        gathered.attributes.push_back(attribute);
        break;
      }
    }
  }
  return gathered;
}

std::optional<DataStream> Mft::Data(const Record& record, std::wstring_view name, bool withValue) {
  std::optional<Record> gathered;
  if (record.Listed()) gathered = Gathered(record);
  // Most files have their data in one piece, which needs no list.
  const Attribute* one = nullptr;
  std::vector<const Attribute*> many;
  for (const Attribute& attribute : (gathered ? *gathered : record).attributes) {
    if (attribute.type != type::Data || attribute.name != name) continue;
    if (one && many.empty()) many.push_back(one);
    if (one) many.push_back(&attribute);
    one = &attribute;
  }
  if (!one) return std::nullopt;
  std::ranges::stable_sort(many, {}, [](const Attribute* piece) { return piece->firstVcn; });
  const std::span<const Attribute* const> pieces = many.empty() ? std::span(&one, 1) : std::span(many);
  const Attribute& first = *pieces.front();
  DataStream stream;
  stream.resident = first.resident;
  stream.compressed = first.Compressed();
  stream.encrypted = first.Encrypted();
  stream.unitExponent = first.unitExponent;
  stream.size = first.size;
  stream.initialized = first.initialized;
  if (first.resident) {
    if (withValue) stream.value = first.value;
    return stream;
  }
  uint64_t end = 0;
  for (const Attribute* piece : pieces) {
    if (piece->resident) continue;
    stream.runsDamaged = stream.runsDamaged || piece->runsDamaged;
    for (const Run& run : piece->runs) {
      // Pieces that overlap are damage: the first word stands.
      if (run.vcn < end) continue;
      stream.runs.push_back(run);
      end = run.vcn + run.length;
    }
  }
  // No file is larger than its volume. A damaged record may claim so, up to 2^63 - 1 bytes; its runs tell better.
  const uint64_t volumeBytes = geometry_.clusterCount * geometry_.clusterSize;
  if (stream.size > volumeBytes) {
    stream.size = std::min(end * geometry_.clusterSize, volumeBytes);
    stream.initialized = std::min(stream.initialized, stream.size);
    stream.sizeCut = true;
  }
  return stream;
}

std::vector<std::wstring> Mft::StreamNames(const Record& record) {
  std::vector<std::wstring> names;
  for (const Attribute& attribute : Find(record, type::Data)) {
    if (!attribute.name.empty() && std::ranges::find(names, attribute.name) == names.end()) {
      names.push_back(attribute.name);
    }
  }
  return names;
}

DataReader::DataReader(DiskBuffer& disk, const Geometry& geometry, DataStream stream)
    : disk_(disk), geometry_(geometry), stream_(std::move(stream)) {
  if (stream_.resident) {
    stream_.size = stream_.initialized = stream_.value.size();
  } else if (stream_.compressed) {
    // An exponent of 0 on a compressed stream stands for the usual 16 clusters.
    const uint16_t exponent = stream_.unitExponent == 0 ? 4 : stream_.unitExponent;
    if (exponent > 12 || (uint64_t{geometry_.clusterSize} << exponent) > kUnitLimit) {
      whole_ = false;
      unitClusters_ = 0;
    } else {
      unitClusters_ = uint64_t{1} << exponent;
    }
  }
}

const Run* DataReader::RunAt(uint64_t vcn) const {
  const auto after = std::ranges::upper_bound(stream_.runs, vcn, {}, &Run::vcn);
  if (after == stream_.runs.begin()) return nullptr;
  const Run& run = *std::prev(after);
  return vcn - run.vcn < run.length ? &run : nullptr;
}

void DataReader::ReadPlain(uint64_t position, std::span<uint8_t> into) {
  const uint64_t clusterSize = geometry_.clusterSize;
  while (!into.empty()) {
    const uint64_t vcn = position / clusterSize, offset = position % clusterSize;
    const Run* run = RunAt(vcn);
    if (!run) {
      // A gap in the runs, or their end: zeros up to the next run, if any.
      const auto next = std::ranges::upper_bound(stream_.runs, vcn, {}, &Run::vcn);
      const uint64_t gap = next == stream_.runs.end() ? UINT64_MAX : next->vcn * clusterSize - position;
      const size_t count = static_cast<size_t>(std::min<uint64_t>(gap, into.size()));
      std::fill_n(into.begin(), count, uint8_t{0});
      whole_ = false;
      into = into.subspan(count);
      position += count;
      continue;
    }
    const uint64_t left = (run->vcn + run->length - vcn) * clusterSize - offset;
    const size_t count = static_cast<size_t>(std::min<uint64_t>(left, into.size()));
    const std::span<uint8_t> part = into.first(count);
    if (run->cluster < 0) {
      std::ranges::fill(part, uint8_t{0});
    } else {
      const uint64_t at = (static_cast<uint64_t>(run->cluster) + (vcn - run->vcn)) * clusterSize + offset;
      const size_t got = disk_.Read(at, part);
      if (got < count) {
        std::fill(part.begin() + got, part.end(), uint8_t{0});
        whole_ = false;
      }
    }
    into = into.subspan(count);
    position += count;
  }
}

bool DataReader::LoadUnit(uint64_t unit) {
  if (unit == loadedUnit_) return true;
  if (unitClusters_ == 0) return false;
  const uint64_t clusterSize = geometry_.clusterSize;
  const uint64_t first = unit * unitClusters_;
  unit_.assign(unitClusters_ * clusterSize, 0);
  // Stored clusters come first in a unit; sparse ones after them mark it compressed. A unit may span runs.
  formats::Bytes stored;
  bool missing = false;
  for (uint64_t i = 0; i < unitClusters_; ++i) {
    const Run* run = RunAt(first + i);
    if (!run) {
      missing = true;
    } else if (run->cluster < 0) {
      // zeros, or the room that compression saved
    } else {
      const size_t at = stored.size();
      stored.resize(at + clusterSize);
      const uint64_t offset = (static_cast<uint64_t>(run->cluster) + (first + i - run->vcn)) * clusterSize;
      if (disk_.Read(offset, std::span(stored).subspan(at)) < clusterSize) whole_ = false;
    }
  }
  // Clusters past the runs are lost only where the file still has bytes.
  if (missing && first * clusterSize < stream_.size) whole_ = false;
  if (stored.size() == unit_.size()) {
    unit_ = std::move(stored);
  } else if (!stored.empty()) {
    const std::optional<size_t> made = DecompressLznt1(stored, unit_);
    if (!made || *made == 0) {
      // Damaged: the stored bytes are the best there is.
      std::ranges::copy(stored, unit_.begin());
      whole_ = false;
    }
  }
  loadedUnit_ = unit;
  return true;
}

size_t DataReader::Read(uint64_t position, std::span<uint8_t> into) {
  if (position >= stream_.size) return 0;
  const size_t count = static_cast<size_t>(std::min<uint64_t>(into.size(), stream_.size - position));
  into = into.first(count);
  if (stream_.resident) {
    std::memcpy(into.data(), stream_.value.data() + position, count);
    return count;
  }
  if (!stream_.compressed) {
    ReadPlain(position, into);
  } else {
    const uint64_t unitBytes = unitClusters_ * geometry_.clusterSize;
    for (size_t done = 0; done < count;) {
      const uint64_t at = position + done;
      const size_t part =
          static_cast<size_t>(std::min<uint64_t>(unitBytes - at % std::max<uint64_t>(unitBytes, 1), count - done));
      if (!LoadUnit(unitBytes ? at / unitBytes : 0)) {
        std::fill(into.begin() + done, into.end(), uint8_t{0});
        break;
      }
      std::memcpy(into.data() + done, unit_.data() + at % unitBytes, part);
      done += part;
    }
  }
  // What lies past the initialised size was never written for this file.
  if (position + count > stream_.initialized) {
    const size_t from = position >= stream_.initialized ? 0 : static_cast<size_t>(stream_.initialized - position);
    std::fill(into.begin() + from, into.end(), uint8_t{0});
  }
  return count;
}

}  // namespace undelete::ntfs
