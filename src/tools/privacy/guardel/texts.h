// The texts of Guardel.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {

constexpr foundation::TextId Preparing{13024};
constexpr foundation::TextId StartHint{90012};

constexpr foundation::TextId SessionNotOpened{97410};
constexpr foundation::TextId NotRemoved{97411};
constexpr foundation::TextId RulesUnread{97412};
constexpr foundation::TextId RemovalStopped{97413};

}  // namespace text
