// Windows' System Restore and the restart that a return to a restore point needs, each behind a narrow interface:
// the restore centre's logic is the same whether the real service or a stand-in answers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/result.h"
#include "platform/win.h"

namespace dialogs {

struct RestorePoint {
  std::wstring description;
  // In UTC.
  FILETIME created{};
  uint32_t sequence = 0;
};

class SystemRestore {
 public:
  virtual ~SystemRestore() = default;
  virtual Result<std::vector<RestorePoint>> Points() = 0;
  // The service's own answer: 0 when it made the point.
  virtual Result<uint32_t> CreatePoint(std::wstring_view description, uint32_t pointType, uint32_t eventType) = 0;
  // The service's answer: 0 when it accepted the point; Windows returns to it at the next start.
  virtual Result<uint32_t> Restore(uint32_t sequence) = 0;
};

// Through WMI's SystemRestore class in root\default.
std::unique_ptr<SystemRestore> WmiSystemRestore();

class Restarter {
 public:
  virtual ~Restarter() = default;
  // Asks Windows to restart, with the shutdown privilege held for the call.
  virtual Status Restart() = 0;
};

std::unique_ptr<Restarter> WindowsRestarter();

// A WMI date and time ("20261229164445.123456+060": local time and its offset from UTC in minutes) as UTC; nothing
// for a text that is not one.
std::optional<FILETIME> ParseWmiDateTime(std::wstring_view text);

}  // namespace dialogs
