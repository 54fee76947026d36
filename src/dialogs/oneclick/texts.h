// The texts of the one-click window.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId RegistryDesc{10603};
constexpr foundation::TextId ShortcutsDesc{10605};
constexpr foundation::TextId StartupDesc{10607};
constexpr foundation::TextId JunkDesc{10609};
constexpr foundation::TextId PrivacyDesc{10611};
constexpr foundation::TextId ShowDetails{10615};
constexpr foundation::TextId JunkFound{10620};
constexpr foundation::TextId NoJunk{10621};
constexpr foundation::TextId TracksFound{10622};
constexpr foundation::TextId Analysing{10625};
constexpr foundation::TextId JunkRemoved{10629};
constexpr foundation::TextId TracksErased{10630};
// Shared with the junk clean's own status.
constexpr foundation::TextId RemovingJunk{10632};
constexpr foundation::TextId ErasingTracks{10633};
constexpr foundation::TextId ProblemsRepaired{10634};
constexpr foundation::TextId TracksErasedCount{10635};
constexpr foundation::TextId JunkRemovedSize{10636};
constexpr foundation::TextId CancelPass{10643};
constexpr foundation::TextId TracksToErase{10855};
// Shared with the disk tools' own progress.
constexpr foundation::TextId PleaseWait{13024};
constexpr foundation::TextId PartlyRepaired{96200};
constexpr foundation::TextId RepairStopped{96201};
constexpr foundation::TextId RepairIncomplete{96202};
constexpr foundation::TextId NotScanned{96203};
constexpr foundation::TextId BackupFolderFailed{98803};
}  // namespace text
