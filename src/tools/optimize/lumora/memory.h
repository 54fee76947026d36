// The memory figures that Lumora shows and the rules that by which it frees memory; no windows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace lumora {

inline constexpr uint64_t kMiB = 1'048'576;

struct MemoryFigures {
  // Percent of physical memory in use.
  int load = 0;
  uint64_t totalPhysical = 0, availablePhysical = 0;
};
// GlobalMemoryStatusEx, whose figures are right above 4 GiB.
MemoryFigures ReadMemory();

// Round to the nearest whole number, a half to the even one.
int64_t RoundEven(double value);

// Physical memory in MiB, one more than the whole MiBs it holds.
int64_t TotalMb(uint64_t totalPhysical);
// Round(bytes / 1 MiB).
int64_t RoundMb(uint64_t bytes);

// The track bar that chooses how much to free by hand.
struct AmountRange {
  int maximum, tickFrequency;
};
AmountRange AmountRangeFor(int64_t totalMb);

// Which of the four tray icons shows a memory load.
int TrayIconFor(int load);

// The two arguments of the memory status text: "NN%(NNN MB)" and "NNN MB".
struct StatusArguments {
  std::wstring free, total;
};
StatusArguments StatusArgumentsFor(const MemoryFigures& memory);

struct AutoRule {
  bool enabled = false;
  int optimizeAt = 0, optimizeTo = 0, optimizeCpu = 0;
};
// How many MB the automatic run frees now, or nothing. It waits 10 ticks after each run, for free memory below
// the mark while the processors are not busy, and only with a mark to free up to that lies above it.
std::optional<int> AutoAmount(const AutoRule& rule, int ticks, const MemoryFigures& memory, int cpuPercent,
                              bool workerRunning);

}  // namespace lumora
