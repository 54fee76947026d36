// The texts that the foundation shows, and the titles that every program's message boxes share.
#pragma once

#include "foundation/language.h"

namespace text {
inline constexpr foundation::TextId Warning{10044};
inline constexpr foundation::TextId Information{10045};
inline constexpr foundation::TextId Error{10046};
inline constexpr foundation::TextId FileUnreadable{95000};
}  // namespace text
