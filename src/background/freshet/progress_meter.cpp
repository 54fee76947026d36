#include "progress_meter.h"

#include <algorithm>
#include <cmath>

#include "foundation/language.h"
#include "foundation/text_services.h"
#include "texts.h"

namespace freshet {

ProgressMeter::Reading ProgressMeter::Read(const TransferState& state, uint64_t milliseconds) {
  Reading reading;
  const uint64_t seconds = milliseconds / 1000;
  if (seconds >= 1) rate_ = static_cast<uint64_t>(std::llround(static_cast<double>(state.total) / seconds));
  if (state.length > 0) reading.percent = static_cast<int>(std::min<uint64_t>(100, state.total * 100 / state.length));
  if (rate_ > 0 && (!lastLabels_ || milliseconds - *lastLabels_ > 1000)) {
    lastLabels_ = milliseconds;
    const uint64_t left = state.length > state.total ? state.length - state.total : 0;
    const auto remaining = static_cast<uint64_t>(std::llround(static_cast<double>(left) / rate_));
    std::wstring time = remaining > 60 ? foundation::Text(text::MinutesLeft, std::to_wstring(remaining / 60),
                                                          std::to_wstring(remaining % 60))
                                       : foundation::Text(text::SecondsLeft, std::to_wstring(remaining));
    time += L" (" +
            foundation::Text(text::SizeOfSize, foundation::FormatSize(static_cast<int64_t>(state.total)),
                             foundation::FormatSize(static_cast<int64_t>(state.length))) +
            L")";
    reading.timeLeft = std::move(time);
    reading.rate = foundation::Text(text::BytesPerSecond, foundation::FormatSize(static_cast<int64_t>(rate_)));
  }
  return reading;
}

}  // namespace freshet
