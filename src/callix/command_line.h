// Reading another process's command line from its process parameters.
#pragma once

#include <optional>
#include <string>

#include "platform/win.h"

namespace callix {

// Nothing when the process cannot be opened or read, or is of the other bitness than this build can read.
std::optional<std::wstring> ReadCommandLine(DWORD processId);

}  // namespace callix
