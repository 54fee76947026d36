#include <algorithm>
#include <unordered_map>

#include "disk/ntfs.h"
#include "disk/scan_tree.h"
#include "disk/scanners.h"

namespace undelete {
namespace {

using namespace ntfs;

// The volume's cluster bitmap, read 64 KiB at a time as the files need it, each piece once: the clusters of
// deleted files lie all over the volume.
class ClusterBitmap {
 public:
  ClusterBitmap(Mft& mft) {
    if (const std::optional<Record> record = mft.ReadRecord(kBitmapRecord)) {
      if (std::optional<DataStream> data = mft.Data(*record, L"")) {
        reader_.emplace(mft.Disk(), mft.Geo(), std::move(*data));
        // One bit per cluster; a damaged record may claim more.
        const uint64_t bytes = std::min(reader_->Size(), mft.Geo().clusterCount / 8 + 1);
        blocks_.resize(static_cast<size_t>((bytes + kBlock - 1) / kBlock));
      }
    }
  }

  // A cluster beyond the bitmap counts as taken.
  bool Free(uint64_t cluster) {
    const uint64_t byte = cluster / 8, block = byte / kBlock;
    if (block >= blocks_.size()) return false;
    formats::Bytes& bytes = blocks_[static_cast<size_t>(block)];
    if (bytes.empty()) {
      bytes.resize(kBlock);
      bytes.resize(reader_->Read(block * kBlock, bytes));
      // A piece that cannot be read is not read again; every cluster in it counts as taken.
      if (bytes.empty()) bytes.push_back(0xFF);
    }
    const uint64_t at = byte % kBlock;
    return at < bytes.size() && !(bytes[at] >> (cluster % 8) & 1);
  }

 private:
  static constexpr uint64_t kBlock = 65536;
  std::optional<DataReader> reader_;
  std::vector<formats::Bytes> blocks_;
};

// The share of a file's clusters that no other file has taken since.
uint8_t Condition(const std::optional<DataStream>& data, const Geometry& geometry, ClusterBitmap& bitmap,
                  std::stop_token stop) {
  const uint32_t clusterSize = geometry.clusterSize;
  if (!data || data->resident) return 100;
  // Where the runs cannot be read, nothing says that the data is still there.
  if (data->runsDamaged) return 0;
  // Runs past the end of the file are damage, not data.
  const uint64_t clusters = (data->size + clusterSize - 1) / clusterSize;
  uint64_t counted = 0, intact = 0;
  for (const Run& run : data->runs) {
    if (run.cluster < 0) continue;
    // No file can have more clusters than the volume; a damaged runlist must not make it seem so.
    for (uint64_t i = 0; i < run.length && run.vcn + i < clusters && counted < geometry.clusterCount; ++i, ++counted) {
      if (i % 16 == 0 && stop.stop_requested()) return 0;
      intact += bitmap.Free(static_cast<uint64_t>(run.cluster) + i);
    }
  }
  if (counted > 0) return static_cast<uint8_t>(intact * 100 / counted);
  // Nothing stored: a file without bytes, or only holes, has lost nothing; one whose runs are gone has lost all.
  const bool holes = std::ranges::all_of(data->runs, [](const Run& run) { return run.cluster < 0; });
  return data->size == 0 || (!data->runs.empty() && holes) ? 100 : 0;
}

class NtfsScan {
 public:
  NtfsScan(Mft& mft, const ScanOptions& options, const ScanEvents& events, std::wstring_view label)
      : mft_(mft), tree_(options, events) {
    FoundFile root;
    root.name = RootName(options.drive, label);
    root.size = mft.Geo().clusterCount * mft.Geo().clusterSize;
    root.system = FileSystem::Ntfs;
    root.location = kRootRecord;
    folders_[kRootRecord] = tree_.AddFolder(root, ScanTree::kNone);
  }

  ScanTree& Tree() { return tree_; }

  // The folder that holds a record's file, put together up to the root once and then kept.
  size_t Folder(uint64_t number) {
    std::vector<std::pair<uint64_t, FoundFile>> chain;
    size_t top = folders_[kRootRecord];
    for (uint64_t at = number;;) {
      if (const auto known = folders_.find(at); known != folders_.end()) {
        top = known->second;
        break;
      }
      // A loop of parents, or one too deep, hangs under the root from here.
      if (chain.size() >= ScanTree::kDepthLimit ||
          std::ranges::any_of(chain, [&](const auto& link) { return link.first == at; })) {
        break;
      }
      FoundFile folder;
      folder.system = FileSystem::Ntfs;
      folder.location = at;
      std::optional<Record> record = mft_.ReadRecord(at);
      std::optional<FileName> name;
      if (record && record->Directory()) {
        if (record->Listed()) record = mft_.Gathered(*record);
        name = NameOf(record->attributes);
      }
      if (!name) {
        // Its record now holds something else: a lost folder, under the root.
        folder.name = L"Folder " + std::to_wstring(at);
        folder.deleted = true;
        top = folders_[at] = tree_.AddFolder(std::move(folder), folders_[kRootRecord]);
        break;
      }
      folder.name = name->name;
      folder.deleted = !record->InUse();
      folder.sequence = record->sequence;
      if (const auto information = StandardInformationOf(record->attributes)) {
        folder.created = information->created;
        folder.written = information->written;
        folder.attributes = information->attributes;
      }
      chain.emplace_back(at, std::move(folder));
      if (name->parent == 0 || name->parent == at) break;
      at = name->parent;
    }
    for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
      top = folders_[link->first] = tree_.AddFolder(std::move(link->second), top);
    }
    return top;
  }

 private:
  Mft& mft_;
  ScanTree tree_;
  std::unordered_map<uint64_t, size_t> folders_;
};

// The records of the MFT in order, read a megabyte at a time straight from the volume where they lie side by side,
// and one by one through the disk buffer where such a read fails.
class RecordReader {
 public:
  explicit RecordReader(Mft& mft) : mft_(mft), volume_(mft.Disk().Disk()) {}

  // The record fixed up, or nothing when there is no valid FILE record there.
  std::span<const uint8_t> Read(uint64_t number) {
    const uint32_t size = mft_.Geo().recordSize;
    if (number - first_ >= count_) Load(number);
    if (number - first_ < count_) {
      const std::span<uint8_t> record = std::span(chunk_).subspan((number - first_) * size, size);
      return ApplyFixups(record) ? record : std::span<const uint8_t>();
    }
    return mft_.ReadRecordBytes(number, single_) ? single_ : std::span<const uint8_t>();
  }

 private:
  static constexpr uint64_t kChunk = 1 << 20;

  void Load(uint64_t number) {
    const uint32_t size = mft_.Geo().recordSize, sector = volume_.SectorSize();
    first_ = number;
    count_ = 0;
    const auto [offset, count] = mft_.RecordSpan(number);
    const uint64_t bytes = std::min(count, kChunk / size) * size / sector * sector;
    if (bytes == 0 || offset % sector != 0) return;
    chunk_.resize(static_cast<size_t>(bytes));
    if (volume_.ReadSectors(offset / sector, chunk_)) count_ = bytes / size;
  }

  Mft& mft_;
  Volume& volume_;
  formats::Bytes chunk_, single_;
  uint64_t first_ = 0, count_ = 0;
};

std::wstring VolumeLabel(Mft& mft) {
  const std::optional<Record> record = mft.ReadRecord(kVolumeRecord);
  if (!record) return {};
  const std::vector<Attribute> names = mft.Find(*record, type::VolumeName);
  return names.empty() ? std::wstring() : formats::FromUtf16(names.front().value);
}

}  // namespace

Error ScanNtfs(Volume& volume, const ScanOptions& options, std::stop_token stop, const ScanEvents& events) {
  DiskBuffer disk(volume);
  std::optional<Mft> mft = Mft::Open(disk);
  if (!mft) return Error::CouldNotReadDisk;
  const Geometry& geometry = mft->Geo();
  ClusterBitmap bitmap(*mft);
  NtfsScan scan(*mft, options, events, options.label.empty() ? VolumeLabel(*mft) : options.label);
  const uint64_t records = mft->RecordCount();
  RecordReader reader(*mft);
  Record parsed;
  std::vector<Attribute> spare;
  for (uint64_t number = 0; number < records; ++number) {
    if (stop.stop_requested()) return Error::UserAbort;
    scan.Tree().Progress(number, records);
    // Each step is one record, whatever was found there, so that the numbers stay those of the MFT.
    const std::span<const uint8_t> bytes = reader.Read(number);
    if (bytes.empty()) continue;
    formats::ByteReader header(bytes);
    const uint16_t flags = header.Seek(0x16).U16();
    const uint64_t base = header.Seek(0x20).U64();
    // Files no longer in use, and not the extension records of other files.
    if ((flags & 0x03) != 0 || (base & 0xFFFFFFFFFFFF) != 0) continue;
    if (!ParseRecordInto(bytes, number, geometry.clusterCount, parsed, spare)) continue;
    // The attribute list, where there is one, is followed once for all that is looked up here.
    std::optional<Record> gathered;
    if (parsed.Listed()) gathered = mft->Gathered(parsed);
    const Record* record = gathered ? &*gathered : &parsed;
    const std::optional<StandardInformation> information = StandardInformationOf(record->attributes);
    if (!information) continue;
    std::optional<FileName> name = NameOf(record->attributes);
    const std::optional<DataStream> data = mft->Data(*record, L"", false);
    // Some drivers take the name away on deleting; the data may still be there. A record without either was set
    // aside empty and never held a file.
    if (!name && (!data || data->size == 0)) continue;
    FoundFile file;
    file.name = name ? std::move(name->name) : L"File " + std::to_wstring(number);
    file.size = data ? data->size : 0;
    file.created = information->created;
    file.written = information->written;
    file.attributes = information->attributes;
    file.deleted = true;
    file.system = FileSystem::Ntfs;
    file.location = number;
    file.sequence = record->sequence;
    file.compressed = (information->attributes & 0x800) || (data && data->compressed);
    file.encrypted = (information->attributes & 0x4000) || (data && data->encrypted);
    file.condition = Condition(data, geometry, bitmap, stop);
    const size_t folder = scan.Folder(name ? name->parent : kRootRecord);
    scan.Tree().Offer(std::move(file), folder);
  }
  scan.Tree().Progress(1, 1);
  return Error::NoError;
}

Recovered RecoverNtfs(Mft& mft, const FoundFile& file, formats::Sink& out, std::stop_token stop,
                      const std::function<void(int)>& progress, std::wstring_view stream) {
  const std::optional<Record> record = mft.ReadRecord(file.location);
  // A record that was taken again since the scan no longer describes this file.
  if (!record || record->InUse() || record->sequence != file.sequence) return {Error::CouldNotReadDisk};
  std::optional<DataStream> data = mft.Data(*record, stream);
  if (!data && !stream.empty()) return {Error::InvalidParameter};
  if (file.encrypted || (data && data->encrypted)) return {Error::AccessViolation};
  if (!data)
    return Copy(
        file.size, [](uint64_t, std::span<uint8_t>) { return false; }, out, stop, progress);
  const uint64_t length = stream.empty() ? file.size : data->size;
  // The size that was cut, or runs that could not all be decoded, leave it open whether this is all of the file.
  const bool damaged = data->sizeCut || data->runsDamaged;
  DataReader reader(mft.Disk(), mft.Geo(), std::move(*data));
  Recovered result = Copy(
      length,
      [&](uint64_t position, std::span<uint8_t> into) {
        const size_t got = reader.Read(position, into);
        std::fill(into.begin() + got, into.end(), uint8_t{0});
        return got == into.size();
      },
      out, stop, progress);
  result.whole = result.whole && reader.Whole();
  result.damaged = damaged;
  return result;
}

std::vector<std::wstring> NtfsStreams(Mft& mft, const FoundFile& file) {
  const std::optional<Record> record = mft.ReadRecord(file.location);
  if (!record || record->InUse() || record->sequence != file.sequence) return {};
  return mft.StreamNames(*record);
}

}  // namespace undelete
