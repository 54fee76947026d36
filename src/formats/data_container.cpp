#include "formats/data_container.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <memory>

namespace formats {

Result<Bytes> InflateStream(ByteView stream, size_t limit) {
  z_stream inflater{};
  if (stream.size() > UINT32_MAX || inflateInit(&inflater) != Z_OK) return error::TooLarge;
  const std::unique_ptr<z_stream, decltype(&inflateEnd)> end(&inflater, inflateEnd);
  inflater.next_in = stream.data();
  inflater.avail_in = static_cast<uInt>(stream.size());

  MemorySink output(limit);
  std::array<uint8_t, 16384> block;
  for (int state = Z_OK; state != Z_STREAM_END;) {
    inflater.next_out = block.data();
    inflater.avail_out = block.size();
    state = inflate(&inflater, Z_NO_FLUSH);
    if (state != Z_OK && state != Z_STREAM_END) return error::InvalidData;
    if (Status written = output.Write({block.data(), block.size() - inflater.avail_out}); !written) return written;
  }
  return std::move(output.bytes);
}

Result<Bytes> UnpackContainer(ByteView container) {
  if (container.size() < 2) return error::InvalidData;
  return InflateStream(container.subspan(2), kLargestDataFile);
}

}  // namespace formats
