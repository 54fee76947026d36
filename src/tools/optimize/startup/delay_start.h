// The "/delaystart" switch: started with it, the program starts the delayed list and ends without a window, unless
// the logon job of Initialize is there to start the list itself.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace startup {

std::wstring InitializeJobFile(std::wstring_view windowsDir);
bool ShouldRunDelayed(std::span<const wchar_t* const> arguments, std::wstring_view windowsDir);

}  // namespace startup
