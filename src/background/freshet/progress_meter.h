// What the window says about a running download: the bar's position, the time left and the rate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "download.h"

namespace freshet {

class ProgressMeter {
 public:
  struct Reading {
    // 0 to 100, also when more arrives than was assumed.
    int percent = 0;
    // Set when the labels are due for new texts.
    std::optional<std::wstring> timeLeft, rate;
  };
  // `milliseconds` since the download started.
  Reading Read(const TransferState& state, uint64_t milliseconds);

 private:
  std::optional<uint64_t> lastLabels_;
  uint64_t rate_ = 0;
};

}  // namespace freshet
