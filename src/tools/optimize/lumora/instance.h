// Lumora runs once: a second start hands over to the first and ends.
#pragma once

namespace lumora {

// The class of the window that a second start looks for, and the message that it sends it.
inline constexpr wchar_t kWindowClass[] = L"Tolvane-Lumora";
inline constexpr unsigned kShowMessage = 0x1400;

// Asks a running Lumora to show its window; false when none runs.
bool HandOverToRunningInstance();

}  // namespace lumora
