// The system's dialog for choosing one existing file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/win.h"

namespace vaultra {

// `filter` holds "name|pattern" pairs, as "Pieces (*.tfs)|*.tfs"; nothing when the user cancels.
std::optional<std::wstring> ChooseFile(HWND owner, std::wstring_view filter, std::wstring_view initial);

}  // namespace vaultra
