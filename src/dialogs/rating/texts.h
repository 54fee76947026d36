// The texts of the rating panel, which the startup manager and the process manager share: the shared windows' own,
// and the two band words of the process manager's table, which the startup manager shows too.
#pragma once

#include "dialogs/texts.h"
#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId BandUseful{24137};
constexpr foundation::TextId BandNotNeeded{24139};
}  // namespace text
