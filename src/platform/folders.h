// Folders and drives that the system itself names.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Without a trailing backslash; nothing when the system names none.
std::optional<std::wstring> SystemFolder();
std::optional<std::wstring> TempFolder();
// The profile that all users share; not every system has one.
std::optional<std::wstring> AllUsersProfileFolder();

// The roots ("C:\") of the fixed drives, in drive order.
std::vector<std::wstring> FixedDriveRoots();

}  // namespace platform
