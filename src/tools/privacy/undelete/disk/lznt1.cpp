#include "disk/lznt1.h"

#include <algorithm>
#include <cstring>

#include "formats/bytes.h"

namespace undelete {

namespace {
constexpr size_t kChunk = 4096;
}

std::optional<size_t> DecompressLznt1(std::span<const uint8_t> input, std::span<uint8_t> output) {
  formats::ByteReader reader(input);
  size_t produced = 0;
  while (reader.Remaining() > 0 && produced < output.size()) {
    // The slack after a unit's last chunk is zeros, however few bytes of it are left.
    const uint16_t header = reader.U16();
    if (header == 0) break;
    if (output.size() - produced < kChunk || reader.Remaining() < 4) return std::nullopt;
    const size_t size = (header & 0xFFF) + 1;  // the chunk's data after its header
    const formats::ByteView data = reader.Take(size);
    if (!reader.Ok()) return std::nullopt;
    uint8_t* const chunk = output.data() + produced;
    if (!(header & 0x8000)) {
      if (size != kChunk) return std::nullopt;
      std::memcpy(chunk, data.data(), kChunk);
      produced += kChunk;
      continue;
    }
    size_t made = 0, at = 0;
    while (at < data.size() && made < kChunk) {
      const uint8_t flags = data[at++];
      for (int bit = 0; bit < 8 && at < data.size() && made < kChunk; ++bit) {
        if (!(flags >> bit & 1)) {
          chunk[made++] = data[at++];
          continue;
        }
        if (at + 2 > data.size() || made == 0) return std::nullopt;
        const uint16_t token = static_cast<uint16_t>(data[at] | data[at + 1] << 8);
        at += 2;
        // The more the chunk has produced, the more bits the offset takes from the length.
        int lengthBits = 12;
        for (size_t q = made - 1; q >= 16; q >>= 1) --lengthBits;
        const size_t offset = (token >> lengthBits) + 1;
        const size_t length = (token & ((1u << lengthBits) - 1)) + 3;
        if (offset > made || length > kChunk - made) return std::nullopt;
        for (size_t i = 0; i < length; ++i, ++made) chunk[made] = chunk[made - offset];
      }
    }
    if (made < kChunk) {
      // A short chunk is the last of a unit: zeros follow when the input ends with it, nothing otherwise.
      if (reader.Remaining() > 0) return produced + made;
      std::fill(chunk + made, chunk + kChunk, uint8_t{0});
    }
    produced += kChunk;
  }
  return produced;
}

}  // namespace undelete
