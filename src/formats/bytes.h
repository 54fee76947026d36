// Byte buffers, a bounds-checked reader for them, and the two ends of a byte stream.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/result.h"

namespace formats {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView AsBytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }
inline std::string_view AsChars(ByteView bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// Reads little-endian fields of untrusted bytes. A read past the end yields zeros or an empty view and clears Ok(),
// so a parser can take all fields of a record and check once.
class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : bytes_(bytes) {}

  bool Ok() const { return ok_; }
  size_t Position() const { return position_; }
  size_t Remaining() const { return bytes_.size() - position_; }

  ByteReader& Seek(uint64_t position) {
    if (position > bytes_.size()) ok_ = false;
    position_ = position > bytes_.size() ? bytes_.size() : static_cast<size_t>(position);
    return *this;
  }
  ByteView Take(uint64_t count) {
    if (count > Remaining()) {
      ok_ = false;
      position_ = bytes_.size();
      return {};
    }
    const ByteView taken = bytes_.subspan(position_, static_cast<size_t>(count));
    position_ += taken.size();
    return taken;
  }
  // An unsigned number of up to 8 bytes.
  uint64_t Number(size_t size) {
    const ByteView field = Take(size);
    uint64_t value = 0;
    for (size_t i = field.size(); i-- > 0;) value = value << 8 | field[i];
    return value;
  }
  uint8_t U8() { return static_cast<uint8_t>(Number(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Number(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Number(4)); }
  uint64_t U64() { return Number(8); }

 private:
  ByteView bytes_;
  size_t position_ = 0;
  bool ok_ = true;
};

inline void Append(Bytes& to, ByteView bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }
// Appends the low `size` bytes of `value`, little-endian.
inline void AppendNumber(Bytes& to, uint64_t value, size_t size) {
  for (size_t i = 0; i < size; ++i, value >>= 8) to.push_back(static_cast<uint8_t>(value));
}

// Bytes that can be read at any place: a file, or memory.
class Source {
 public:
  virtual ~Source() = default;
  virtual Result<uint64_t> Size() = 0;
  // Fills all of `into`, or fails; error::EndOfFile when there are not that many bytes.
  virtual Status ReadAt(uint64_t offset, std::span<uint8_t> into) = 0;
};

// Takes bytes in order.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual Status Write(ByteView bytes) = 0;
};

class MemorySource final : public Source {
 public:
  explicit MemorySource(ByteView bytes) : bytes_(bytes) {}
  Result<uint64_t> Size() override { return uint64_t{bytes_.size()}; }
  Status ReadAt(uint64_t offset, std::span<uint8_t> into) override;

 private:
  ByteView bytes_;
};

class MemorySink final : public Sink {
 public:
  // Refuses to grow beyond `limit` bytes.
  explicit MemorySink(size_t limit = SIZE_MAX) : limit_(limit) {}
  Status Write(ByteView more) override;

  Bytes bytes;

 private:
  size_t limit_;
};

}  // namespace formats
