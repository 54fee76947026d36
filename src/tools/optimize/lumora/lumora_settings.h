// Lumora's settings under the settings root, and its start with Windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/result.h"

namespace lumora {

struct LumoraSettings {
  bool autoOptimize = true;
  int optimizeAt = 0, optimizeTo = 0, optimizeCpu = 10;
  bool autoStart = false;
};
// The recommended settings for this much memory.
LumoraSettings DefaultSettings(int64_t totalMb);

// Writes each missing value with its default, then reads them all. When the key cannot be opened nothing is
// written and the defaults come back.
LumoraSettings LoadSettings(int64_t totalMb);
Status SaveSettings(const LumoraSettings& settings);

// The Run value that starts the program hidden with Windows: written when `on`, removed otherwise.
inline constexpr std::wstring_view kRunValue = L"Tolvane Memory Optimizer";
Status SetAutoStart(bool on, std::wstring_view programFile);

}  // namespace lumora
