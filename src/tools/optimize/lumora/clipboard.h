// The size of what the clipboard holds, and emptying it.
#pragma once

#include <cstdint>

#include "platform/win.h"

namespace lumora {

// The bytes of the clipboard's data in all its formats; 0 when it is empty or cannot be opened.
uint64_t ClipboardSize(HWND owner);
bool EmptyClipboard(HWND owner);

}  // namespace lumora
