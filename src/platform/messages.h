// Serving a thread's messages in the middle of long work, for small programs that have no window layer.
#pragma once

#include "platform/win.h"

namespace platform {

// Serves the messages waiting for this thread, passing those of `dialog` (if any) through its keyboard handling.
// False when the program was asked to quit: the quit is posted again, so that the loop that follows ends as well.
bool ServeMessages(HWND dialog);

}  // namespace platform
