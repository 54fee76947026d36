// What Dromil does to processes and to Windows: ending, re-prioritising, the Task Manager's replacement, restart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/result.h"
#include "platform/win.h"

namespace dromil {

// A process as the list shows it. The system reuses ids, so the creation time tells whether the process with that
// id is still the listed one.
struct ProcessIdentity {
  uint32_t processId = 0;
  // 100 ns units since 1601 (UTC); 0 when the list could not read it, and then only the id is compared.
  uint64_t creationTime = 0;
};

// error::NotFound when a process of another creation time has the id now (the listed one has ended).
Status EndProcess(const ProcessIdentity& process);
// `priorityClass` is one of SetPriorityClass's classes.
Status SetPriority(const ProcessIdentity& process, DWORD priorityClass);

// The "Debugger" value that makes Windows start Dromil in place of the Task Manager, under HKLM.
inline constexpr std::wstring_view kTaskManagerKey =
    L"\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options\\taskmgr.exe";
// The value for a program path: quoted, as Windows runs it as a command line with the Task Manager's path after it.
std::wstring DebuggerValue(std::wstring_view program);
// Whether the value starts this program, quoted or not.
bool IsOurDebugger(std::wstring_view value, std::wstring_view program);
bool ReplacesTaskManager(std::wstring_view program);
// Writes the value, or removes it when it is ours; another program's value is left as it is.
Status ReplaceTaskManager(std::wstring_view program, bool replace);

// Restart (EWX_REBOOT) or power off (EWX_POWEROFF) with the shutdown privilege held only for the call.
Status RestartOrPowerOff(UINT how);

}  // namespace dromil
