// The texts of Compacta.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId Compacta{32001};
inline constexpr foundation::TextId Welcome{32002};
inline constexpr foundation::TextId WelcomeLine1{32003};
inline constexpr foundation::TextId WelcomeLine2{32004};
inline constexpr foundation::TextId WelcomeLine3{32005};
inline constexpr foundation::TextId WelcomeLine4{32006};
inline constexpr foundation::TextId WelcomeLine5{32007};
inline constexpr foundation::TextId SizeAfter{32008};
inline constexpr foundation::TextId SizeDifference{32009};
inline constexpr foundation::TextId CanShrink{32010};
inline constexpr foundation::TextId CanShrinkNext{32011};
inline constexpr foundation::TextId NoNeed{32012};
inline constexpr foundation::TextId NoNeedClose{32013};
inline constexpr foundation::TextId AnalyseWarning1{32014};
inline constexpr foundation::TextId AnalyseWarning2{32015};
inline constexpr foundation::TextId AnalyseWarning3{32016};
inline constexpr foundation::TextId AnalyseWarning4{32017};
inline constexpr foundation::TextId SaveFailed{32018};
inline constexpr foundation::TextId RestartWarning1{32019};
inline constexpr foundation::TextId RestartWarning2{32020};
inline constexpr foundation::TextId Analysing{32021};
inline constexpr foundation::TextId PleaseWait{32022};
inline constexpr foundation::TextId EscCancels{32023};
inline constexpr foundation::TextId CompactaLine{95650};
inline constexpr foundation::TextId SizeNow{95651};
inline constexpr foundation::TextId NoHives{95652};
inline constexpr foundation::TextId NoHiveSize{95653};
inline constexpr foundation::TextId ReplaceFailed{95654};
inline constexpr foundation::TextId RestartFailed{95655};
}  // namespace text
