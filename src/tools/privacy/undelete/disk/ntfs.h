// NTFS on disk: the boot sector, FILE records with their fixups, attributes, attribute lists and runlists, and the
// reading of a file's data from its runs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "disk/volume.h"
#include "formats/bytes.h"

namespace undelete::ntfs {

namespace type {
inline constexpr uint32_t StandardInformation = 0x10;
inline constexpr uint32_t AttributeList = 0x20;
inline constexpr uint32_t FileName = 0x30;
inline constexpr uint32_t VolumeName = 0x60;
inline constexpr uint32_t Data = 0x80;
inline constexpr uint32_t Bitmap = 0xB0;
inline constexpr uint32_t LoggedUtilityStream = 0x100;
}  // namespace type

inline constexpr uint64_t kRootRecord = 5;
inline constexpr uint64_t kBitmapRecord = 6;
inline constexpr uint64_t kVolumeRecord = 3;

struct Geometry {
  uint32_t bytesPerSector = 0;
  uint32_t clusterSize = 0;
  uint32_t recordSize = 0;
  uint64_t mftCluster = 0;
  uint64_t clusterCount = 0;
  uint64_t serial = 0;
};

// The boot sector's geometry, or nothing when it is not one that a volume of `volumeBytes` can have.
std::optional<Geometry> ParseBoot(formats::ByteView boot, uint64_t volumeBytes);

// `cluster` < 0 is a sparse run: zeros that take no space.
struct Run {
  uint64_t vcn = 0;
  int64_t cluster = -1;
  uint64_t length = 0;
};

// The runs of a runlist that starts at `firstVcn`. A run that leaves the volume's `clusterCount` ends the list.
// `damaged` tells whether the list ended on damage rather than on its end mark.
std::vector<Run> DecodeRuns(formats::ByteView runs, uint64_t firstVcn, uint64_t clusterCount, bool* damaged = nullptr);
// The same, appended to `runs`; false when the list ended on damage.
bool DecodeRunsInto(formats::ByteView bytes, uint64_t firstVcn, uint64_t clusterCount, std::vector<Run>& runs);

struct Attribute {
  uint32_t type = 0;
  uint16_t flags = 0;
  uint16_t id = 0;
  std::wstring name;
  bool resident = true;
  formats::Bytes value;  // resident only
  uint64_t firstVcn = 0;
  uint64_t size = 0;
  uint64_t initialized = 0;
  uint16_t unitExponent = 0;
  std::vector<Run> runs;
  bool runsDamaged = false;

  bool Compressed() const { return (flags & 0x00FF) != 0; }
  bool Encrypted() const { return (flags & 0x4000) != 0; }
};

struct Record {
  uint64_t number = 0;
  uint16_t sequence = 0;
  uint16_t flags = 0;
  uint64_t base = 0;
  std::vector<Attribute> attributes;

  bool InUse() const { return flags & 0x01; }
  bool Directory() const { return flags & 0x02; }
  // Some of its attributes may lie in other records.
  bool Listed() const {
    return std::ranges::any_of(attributes, [](const Attribute& a) { return a.type == type::AttributeList; });
  }
};

// Checks the "FILE" signature and puts back the last two bytes of each 512-byte stride of the record.
bool ApplyFixups(std::span<uint8_t> record);
// The attributes of a fixed-up record that the engine uses; the others are skipped.
std::optional<Record> ParseRecord(formats::ByteView record, uint64_t number, uint64_t clusterCount);
// The same into a record that held another; its attributes, and those in `spare`, lend their buffers.
bool ParseRecordInto(formats::ByteView bytes, uint64_t number, uint64_t clusterCount, Record& record,
                     std::vector<Attribute>& spare);

// One data stream of a file, put together from all the records that hold its pieces.
struct DataStream {
  bool resident = true;
  formats::Bytes value;
  uint64_t size = 0;
  uint64_t initialized = 0;
  std::vector<Run> runs;
  // Some of its runlist could not be decoded, so the runs may not tell where its data lies.
  bool runsDamaged = false;
  // Its recorded size was beyond the volume and was cut to what its runs hold.
  bool sizeCut = false;
  bool compressed = false;
  bool encrypted = false;
  uint16_t unitExponent = 0;
};

struct FileName {
  std::wstring name;
  uint64_t parent = 0;
};

struct StandardInformation {
  uint64_t created = 0;
  uint64_t written = 0;
  uint32_t attributes = 0;
};

// Of the attributes given, those of the type in question count.
std::optional<FileName> NameOf(const std::vector<Attribute>& attributes);
std::optional<StandardInformation> StandardInformationOf(const std::vector<Attribute>& attributes);

// The MFT of one volume.
class Mft {
 public:
  // Reads the geometry and the MFT's own record; nothing when the volume is not NTFS or cannot be read.
  static std::optional<Mft> Open(DiskBuffer& disk);

  const Geometry& Geo() const { return geometry_; }
  DiskBuffer& Disk() { return *disk_; }
  const std::vector<Run>& Runs() const { return runs_; }
  // Records that the MFT's data holds.
  uint64_t RecordCount() const;

  // Reads record `number` into `bytes` and fixes it up; false when there is no valid FILE record there.
  bool ReadRecordBytes(uint64_t number, formats::Bytes& bytes);
  // Where record `number` lies on the volume, and how many records from it on lie there side by side; 0 records
  // where the MFT holds none.
  std::pair<uint64_t, uint64_t> RecordSpan(uint64_t number) const;
  // Records read so far, for the tests of what lookups cost.
  uint64_t RecordReads() const { return recordReads_; }
  std::optional<Record> ReadRecord(uint64_t number);
  // The attributes of one type that belong to the record, also those that its attribute list keeps elsewhere.
  std::vector<Attribute> Find(const Record& record, uint32_t type);
  // The record with the attributes that its attribute list keeps in other records gathered in, and the list itself
  // left out: each record that the list names is read once, and lookups in the result read nothing more.
  Record Gathered(const Record& record);
  // The data stream of that name ("" for the file's own data); without the value of resident data if not wanted.
  std::optional<DataStream> Data(const Record& record, std::wstring_view name, bool withValue = true);
  std::vector<std::wstring> StreamNames(const Record& record);

 private:
  Mft(DiskBuffer& disk, const Geometry& geometry) : disk_(&disk), geometry_(geometry) {}
  uint64_t RecordOffset(uint64_t number) const;

  DiskBuffer* disk_;
  Geometry geometry_;
  std::vector<Run> runs_;
  uint64_t dataSize_ = 0;
  uint64_t recordReads_ = 0;
};

// Reads a data stream. What the disk no longer yields (runs missing, or unreadable sectors) reads as zeros and
// clears Whole(); sparse runs and bytes past the initialised size read as zeros and are whole.
class DataReader {
 public:
  DataReader(DiskBuffer& disk, const Geometry& geometry, DataStream stream);

  uint64_t Size() const { return stream_.size; }
  // Reads up to into.size() bytes from `position`, but never past the end; returns the count.
  size_t Read(uint64_t position, std::span<uint8_t> into);
  bool Whole() const { return whole_; }

 private:
  // The run that holds `vcn`, or nullptr.
  const Run* RunAt(uint64_t vcn) const;
  void ReadPlain(uint64_t position, std::span<uint8_t> into);
  bool LoadUnit(uint64_t unit);

  DiskBuffer& disk_;
  const Geometry& geometry_;
  DataStream stream_;
  bool whole_ = true;
  uint64_t unitClusters_ = 16;
  formats::Bytes unit_;
  uint64_t loadedUnit_ = UINT64_MAX;
};

}  // namespace undelete::ntfs
