// The container of the rule lists in the "data" folder: two bytes that are skipped, then a zlib stream.
#pragma once

#include "formats/bytes.h"

namespace formats {

// Rule lists hold tens of kilobytes; one that inflates beyond this is damaged or hostile.
inline constexpr size_t kLargestDataFile = 32 << 20;

Result<Bytes> InflateStream(ByteView stream, size_t limit);
Result<Bytes> UnpackContainer(ByteView container);

}  // namespace formats
