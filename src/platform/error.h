// Windows error codes as Status, and the system's words for them.
#pragma once

#include <string>

#include "formats/result.h"

namespace platform {

// GetLastError as a Status; ERROR_SUCCESS when a failing call left no code, so that a failure never reads as success.
Status LastError();
Status FromHresult(long hresult);
// The system's own message for a code, without its line break; "Error N" when it has none.
std::wstring ErrorText(Status status);

}  // namespace platform
