#include "disk/engine.h"

#include "disk/fat.h"
#include "disk/ntfs.h"
#include "disk/scanners.h"

namespace undelete {

Error Probe(Volume& volume, VolumeInfo& info) {
  info = {};
  DiskBuffer disk(volume);
  formats::Bytes boot(512);
  if (!disk.ReadAll(0, boot)) return Error::CouldNotReadDisk;
  if (const auto ntfs = ntfs::ParseBoot(boot, volume.ByteSize())) {
    info.system = FileSystem::Ntfs;
    info.serial = static_cast<uint32_t>(ntfs->serial);
    info.totalBytes = ntfs->clusterCount * ntfs->clusterSize;
    if (std::optional<ntfs::Mft> mft = ntfs::Mft::Open(disk)) {
      if (const auto record = mft->ReadRecord(ntfs::kVolumeRecord)) {
        const auto names = mft->Find(*record, ntfs::type::VolumeName);
        if (!names.empty()) info.label = formats::FromUtf16(names.front().value);
      }
    }
  } else if (const auto fat = fat::ParseBoot(boot, volume.ByteSize())) {
    info.system = fat->type;
    info.serial = fat->serial;
    info.label = fat->label;
    info.totalBytes = fat->totalBytes;
  }
  return Error::NoError;
}

Error Scan(Volume& volume, const ScanOptions& options, std::stop_token stop, const ScanEvents& events) {
  VolumeInfo info;
  if (const Error error = Probe(volume, info); error != Error::NoError) return error;
  if (info.system == FileSystem::Ntfs) return ScanNtfs(volume, options, stop, events);
  if (IsFat(info.system)) return ScanFat(volume, options, stop, events);
  return Error::InvalidParameter;
}

Recovered Copy(uint64_t length, const ReadAt& read, formats::Sink& out, std::stop_token stop,
               const std::function<void(int)>& progress) {
  constexpr size_t kBlock = 65536;
  Recovered result{Error::NoError, true, 0};
  formats::Bytes block;
  while (result.written < length) {
    if (stop.stop_requested()) return {Error::UserAbort, false, result.written};
    block.resize(static_cast<size_t>(std::min<uint64_t>(kBlock, length - result.written)));
    if (!read(result.written, block)) result.whole = false;
    if (Status wrote = out.Write(block); !wrote) return {Error::FileIoError, false, result.written, std::move(wrote)};
    result.written += block.size();
    if (progress) progress(static_cast<int>(result.written * 100 / length));
  }
  return result;
}

Outcome OutcomeOf(const FoundFile& file, const Recovered& copied) {
  switch (copied.error) {
    case Error::NoError: break;
    case Error::AccessViolation: return Outcome::kEncrypted;
    case Error::FileIoError: return Outcome::kNotWritten;
    default: return Outcome::kNotRead;
  }
  if (copied.damaged) return Outcome::kDamaged;
  if (!copied.whole) return Outcome::kPartial;
  // The condition tells how much of the file's clusters is still free; the rest holds another file's data now.
  if (file.condition == 0) return Outcome::kOverwritten;
  return file.condition < 100 ? Outcome::kReused : Outcome::kWhole;
}

struct Recoverer::Layout {
  explicit Layout(Volume& volume) : disk(volume) {}
  DiskBuffer disk;
  std::optional<ntfs::Mft> mft;
  std::optional<fat::Geometry> fat;
};

Recoverer::Recoverer(Volume& volume) : volume_(volume) {}
Recoverer::~Recoverer() = default;

Recoverer::Layout& Recoverer::Open() {
  if (!layout_) {
    layout_ = std::make_unique<Layout>(volume_);
    formats::Bytes boot(512);
    if (layout_->disk.ReadAll(0, boot)) {
      layout_->mft = ntfs::Mft::Open(layout_->disk);
      if (!layout_->mft) layout_->fat = fat::ParseBoot(boot, volume_.ByteSize());
    }
  }
  return *layout_;
}

Recovered Recoverer::Recover(const FoundFile& file, formats::Sink& out, std::stop_token stop,
                             const std::function<void(int)>& progress, std::wstring_view stream) {
  if (file.folder) return {Error::InvalidParameter};
  Layout& layout = Open();
  if (file.system == FileSystem::Ntfs) {
    return layout.mft ? RecoverNtfs(*layout.mft, file, out, stop, progress, stream)
                      : Recovered{Error::CouldNotReadDisk};
  }
  if (IsFat(file.system) && stream.empty()) {
    if (!layout.fat || layout.fat->type != file.system) return {Error::CouldNotReadDisk};
    return RecoverFat(layout.disk, *layout.fat, file, out, stop, progress);
  }
  return {Error::InvalidParameter};
}

std::vector<std::wstring> Recoverer::NamedStreams(const FoundFile& file) {
  if (file.system != FileSystem::Ntfs || file.encrypted) return {};
  Layout& layout = Open();
  return layout.mft ? NtfsStreams(*layout.mft, file) : std::vector<std::wstring>();
}

Recovered Recover(Volume& volume, const FoundFile& file, formats::Sink& out, std::stop_token stop,
                  const std::function<void(int)>& progress, std::wstring_view stream) {
  return Recoverer(volume).Recover(file, out, stop, progress, stream);
}

std::vector<std::wstring> NamedStreams(Volume& volume, const FoundFile& file) {
  return Recoverer(volume).NamedStreams(file);
}

}  // namespace undelete
