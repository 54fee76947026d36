// The texts of Compacta.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId Compacta{32001};
constexpr foundation::TextId Welcome{32002};
constexpr foundation::TextId WelcomeLine1{32003};
constexpr foundation::TextId WelcomeLine2{32004};
constexpr foundation::TextId WelcomeLine3{32005};
constexpr foundation::TextId WelcomeLine4{32006};
constexpr foundation::TextId WelcomeLine5{32007};
constexpr foundation::TextId SizeAfter{32008};
constexpr foundation::TextId SizeDifference{32009};
constexpr foundation::TextId CanShrink{32010};
constexpr foundation::TextId CanShrinkNext{32011};
constexpr foundation::TextId NoNeed{32012};
constexpr foundation::TextId NoNeedClose{32013};
constexpr foundation::TextId AnalyseWarning1{32014};
constexpr foundation::TextId AnalyseWarning2{32015};
constexpr foundation::TextId AnalyseWarning3{32016};
constexpr foundation::TextId AnalyseWarning4{32017};
constexpr foundation::TextId SaveFailed{32018};
constexpr foundation::TextId RestartWarning1{32019};
constexpr foundation::TextId RestartWarning2{32020};
constexpr foundation::TextId Analysing{32021};
constexpr foundation::TextId PleaseWait{32022};
constexpr foundation::TextId EscCancels{32023};
constexpr foundation::TextId CompactaLine{95650};
constexpr foundation::TextId SizeNow{95651};
constexpr foundation::TextId NoHives{95652};
constexpr foundation::TextId NoHiveSize{95653};
constexpr foundation::TextId ReplaceFailed{95654};
constexpr foundation::TextId RestartFailed{95655};
}  // namespace text
