#include "control.h"

#include "formats/strings.h"
#include "platform/error.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "platform/system.h"

namespace dromil {
namespace {

// Opens the process with `access` and the right to read its times, and only when it is still the listed one.
Result<platform::Handle> OpenListed(const ProcessIdentity& listed, DWORD access) {
  platform::Handle process(::OpenProcess(access | PROCESS_QUERY_INFORMATION, FALSE, listed.processId));
  if (!process) return platform::LastError();
  if (listed.creationTime != 0) {
    FILETIME creation{}, exit{}, kernel{}, user{};
    if (!::GetProcessTimes(process.Get(), &creation, &exit, &kernel, &user)) return platform::LastError();
    const uint64_t created = (static_cast<uint64_t>(creation.dwHighDateTime) << 32) | creation.dwLowDateTime;
    if (created != listed.creationTime) return error::NotFound;
  }
  DWORD code = 0;
  if (::GetExitCodeProcess(process.Get(), &code) && code != STILL_ACTIVE) return error::NotFound;
  return process;
}

}  // namespace

Status EndProcess(const ProcessIdentity& process) {
  if (process.processId == ::GetCurrentProcessId()) return error::AccessDenied;
  Result<platform::Handle> opened = OpenListed(process, PROCESS_TERMINATE);
  if (!opened) return opened.Error();
  return ::TerminateProcess(opened->Get(), 0) ? Status() : platform::LastError();
}

Status SetPriority(const ProcessIdentity& process, DWORD priorityClass) {
  Result<platform::Handle> opened = OpenListed(process, PROCESS_SET_INFORMATION);
  if (!opened) return opened.Error();
  return ::SetPriorityClass(opened->Get(), priorityClass) ? Status() : platform::LastError();
}

std::wstring DebuggerValue(std::wstring_view program) { return L"\"" + std::wstring(program) + L"\""; }

bool IsOurDebugger(std::wstring_view value, std::wstring_view program) {
  const std::wstring trimmed = formats::Trim(value);
  return formats::SameText(trimmed, program) || formats::SameText(trimmed, DebuggerValue(program));
}

bool ReplacesTaskManager(std::wstring_view program) {
  const auto key = platform::RegKey::Open(HKEY_LOCAL_MACHINE, kTaskManagerKey);
  if (!key) return false;
  const auto value = key->ReadString(L"Debugger");
  return value && IsOurDebugger(*value, program);
}

Status ReplaceTaskManager(std::wstring_view program, bool replace) {
  if (replace) {
    Result<platform::RegKey> key = platform::RegKey::Create(HKEY_LOCAL_MACHINE, kTaskManagerKey);
    if (!key) return key.Error();
    return key->WriteString(L"Debugger", DebuggerValue(program));
  }
  Result<platform::RegKey> key = platform::RegKey::Open(HKEY_LOCAL_MACHINE, kTaskManagerKey, KEY_READ | KEY_WRITE);
  if (!key) return key.Error().NotFound() ? Status() : key.Error();
  const auto value = key->ReadString(L"Debugger");
  if (!value || !IsOurDebugger(*value, program)) return Status();
  return key->DeleteValue(L"Debugger");
}

Status RestartOrPowerOff(UINT how) {
  if (const Status privilege = platform::SetProcessPrivilege(L"SeShutdownPrivilege", true); !privilege) {
    return privilege;
  }
  const Status result = ::ExitWindowsEx(how, SHTDN_REASON_FLAG_PLANNED) ? Status() : platform::LastError();
  Ignore(platform::SetProcessPrivilege(L"SeShutdownPrivilege", false));
  return result;
}

}  // namespace dromil
