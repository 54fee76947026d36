// HAVAL with a 256-bit digest in 5 passes, the hash that turns a salt and a password into a cipher key.
#pragma once

#include <array>
#include <cstdint>

#include "formats/bytes.h"

namespace formats {

using HavalDigest = std::array<uint8_t, 32>;

class Haval256 {
 public:
  Haval256();
  void Update(ByteView bytes);
  // Pads, and leaves the object to be thrown away.
  HavalDigest Finish();

 private:
  void Compress(const uint8_t* block);

  std::array<uint32_t, 8> state_;
  std::array<uint8_t, 128> block_{};
  size_t filled_ = 0;
  uint64_t length_ = 0;
};

HavalDigest HashHaval256(ByteView bytes);

}  // namespace formats
