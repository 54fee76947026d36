// The logon pass: the temp folder, a waiting update, the tracks, the dashboard in the tray, the defragmenter's
// notice and the delayed start-up programs, in that order. "/setupschedule" writes the logon task in place of the
// tracks and the dashboard.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "dialogs/tasks/scheduled_tasks.h"
#include "engines/startup/delay_items.h"
#include "formats/result.h"

namespace initialize {

inline constexpr std::wstring_view kLogonTask = L"TolvaneInitialize";
// Under HKEY_CURRENT_USER: where the logon task's place is taken when the task cannot be saved.
inline constexpr std::wstring_view kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr std::wstring_view kRunValue = L"Tolvane Utilities Initialization";
// Under the settings root: the time of the "settings.ini" whose defragmenter flag was told but could not be cleared.
inline constexpr std::wstring_view kToldDefragValue = L"CompactaNoticeTold";

// What the pass does to the world; tests record it instead.
struct LogonSystem {
  // With a trailing backslash.
  std::wstring programFolder, windowsDir;
  // Starts a program of the program folder without waiting; a failure is ignored.
  std::function<void(std::wstring_view file, std::wstring_view parameters)> start;
  // Erases the tracks chosen for the logon and returns once they are erased.
  std::function<void()> eraseTracks;
  std::function<Status()> saveLogonTask;
  engines::DelayRunner delays;
  // Whether the language files could be read. Without them the duties still run, but nothing is shown.
  bool texts = true;
  static LogonSystem System();
};

bool IsSetupSchedule(int argc, wchar_t** argv);

// The one task of the program folder: the dashboard's logon task under Initialize's own name.
tasks::TaskDefinition LogonTask(std::wstring_view programFolder);

// "/setupschedule": the logon task, or, when it cannot be saved, the Run value with the program's path in quotes.
Status SetupSchedule(const LogonSystem& system);

// Reads and clears the defragmenter's flag in "settings.ini"; true when its notice is due. A flag that cannot be
// cleared is told once: the time of that file is kept, and the same file is not told again.
bool TakeDefragNotice(std::wstring_view programFolder);

void RunLogon(bool setupSchedule, const LogonSystem& system);

}  // namespace initialize
