// The memory optimizer's refresh, a thousand times over: its handles and its memory must stay as they were after
// the first hundred passes.
#include <cstdio>

#include "bench.h"
#include "foundation/globals.h"
#include "lumora/lumora_window.h"
#include "ui/app.h"
// After <windows.h>, which platform/win.h brings.
#include <psapi.h>

namespace {

struct Usage {
  // Where the system counts them (Wine does not), the process's kernel handles and GDI and USER objects.
  DWORD kernel = 0, gdi = 0, user = 0;
  // The slot that a new kernel handle takes: the system hands out the lowest free one, so a leak moves it up.
  uintptr_t nextHandle = 0;
  // The windows of this thread, the USER objects that a refresh could make.
  int windows = 0;
  size_t privateBytes = 0, workingSet = 0;
};

BOOL CALLBACK CountWindow(HWND window, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  ::EnumChildWindows(window, CountWindow, count);
  return TRUE;
}

Usage Measure() {
  Usage usage;
  ::GetProcessHandleCount(::GetCurrentProcess(), &usage.kernel);
  usage.gdi = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
  usage.user = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
  usage.nextHandle = bench::NextHandle();
  ::EnumThreadWindows(::GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&usage.windows));
  const PROCESS_MEMORY_COUNTERS counters = bench::Memory();
  usage.privateBytes = counters.PagefileUsage;
  usage.workingSet = counters.WorkingSetSize;
  return usage;
}

void Passes(lumora::TfrmLumora& window, int count) {
  for (int pass = 0; pass < count; ++pass) {
    window.Tick();
    ui::ProcessMessages();
  }
}

long Growth(uintptr_t from, uintptr_t to) { return static_cast<long>(to) - static_cast<long>(from); }

}  // namespace

int main() {
  ui::Initialise();
  if (!foundation::InitGlobals()) return 1;
  lumora::TfrmLumora window;
  window.ShowModeless();
  // The first passes settle what is made once: fonts, the graph's bitmap, the tray icon.
  Passes(window, 100);
  const Usage before = Measure();
  Passes(window, 1000);
  const Usage after = Measure();

  const long kernel = Growth(before.kernel, after.kernel), gdi = Growth(before.gdi, after.gdi),
             user = Growth(before.user, after.user), next = Growth(before.nextHandle, after.nextHandle),
             windows = after.windows - before.windows;
  const long privateKb = Growth(before.privateBytes, after.privateBytes) / 1024;
  std::printf(
      "lumora refresh, 1,000 passes after 100: kernel handles %+ld, GDI objects %+ld, USER objects %+ld "
      "(counted by the system: %lu, %lu, %lu)\n",
      kernel, gdi, user, after.kernel, after.gdi, after.user);
  std::printf("lumora refresh, 1,000 passes after 100: next free handle %+ld, windows %+ld (limit flat: 0)\n", next,
              windows);
  std::printf("lumora refresh, private memory %+ld KB, working set %.3f times (limit flat: 64 KB; %zu KB)\n", privateKb,
              static_cast<double>(after.workingSet) / static_cast<double>(before.workingSet),
              after.privateBytes / 1024);
  return kernel <= 0 && gdi <= 0 && user <= 0 && next <= 0 && windows <= 0 && privateKb <= 64 ? 0 : 1;
}
