// The texts of Lumora.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId Lumora{21001};
constexpr foundation::TextId MemoryTab{21002};
constexpr foundation::TextId MemoryMonitor{21003};
constexpr foundation::TextId MemoryLabel{21004};
constexpr foundation::TextId CpuLabel{21005};
constexpr foundation::TextId AmountToFree{21006};
constexpr foundation::TextId OptimizeLine{21007};
constexpr foundation::TextId Optimize{21008};
constexpr foundation::TextId ClearClipboard{21009};
constexpr foundation::TextId ClipboardSize{21010};
constexpr foundation::TextId AutoOptimize{21011};
constexpr foundation::TextId OptimizeAt{21012};
constexpr foundation::TextId OptimizeTo{21013};
constexpr foundation::TextId OptimizeCpu{21014};
constexpr foundation::TextId AutoStart{21015};
constexpr foundation::TextId Recommended{21016};
constexpr foundation::TextId MemoryStatus{21018};
constexpr foundation::TextId LumoraLine{95600};
constexpr foundation::TextId NotSaved{95602};
}  // namespace text
