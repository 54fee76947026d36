// The texts of Guardel.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {

inline constexpr foundation::TextId GuardelLine{10613};
inline constexpr foundation::TextId ScanButton{10616};
inline constexpr foundation::TextId NoneFound{10617};
inline constexpr foundation::TextId OneFound{10618};
inline constexpr foundation::TextId SomeFound{10619};
inline constexpr foundation::TextId TickedRemoved{10628};
inline constexpr foundation::TextId RemoveHint{10626};
inline constexpr foundation::TextId RemoveButton{10627};
inline constexpr foundation::TextId Removing{10631};
inline constexpr foundation::TextId Preparing{13024};
inline constexpr foundation::TextId StartHint{90012};

inline constexpr foundation::TextId SessionNotOpened{97410};
inline constexpr foundation::TextId NotRemoved{97411};
inline constexpr foundation::TextId RulesUnread{97412};
inline constexpr foundation::TextId RemovalStopped{97413};

}  // namespace text
