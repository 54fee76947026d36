// The texts of the junk clean.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId RecycleBinNotEmptied{95300};
constexpr foundation::TextId TempFilesNotDeleted{95301};
constexpr foundation::TextId CacheEntriesNotDeleted{95302};
}  // namespace text
