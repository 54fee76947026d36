#include "formats/streams.h"

#include <algorithm>

namespace formats {

CopyFailure CopyBlocks(Source& from, uint64_t offset, uint64_t size, Sink& to, std::span<uint8_t> buffer,
                       std::stop_token stop, const std::function<void(uint64_t copied)>& after) {
  if (buffer.empty() && size > 0) return {CopyFailure::Reading, error::InvalidArgument};
  for (uint64_t copied = 0; copied < size;) {
    if (stop.stop_requested()) return {CopyFailure::Stopped, error::Cancelled};
    const auto block = buffer.first(static_cast<size_t>(std::min<uint64_t>(buffer.size(), size - copied)));
    if (const Status read = from.ReadAt(offset + copied, block); !read) return {CopyFailure::Reading, read};
    if (const Status written = to.Write(block); !written) return {CopyFailure::Writing, written};
    copied += block.size();
    if (after) after(copied);
  }
  return {};
}

}  // namespace formats
