// The texts of the scheduled tasks.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId InitializeTaskComment{10048};
// The comments of the update and one-click tasks are the captions of their switches.
constexpr foundation::TextId WeeklyAt{96210};
constexpr foundation::TextId EveryWeeksAt{96211};
constexpr foundation::TextId DailyAt{96212};
constexpr foundation::TextId EveryDaysAt{96213};
constexpr foundation::TextId AtLogon{96214};
constexpr foundation::TextId OnceAt{96215};
constexpr foundation::TextId FromDate{96216};
constexpr foundation::TextId AtSystemStart{96219};
constexpr foundation::TextId WhenIdle{96220};
}  // namespace text
