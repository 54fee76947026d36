// What the dashboard does before its window exists: find a dashboard that already runs, undo the registry swap of
// an earlier portable run, and read its command line.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "formats/result.h"
#include "platform/win.h"

namespace integrator {

// Asks the running dashboard to show its window; both parameters 0.
inline constexpr UINT WM_SHOW_INSTANCE = WM_USER + 0x1000;
// Asks an embedded page to set its captions again from the language texts; both parameters 0.
inline constexpr UINT WM_ONECLICK_RELOADLANGUAGE = 0x8A89;

// The main window's class, which is also how a second start finds the first: settings.ini's "appname", or a fixed
// name when that is empty, as an empty class name would match no window and let any number of dashboards run.
inline constexpr std::wstring_view kFallbackClass = L"Tolvane-Utilities";
std::wstring MainWindowClass(std::wstring_view appName);

// When a top-level window of the class exists: posts it WM_SHOW_INSTANCE, brings it to the front and returns true.
bool ShowRunningDashboard(std::wstring_view className);

// "/autostart", in any case, as the first argument: the dashboard starts in the tray.
bool IsAutostart(std::span<const std::wstring> arguments);

// Under HKEY_CURRENT_USER: where a portable run keeps the user's own settings while it uses the suite key.
inline constexpr std::wstring_view kBackupRoot = L"\\Software\\RivurivIrer\\Tolvane Utilities Backup";

enum class SwapUndo { kNothing, kRestored, kFailed };
using KeyCopier = std::function<Status(HKEY sourceRoot, HKEY destinationRoot, std::wstring_view source,
                                       std::wstring_view destination)>;
// After a portable run ("Portable" true under the suite key) the backup key goes back to the suite key's name.
// The backup is deleted only once it has been copied whole; when a step fails, "Portable" stays true, so the next
// start tries again, and the user's settings are still in the backup.
SwapUndo UndoPortableSwap(const KeyCopier& copy);
SwapUndo UndoPortableSwap();

}  // namespace integrator
