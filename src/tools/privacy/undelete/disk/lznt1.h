// The block compression of NTFS: chunks of up to 4,096 bytes, each stored plainly or as literals and
// back-references into what the chunk has produced so far.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace undelete {

// Fills `output` from the front and returns the bytes produced, or nothing for damaged input. Stops at the end of
// the input, at a zero chunk header or when the output is full. A chunk whose input ends with the input itself is
// padded with zeros to its full 4,096 bytes.
std::optional<size_t> DecompressLznt1(std::span<const uint8_t> input, std::span<uint8_t> output);

}  // namespace undelete
