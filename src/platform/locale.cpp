#include "platform/locale.h"

namespace platform {
namespace {

std::wstring LocaleText(LCTYPE what, std::wstring fallback) {
  wchar_t text[32] = {};
  const int length = ::GetLocaleInfoW(LOCALE_USER_DEFAULT, what, text, static_cast<int>(std::size(text)));
  return length > 1 ? std::wstring(text) : fallback;
}

}  // namespace

NumberSeparators UserNumberSeparators() {
  return {LocaleText(LOCALE_SDECIMAL, L"."), LocaleText(LOCALE_STHOUSAND, L",")};
}

DateTimeOrder UserDateTimeOrder() {
  DateTimeOrder order;
  const std::wstring date = LocaleText(LOCALE_IDATE, L"0");
  order.order = date == L"1"   ? DateTimeOrder::kDayMonthYear
                : date == L"2" ? DateTimeOrder::kYearMonthDay
                               : DateTimeOrder::kMonthDayYear;
  order.am = LocaleText(LOCALE_S1159, L"AM");
  order.pm = LocaleText(LOCALE_S2359, L"PM");
  return order;
}

std::optional<std::wstring> LocalDateTimeText(const FILETIME& time) {
  FILETIME local;
  SYSTEMTIME parts;
  if (!::FileTimeToLocalFileTime(&time, &local) || !::FileTimeToSystemTime(&local, &parts)) return std::nullopt;
  wchar_t date[80] = {}, clock[80] = {};
  if (!::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &parts, nullptr, date, 80) ||
      !::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &parts, nullptr, clock, 80)) {
    return std::nullopt;
  }
  return std::wstring(date) + L" " + clock;
}

}  // namespace platform
