// The texts of Lumora.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId Lumora{21001};
inline constexpr foundation::TextId MemoryTab{21002};
inline constexpr foundation::TextId MemoryMonitor{21003};
inline constexpr foundation::TextId MemoryLabel{21004};
inline constexpr foundation::TextId CpuLabel{21005};
inline constexpr foundation::TextId AmountToFree{21006};
inline constexpr foundation::TextId OptimizeLine{21007};
inline constexpr foundation::TextId Optimize{21008};
inline constexpr foundation::TextId ClearClipboard{21009};
inline constexpr foundation::TextId ClipboardSize{21010};
inline constexpr foundation::TextId AutoOptimize{21011};
inline constexpr foundation::TextId OptimizeAt{21012};
inline constexpr foundation::TextId OptimizeTo{21013};
inline constexpr foundation::TextId OptimizeCpu{21014};
inline constexpr foundation::TextId AutoStart{21015};
inline constexpr foundation::TextId Recommended{21016};
inline constexpr foundation::TextId MemoryStatus{21018};
inline constexpr foundation::TextId LumoraLine{95600};
inline constexpr foundation::TextId Clipboard{95601};
inline constexpr foundation::TextId NotSaved{95602};
}  // namespace text
