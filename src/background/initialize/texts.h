// The texts of Initialize.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId DefragCaption{32001};
constexpr foundation::TextId DefragDone{32024};
}  // namespace text
