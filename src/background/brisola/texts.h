// The texts of Brisola; the window's own are those of the one-click window.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId BrisolaLine{96230};
}  // namespace text
