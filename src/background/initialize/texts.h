// The texts of Initialize.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId DefragCaption{32001};
inline constexpr foundation::TextId DefragDone{32024};
}  // namespace text
