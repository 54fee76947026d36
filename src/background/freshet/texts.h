// The texts of Freshet.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId CheckFailed{30001};
inline constexpr foundation::TextId UpToDate{30002};
inline constexpr foundation::TextId PackagesUpdated{30005};
inline constexpr foundation::TextId DownloadingSuite{30006};
inline constexpr foundation::TextId DownloadingData{30007};
inline constexpr foundation::TextId Checking{30008};
inline constexpr foundation::TextId Connecting{30009};
inline constexpr foundation::TextId StatusLabel{30010};
inline constexpr foundation::TextId TimeLeftLabel{30011};
inline constexpr foundation::TextId RateLabel{30012};
inline constexpr foundation::TextId NotKnownYet{30013};
inline constexpr foundation::TextId SecondsLeft{30014};
inline constexpr foundation::TextId SizeOfSize{30015};
inline constexpr foundation::TextId BytesPerSecond{30016};
inline constexpr foundation::TextId InstallerWaiting{30018};
inline constexpr foundation::TextId MinutesLeft{30019};
inline constexpr foundation::TextId DownloadingLanguages{30020};
inline constexpr foundation::TextId FreshetLine{96800};
inline constexpr foundation::TextId NotSetUp{96801};
inline constexpr foundation::TextId InstallerRefused{96802};
inline constexpr foundation::TextId InstallerNotStarted{96803};
}  // namespace text
