// Opening a registry key, and a value in it, in Windows' registry editor: the editor is started when it is not
// running, and its tree is walked to the key as the user would type it.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/win.h"

namespace dialogs {

// The codes of the roots that the editor shows: 1 classes, 2 current user, 3 local machine, 4 current config,
// 5 users, 6 dynamic data; 0 for any other beginning.
struct RegistryPath {
  int code = 0;
  HKEY root = nullptr;
  // Below the root, without its leading backslash.
  std::wstring rest;
};
// Splits a full key path ("HKEY_CURRENT_USER\Software\x"), any case. The code is 0, and there is to be no jump,
// when the root is none of those or the key cannot be opened with full access.
RegistryPath SplitRegistryPath(std::wstring_view path);

// How long the editor may take to start and show its window before the jump is given up.
inline constexpr std::chrono::milliseconds kRegeditStartLimit{15'000};

// Brings the editor to the key and, when `valueName` is given, to that value (the editor calls the unnamed one
// "(Default)").
// False when there was no jump: the path was refused, or the editor did not show its window in time.
bool JumpToRegistryKey(std::wstring_view path, std::wstring_view valueName,
                       std::chrono::milliseconds limit = kRegeditStartLimit);

}  // namespace dialogs
