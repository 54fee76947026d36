// Starting programs, reading shortcuts and the debug privilege, in the form the tools use. For the rest of the
// shell (properties, the Recycle Bin, icon indexes, type names) and for IsFileInUse, platform/ has the calls.
#pragma once

#include <string>
#include <string_view>

#include "formats/result.h"
#include "platform/shell.h"

namespace foundation {

enum class ShowAs { kNormal, kMinimized, kMaximized };
// Starts the file with the shell's default verb and waits for it, serving this thread's messages; the exit code,
// or nothing when it could not be started (a program may well end with any code, -1 too). For the GUI thread.
std::optional<DWORD> RunAndWait(std::wstring_view file, std::wstring_view parameters, std::wstring_view folder,
                                ShowAs show = ShowAs::kNormal, HWND owner = nullptr);

// A shortcut with its target's environment variables expanded. The caller has COM initialised.
Result<platform::ShellLinkInfo> GetShellLinkInfo(std::wstring_view file);
// Points a shortcut at a new target; what its file says afterwards, rather than what was asked for. The caller has
// COM initialised.
Result<std::wstring> RetargetShortcut(std::wstring_view shortcut, std::wstring_view target);

Status EnableDebugPrivilege();

}  // namespace foundation
