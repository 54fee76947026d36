// The texts of the scheduled tasks.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId InitializeTaskComment{10048};
// The comments of the update and one-click tasks are the captions of their switches.
inline constexpr foundation::TextId WeeklyAt{96210};
inline constexpr foundation::TextId EveryWeeksAt{96211};
inline constexpr foundation::TextId DailyAt{96212};
inline constexpr foundation::TextId EveryDaysAt{96213};
inline constexpr foundation::TextId AtLogon{96214};
inline constexpr foundation::TextId OnceAt{96215};
inline constexpr foundation::TextId FromDate{96216};
inline constexpr foundation::TextId TaskNotWritten{96217};
inline constexpr foundation::TextId TaskNotOpened{96218};
inline constexpr foundation::TextId AtSystemStart{96219};
inline constexpr foundation::TextId WhenIdle{96220};
}  // namespace text
