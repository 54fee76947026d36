// The process manager's refresh pass over 100 running programs against the bare snapshot and the queries that each
// process needs, in one run; then a thousand passes through the window, whose handles and memory must stay flat.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench.h"
#include "dromil/dromil_window.h"
#include "dromil/process_list.h"
#include "foundation/globals.h"
#include "platform/handle.h"
#include "ui/app.h"
// After <windows.h>, which platform/win.h brings.
#include <psapi.h>
#include <tlhelp32.h>

namespace {

using Clock = std::chrono::steady_clock;

// What every pass must ask of the system: the snapshot, and each process's times and memory.
void BarePass() {
  const platform::FileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{sizeof entry};
  for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more; more = ::Process32NextW(snapshot.Get(), &entry)) {
    const platform::Handle process(
        ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, entry.th32ProcessID));
    if (!process) continue;
    FILETIME times[4];
    ::GetProcessTimes(process.Get(), &times[0], &times[1], &times[2], &times[3]);
    PROCESS_MEMORY_COUNTERS counters{sizeof counters};
    ::GetProcessMemoryInfo(process.Get(), &counters, sizeof counters);
  }
}

template <class F>
double Seconds(int rounds, F&& pass) {
  const auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) pass();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
  ui::Initialise();
  if (!foundation::InitGlobals()) return 1;
  std::vector<platform::Handle> children;
  for (int i = 0; i < 100; ++i) {
    std::wstring line = L"\"C:\\Tolvane\\fixtures\\lingers.exe\" 600";
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
      std::printf("dromil refresh: the fixture could not be started\n");
      return 1;
    }
    ::CloseHandle(info.hThread);
    children.emplace_back(info.hProcess);
  }

  // The pass itself, after a first one that met every process as new.
  auto system = dromil::SystemProcesses();
  auto cpu = std::make_unique<platform::CpuLoad>();
  dromil::DisplayNames names;
  dromil::PassContext context{*system, cpu.get(), names, [](const std::wstring&) { return -1; }, true};
  uint32_t serial = 1;
  dromil::ProcessList list = dromil::RefreshPass({}, context, serial);
  const size_t processes = list.records.size();
  constexpr int kRounds = 20;
  double bare = 0, pass = 0;
  // Interleaved, so that both see the same machine.
  for (int round = 0; round < 5; ++round) {
    bare += Seconds(kRounds, BarePass);
    pass += Seconds(kRounds, [&] { list = dromil::RefreshPass(list, context, serial); });
  }
  std::printf("dromil refresh pass over %zu processes vs bare snapshot and queries: %.2f (limit 1.5)\n", processes,
              pass / bare);

  int code = pass / bare <= 1.5 ? 0 : 1;
  {
    dromil::TfrmDromil window;
    window.ShowModeless();
    for (int i = 0; i < 100; ++i) {
      window.RunPass();
      ui::ProcessMessages();
    }
    const uintptr_t handleBefore = bench::NextHandle();
    const size_t memoryBefore = bench::WorkingSet();
    for (int i = 0; i < 1000; ++i) {
      window.RunPass();
      ui::ProcessMessages();
    }
    const long handles = static_cast<long>(bench::NextHandle()) - static_cast<long>(handleBefore);
    const long memoryKb = (static_cast<long>(bench::WorkingSet()) - static_cast<long>(memoryBefore)) / 1024;
    std::printf(
        "dromil window, 1,000 passes after 100: next free handle %+ld (limit flat: 0), working set %+ld KB "
        "(limit flat: 256 KB)\n",
        handles, memoryKb);
    if (handles > 0 || memoryKb > 256) code = 1;
  }
  for (const platform::Handle& child : children) ::TerminateProcess(child.Get(), 0);
  return code;
}
