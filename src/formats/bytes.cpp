#include "formats/bytes.h"

#include <algorithm>

namespace formats {

Status MemorySource::ReadAt(uint64_t offset, std::span<uint8_t> into) {
  ByteReader reader(bytes_);
  std::ranges::copy(reader.Seek(offset).Take(into.size()), into.begin());
  return reader.Ok() ? Status() : error::EndOfFile;
}

Status MemorySink::Write(ByteView more) {
  if (more.size() > limit_ - bytes.size()) return error::TooLarge;
  Append(bytes, more);
  return {};
}

}  // namespace formats
