// The texts that the foundation shows, and the titles that every program's message boxes share.
#pragma once

#include "foundation/language.h"

namespace text {
inline constexpr foundation::TextId Help{10004};
inline constexpr foundation::TextId Close{10014};
inline constexpr foundation::TextId Browse{10017};
inline constexpr foundation::TextId Warning{10044};
inline constexpr foundation::TextId Information{10045};
inline constexpr foundation::TextId Error{10046};
inline constexpr foundation::TextId FileUnreadable{95000};
}  // namespace text
