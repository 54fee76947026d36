#include "foundation/text_services.h"

#include <array>
#include <optional>

#include "formats/strings.h"

namespace foundation {
namespace {

// Hundredths of size / 1024^steps, rounded half to even, without overflow for any 64-bit size.
uint64_t Hundredths(uint64_t size, int steps) {
  const uint64_t divisor = uint64_t{1} << (10 * steps);
  const uint64_t whole = size / divisor, rest = size % divisor;
  uint64_t result = whole * 100 + rest * 100 / divisor;
  const uint64_t remainder = rest * 100 % divisor;
  if (remainder * 2 > divisor || (remainder * 2 == divisor && result % 2 == 1)) ++result;
  return result;
}

std::wstring Grouped(uint64_t number, std::wstring_view thousands) {
  std::wstring digits = std::to_wstring(number), grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += thousands;
    grouped += digits[i];
  }
  return grouped;
}

using DateTime = std::array<int, 6>;

std::optional<DateTime> ParseDateTime(std::wstring_view text, const platform::DateTimeOrder& order) {
  std::vector<int> numbers;
  for (size_t i = 0; i < text.size() && numbers.size() < 6;) {
    if (text[i] < L'0' || text[i] > L'9') {
      ++i;
      continue;
    }
    int number = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9' && number < 100000; ++i) {
      number = number * 10 + (text[i] - L'0');
    }
    numbers.push_back(number);
  }
  if (numbers.size() < 3) return std::nullopt;
  numbers.resize(6, 0);
  static constexpr int kPositions[3][3] = {{2, 0, 1}, {2, 1, 0}, {0, 1, 2}};  // where year, month, day stand
  const auto& at = kPositions[order.order];
  DateTime parsed{numbers[at[0]], numbers[at[1]], numbers[at[2]], numbers[3], numbers[4], numbers[5]};
  if (parsed[0] < 100) parsed[0] += parsed[0] < 50 ? 2000 : 1900;
  if (!order.pm.empty() && formats::ContainsText(text, order.pm) && parsed[3] < 12) parsed[3] += 12;
  if (!order.am.empty() && formats::ContainsText(text, order.am) && parsed[3] == 12) parsed[3] = 0;
  return parsed;
}

}  // namespace

std::wstring FormatSize(int64_t size) { return FormatSize(size, platform::UserNumberSeparators()); }

std::wstring FormatSize(int64_t size, const platform::NumberSeparators& separators) {
  if (size < 1024) return std::to_wstring(size) + L" Byte";
  static constexpr std::wstring_view kUnits[] = {L" KB", L" MB", L" GB"};
  const auto bytes = static_cast<uint64_t>(size);
  const int steps = bytes < (uint64_t{1} << 20) ? 1 : bytes < (uint64_t{1} << 30) ? 2 : 3;
  const uint64_t hundredths = Hundredths(bytes, steps);
  return Grouped(hundredths / 100, separators.thousands) + separators.decimal + formats::Padded(hundredths % 100, 2) +
         std::wstring(kUnits[steps - 1]);
}

size_t LastPos(std::wstring_view part, std::wstring_view text) {
  const size_t found = part.empty() ? text.npos : text.rfind(part);
  return found == text.npos ? 0 : found + 1;
}

std::wstring CutTail(std::wstring_view text, size_t count) {
  return std::wstring(text.substr(0, text.size() - std::min(count, text.size())));
}

std::wstring RemoveTrailingSlash(std::wstring_view text) {
  if (text.ends_with(L'/')) text.remove_suffix(1);
  return std::wstring(text);
}

std::wstring FileTimeToStr(const FILETIME& time) {
  return platform::LocalDateTimeText(time).value_or(L"01/01/80 12:00:00 AM");
}

int CompareDateTimeStr(std::wstring_view a, std::wstring_view b) {
  return CompareDateTimeStr(a, b, platform::UserDateTimeOrder());
}

int CompareDateTimeStr(std::wstring_view a, std::wstring_view b, const platform::DateTimeOrder& order) {
  const auto first = ParseDateTime(a, order), second = ParseDateTime(b, order);
  if (first == second) return 0;
  return first < second ? -1 : 1;
}

}  // namespace foundation
