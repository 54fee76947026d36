// The texts of the junk clean.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId RecycleBinNotEmptied{95300};
inline constexpr foundation::TextId TempFilesNotDeleted{95301};
inline constexpr foundation::TextId CacheEntriesNotDeleted{95302};
}  // namespace text
