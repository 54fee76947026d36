// The texts of Freshet.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId CheckFailed{30001};
constexpr foundation::TextId UpToDate{30002};
constexpr foundation::TextId PackagesUpdated{30005};
constexpr foundation::TextId DownloadingSuite{30006};
constexpr foundation::TextId DownloadingData{30007};
constexpr foundation::TextId Checking{30008};
constexpr foundation::TextId Connecting{30009};
constexpr foundation::TextId StatusLabel{30010};
constexpr foundation::TextId TimeLeftLabel{30011};
constexpr foundation::TextId RateLabel{30012};
constexpr foundation::TextId NotKnownYet{30013};
constexpr foundation::TextId SecondsLeft{30014};
constexpr foundation::TextId SizeOfSize{30015};
constexpr foundation::TextId BytesPerSecond{30016};
constexpr foundation::TextId InstallerWaiting{30018};
constexpr foundation::TextId MinutesLeft{30019};
constexpr foundation::TextId DownloadingLanguages{30020};
constexpr foundation::TextId FreshetLine{96800};
constexpr foundation::TextId NotSetUp{96801};
constexpr foundation::TextId InstallerRefused{96802};
constexpr foundation::TextId InstallerNotStarted{96803};
}  // namespace text
