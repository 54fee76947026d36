// Blowfish in CBC mode, fed in pieces: the chaining value runs on from one call to the next, so the result equals one
// pass over all the bytes. A last block shorter than 8 bytes is XORed with the encrypted chaining value, so the output
// is exactly as long as the input.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "formats/bytes.h"

namespace formats {

inline constexpr size_t kBlowfishBlock = 8;

class BlowfishCbc {
 public:
  enum class Direction { Encrypt, Decrypt };

  // A key of 4 to 56 bytes and an IV of one block. Keys that libgcrypt calls weak are accepted: they are rare, and
  // files made with them must open like any other.
  static Result<BlowfishCbc> Create(ByteView key, ByteView iv, Direction direction);

  BlowfishCbc(BlowfishCbc&&) noexcept;
  BlowfishCbc& operator=(BlowfishCbc&&) noexcept;
  // Wipes the key material.
  ~BlowfishCbc();

  // Works in place. Only the last call may have a length that is not a multiple of the block size; any call after
  // that with bytes to do fails.
  Status Process(std::span<uint8_t> bytes);

 private:
  struct Handle;
  BlowfishCbc(std::unique_ptr<Handle> handle, ByteView iv, Direction direction);

  std::unique_ptr<Handle> handle_;
  std::array<uint8_t, kBlowfishBlock> chain_{};
  Direction direction_;
  bool ended_ = false;
};

}  // namespace formats
