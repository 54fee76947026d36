// The user's regional settings, for numbers and times as the user reads them.
#pragma once

#include <optional>
#include <string>

#include "platform/win.h"

namespace platform {

struct NumberSeparators {
  std::wstring decimal = L".", thousands = L",";
};
NumberSeparators UserNumberSeparators();

// How the user's short dates and times are written: the order of day, month and year, and the day's two halves.
struct DateTimeOrder {
  enum Order { kMonthDayYear, kDayMonthYear, kYearMonthDay } order = kMonthDayYear;
  std::wstring am = L"AM", pm = L"PM";
};
DateTimeOrder UserDateTimeOrder();

// The local date and time in the user's short date and time formats; nothing when the time cannot be converted.
std::optional<std::wstring> LocalDateTimeText(const FILETIME& time);

}  // namespace platform
