// The texts of Guardel.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {

inline constexpr foundation::TextId Preparing{13024};
inline constexpr foundation::TextId StartHint{90012};

inline constexpr foundation::TextId SessionNotOpened{97410};
inline constexpr foundation::TextId NotRemoved{97411};
inline constexpr foundation::TextId RulesUnread{97412};
inline constexpr foundation::TextId RemovalStopped{97413};

}  // namespace text
