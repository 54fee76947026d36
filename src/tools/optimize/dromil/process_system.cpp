// The process list as the system tells it: the Toolhelp snapshots, the process's times and memory, and its command
// line through Callix.
#include <algorithm>

#include "callix/callix.h"
#include "foundation/file_info.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/shell.h"
#include "process_list.h"
// After <windows.h>, which platform/win.h brings.
#include <tlhelp32.h>

namespace dromil {
namespace {

constexpr DWORD kQueryAccess = PROCESS_QUERY_INFORMATION | PROCESS_VM_READ;

uint64_t Ticks(const FILETIME& time) { return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

// The system's VM counters (information class 3): SIZE_T fields, so a 64-bit build reads working sets above 4 GiB.
struct VmCounters {
  SIZE_T peakVirtualSize, virtualSize;
  ULONG pageFaultCount;
  SIZE_T peakWorkingSetSize, workingSetSize, quotaPeakPagedPoolUsage, quotaPagedPoolUsage, quotaPeakNonPagedPoolUsage,
      quotaNonPagedPoolUsage, pagefileUsage, peakPagefileUsage;
};
using QueryInformation = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);

QueryInformation FindQueryInformation() {
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll ? reinterpret_cast<QueryInformation>(
                     reinterpret_cast<void*>(::GetProcAddress(ntdll, "NtQueryInformationProcess")))
               : nullptr;
}

std::wstring FromCodePage(const char* text) {
  if (!text || !*text) return {};
  const int needed = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(std::max(needed, 1)), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), needed);
  wide.resize(wide.size() - 1);
  return wide;
}

class SystemProcessSource : public ProcessSystem {
 public:
  Result<std::vector<ProcessEntry>> Snapshot() override {
    const platform::FileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return Status(::GetLastError());
    std::vector<ProcessEntry> entries;
    PROCESSENTRY32W entry{sizeof entry};
    for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more; more = ::Process32NextW(snapshot.Get(), &entry)) {
      entries.push_back({entry.th32ProcessID, entry.th32ParentProcessID, entry.cntThreads,
                         static_cast<int32_t>(entry.pcPriClassBase), entry.szExeFile});
    }
    return entries;
  }

  ProcessFacts Query(uint32_t processId, bool withPath) override {
    ProcessFacts facts;
    if (withPath) facts.imagePath = ImagePath(processId);
    const platform::Handle process(::OpenProcess(kQueryAccess, FALSE, processId));
    if (!process) return facts;
    facts.opened = true;
    FILETIME creation{}, exit{}, kernel{}, user{};
    if (::GetProcessTimes(process.Get(), &creation, &exit, &kernel, &user)) {
      facts.creationTime = Ticks(creation);
      facts.kernelTime = Ticks(kernel);
      facts.userTime = Ticks(user);
    }
    VmCounters counters{};
    if (query_ && processId != 0 &&
        query_(process.Get(), 3, &counters, static_cast<ULONG>(sizeof counters), nullptr) == 0) {
      facts.workingSet = counters.workingSetSize;
    }
    return facts;
  }

  std::wstring Arguments(uint32_t processId) override { return ArgumentsOf(FromCodePage(GetCmdLine(processId, 512))); }

  FileFacts File(std::wstring_view path) override {
    FileFacts facts;
    if (const auto info = foundation::GetFileInfo(path)) {
      facts.description = info->fileDescription;
      facts.company = info->companyName;
    }
    facts.iconIndex = platform::FileIconIndex(path);
    if (facts.iconIndex <= 0) {
      const std::wstring extension = platform::ExtensionOf(path);
      facts.iconIndex = platform::TypeIconIndex(extension.empty() ? L"a.exe" : L"a" + extension);
    }
    return facts;
  }

  uint64_t Now() override {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    FILETIME local{};
    ::FileTimeToLocalFileTime(&now, &local);
    return Ticks(local);
  }

  uint64_t UptimeMilliseconds() override { return tickCount64_ ? tickCount64_() : ::GetTickCount(); }

 private:
  static std::wstring ImagePath(uint32_t processId) {
    if (processId == 0) return L"System Idle Process";
    const platform::FileHandle modules(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
    if (!modules) return {};
    MODULEENTRY32W module{sizeof module};
    return ::Module32FirstW(modules.Get(), &module) ? module.szExePath : std::wstring();
  }

  QueryInformation query_ = FindQueryInformation();
  // Windows XP has only the count that wraps after 49 days.
  ULONGLONG(WINAPI* tickCount64_)
  () = reinterpret_cast<ULONGLONG(WINAPI*)()>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "GetTickCount64")));
};

}  // namespace

std::unique_ptr<ProcessSystem> SystemProcesses() { return std::make_unique<SystemProcessSource>(); }

}  // namespace dromil
