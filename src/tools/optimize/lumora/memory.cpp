#include "memory.h"

#include <cmath>

#include "platform/win.h"

namespace lumora {

MemoryFigures ReadMemory() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!::GlobalMemoryStatusEx(&status)) return {};
  return {static_cast<int>(status.dwMemoryLoad), status.ullTotalPhys, status.ullAvailPhys};
}

int64_t RoundEven(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

int64_t TotalMb(uint64_t totalPhysical) { return static_cast<int64_t>(totalPhysical / kMiB) + 1; }

int64_t RoundMb(uint64_t bytes) { return RoundEven(static_cast<double>(bytes) / kMiB); }

AmountRange AmountRangeFor(int64_t totalMb) {
  const int maximum = static_cast<int>(totalMb - 60);
  return {maximum, static_cast<int>(RoundEven(maximum / 10.0))};
}

int TrayIconFor(int load) {
  if (load <= 25) return 0;
  if (load <= 50) return 1;
  if (load <= 75) return 2;
  return 3;
}

StatusArguments StatusArgumentsFor(const MemoryFigures& memory) {
  const int free = 100 - memory.load;
  return {std::to_wstring(free) + L"%(" + std::to_wstring(RoundMb(memory.availablePhysical)) + L" MB)",
          std::to_wstring(RoundMb(memory.totalPhysical)) + L" MB"};
}

std::optional<int> AutoAmount(const AutoRule& rule, int ticks, const MemoryFigures& memory, int cpuPercent,
                              bool workerRunning) {
  if (!rule.enabled || ticks <= 9 || workerRunning) return std::nullopt;
  if (RoundMb(memory.availablePhysical) >= rule.optimizeAt || cpuPercent >= rule.optimizeCpu) return std::nullopt;
  const int amount = rule.optimizeTo - rule.optimizeAt;
  if (amount <= 0) return std::nullopt;
  return amount;
}

}  // namespace lumora
