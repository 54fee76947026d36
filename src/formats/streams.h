// What the file formats share when they move bytes from a Source to a Sink: a window into a source, progress, and a
// block copy that can be stopped.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stop_token>

#include "formats/bytes.h"

namespace formats {

// Told the share of the work done, in percent, after every block; a window's thread may pump its messages there.
using Progress = std::function<void(int percent)>;

// `size` bytes of another source, from `offset` on.
class SourceSlice final : public Source {
 public:
  SourceSlice(Source& whole, uint64_t offset, uint64_t size) : whole_(whole), offset_(offset), size_(size) {}
  Result<uint64_t> Size() override { return size_; }
  Status ReadAt(uint64_t offset, std::span<uint8_t> into) override {
    if (offset > size_ || into.size() > size_ - offset) return error::EndOfFile;
    return whole_.ReadAt(offset_ + offset, into);
  }

 private:
  Source& whole_;
  uint64_t offset_;
  uint64_t size_;
};

// Why a copy stopped: which side failed, and how.
struct CopyFailure {
  enum Side { None, Reading, Writing, Stopped } side = None;
  Status status;
  explicit operator bool() const { return side != None; }
};

// Copies `size` bytes from `offset` on through `buffer`, one buffer at a time, and calls `after` with the bytes copied
// so far after each one. A stop request ends it between two blocks.
CopyFailure CopyBlocks(Source& from, uint64_t offset, uint64_t size, Sink& to, std::span<uint8_t> buffer,
                       std::stop_token stop, const std::function<void(uint64_t copied)>& after);

}  // namespace formats
