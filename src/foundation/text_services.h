// Texts of sizes and times, and the small string helpers that the rule readers share. CopyBefore, CopyAfter and
// CopyAfterLast are formats:: ones.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/locale.h"

namespace foundation {

// "1023 Byte", "1.00 KB", "1,536.00 MB", "2.50 GB": two decimals rounded half to even, grouped thousands, and the
// separators of the user's locale unless given.
std::wstring FormatSize(int64_t size);
std::wstring FormatSize(int64_t size, const platform::NumberSeparators& separators);

// 1-based position of the last occurrence; 0 when there is none.
size_t LastPos(std::wstring_view part, std::wstring_view text);
// Without its last `count` characters.
std::wstring CutTail(std::wstring_view text, size_t count);
// Without one trailing "/".
std::wstring RemoveTrailingSlash(std::wstring_view text);

// The local date and time in the user's format; "01/01/80 12:00:00 AM" when the time cannot be converted.
std::wstring FileTimeToStr(const FILETIME& time);
// -1, 0 or 1 by the date and time that two such texts hold; a text that holds none sorts first.
int CompareDateTimeStr(std::wstring_view a, std::wstring_view b);
int CompareDateTimeStr(std::wstring_view a, std::wstring_view b, const platform::DateTimeOrder& order);

}  // namespace foundation
