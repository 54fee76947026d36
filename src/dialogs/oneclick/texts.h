// The texts of the one-click window.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId RegistryDesc{10603};
inline constexpr foundation::TextId ShortcutsDesc{10605};
inline constexpr foundation::TextId StartupDesc{10607};
inline constexpr foundation::TextId JunkDesc{10609};
inline constexpr foundation::TextId PrivacyDesc{10611};
inline constexpr foundation::TextId ShowDetails{10615};
inline constexpr foundation::TextId JunkFound{10620};
inline constexpr foundation::TextId NoJunk{10621};
inline constexpr foundation::TextId TracksFound{10622};
inline constexpr foundation::TextId Analysing{10625};
inline constexpr foundation::TextId JunkRemoved{10629};
inline constexpr foundation::TextId TracksErased{10630};
// Shared with the junk clean's own status.
inline constexpr foundation::TextId RemovingJunk{10632};
inline constexpr foundation::TextId ErasingTracks{10633};
inline constexpr foundation::TextId ProblemsRepaired{10634};
inline constexpr foundation::TextId TracksErasedCount{10635};
inline constexpr foundation::TextId JunkRemovedSize{10636};
inline constexpr foundation::TextId CancelPass{10643};
inline constexpr foundation::TextId TracksToErase{10855};
// Shared with the disk tools' own progress.
inline constexpr foundation::TextId PleaseWait{13024};
inline constexpr foundation::TextId PartlyRepaired{96200};
inline constexpr foundation::TextId RepairStopped{96201};
inline constexpr foundation::TextId RepairIncomplete{96202};
inline constexpr foundation::TextId NotScanned{96203};
}  // namespace text
