#include "disk/volume.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace undelete {

ImageVolume::ImageVolume(formats::Source& source, uint32_t sectorSize) : source_(source), sectorSize_(sectorSize) {
  if (const Result<uint64_t> size = source_.Size()) sectorCount_ = *size / sectorSize_;
}

Status ImageVolume::ReadSectors(uint64_t first, std::span<uint8_t> into) {
  if (into.size() % sectorSize_ != 0) return error::InvalidArgument;
  if (first > sectorCount_ || into.size() / sectorSize_ > sectorCount_ - first) return error::EndOfFile;
  return source_.ReadAt(first * sectorSize_, into);
}

void DiskBuffer::Load(Window& window, uint64_t offset) {
  const uint32_t sector = volume_.SectorSize();
  const uint64_t total = volume_.SectorCount();
  window.offset = offset - offset % sector;
  window.valid = 0;
  const uint64_t firstSector = window.offset / sector;
  if (firstSector >= total) return;
  const uint64_t count = std::min<uint64_t>(kWindow / sector, total - firstSector);
  const std::span<uint8_t> into = std::span(window.bytes).first(count * sector);
  ++deviceReads_;
  Status read = volume_.ReadSectors(firstSector, into);
  // A failed read opens the volume again, once, and tries again.
  if (!read && volume_.Reopen()) {
    ++deviceReads_;
    read = volume_.ReadSectors(firstSector, into);
  }
  if (read) {
    window.valid = count * sector;
    return;
  }
  // One bad sector should not hide the good ones before it.
  for (uint64_t i = 0; i < count; ++i) {
    ++deviceReads_;
    if (!volume_.ReadSectors(firstSector + i, std::span(window.bytes).subspan(i * sector, sector))) return;
    window.valid += sector;
  }
}

size_t DiskBuffer::Read(uint64_t offset, std::span<uint8_t> into) {
  if (!first_) {
    first_ = std::make_unique<Window>();
    second_ = std::make_unique<Window>();
  }
  size_t done = 0;
  while (done < into.size()) {
    const uint64_t at = offset + done;
    if (!first_->Holds(at)) {
      std::swap(first_, second_);
      if (!first_->Holds(at)) Load(*first_, at);
      if (!first_->Holds(at)) break;
    }
    const size_t from = static_cast<size_t>(at - first_->offset);
    const size_t count = std::min(first_->valid - from, into.size() - done);
    std::memcpy(into.data() + done, first_->bytes.data() + from, count);
    done += count;
  }
  return done;
}

}  // namespace undelete
