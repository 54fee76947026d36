// The texts of the rating panel, which the startup manager and the process manager share.
#pragma once

#include "foundation/language.h"

namespace text {
inline constexpr foundation::TextId NoProgramFile{14015};
inline constexpr foundation::TextId Unknown{14016};
inline constexpr foundation::TextId Product{14017};
inline constexpr foundation::TextId Company{14018};
inline constexpr foundation::TextId RatingBad{14036};
inline constexpr foundation::TextId RatingOptional{14038};
inline constexpr foundation::TextId RatingNeeded{14040};
inline constexpr foundation::TextId YourOpinion{14041};
inline constexpr foundation::TextId MoreInformation{14042};
inline constexpr foundation::TextId RatingUnknown{14043};
inline constexpr foundation::TextId RatingPoor{24137};
inline constexpr foundation::TextId RatingGood{24139};
}  // namespace text
