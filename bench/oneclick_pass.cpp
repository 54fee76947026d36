// The one-click scan pass in its window against the same six scans run one after another without a window, over the
// same prefix in one run: the window's sampling, blinking and animation must cost little.
#include <chrono>
#include <cstdio>
#include <string>

#include <shlobj.h>

#include "dialogs/oneclick/area_workers.h"
#include "dialogs/oneclick/oneclick_window.h"
#include "foundation/globals.h"
#include "foundation/result_lists.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/thread.h"
#include "ui/app.h"

namespace {

constexpr int kShortcuts = 400, kTempFiles = 40000;

void MakeProblems() {
  const auto& globals = foundation::Globals();
  for (int i = 0; i < kShortcuts; ++i) {
    const std::wstring file =
        globals.programsDir + L"Bench\\Group " + std::to_wstring(i / 100) + L"\\Tool " + std::to_wstring(i) + L".lnk";
    platform::ComPtr<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid()))) {
      continue;
    }
    link->SetPath((L"C:\\gone\\tool" + std::to_wstring(i) + L".exe").c_str());
    platform::ComPtr<IPersistFile> persist;
    if (FAILED(link->QueryInterface(IID_IPersistFile, persist.PutVoid()))) continue;
    Ignore(platform::CreateFolders(platform::ParentFolder(file)));
    persist->Save(file.c_str(), TRUE);
  }
  for (int i = 0; i < kTempFiles; ++i) {
    const std::wstring folder = globals.tempDir + L"bench\\f" + std::to_wstring(i / 200) + L"\\";
    if (i % 200 == 0) Ignore(platform::CreateFolders(folder));
    Ignore(platform::WriteWholeFile(folder + L"file" + std::to_wstring(i) + L".tmp", formats::AsBytes("junk")));
  }
}

// The same threads, each started and waited for in turn, with nothing shown.
int64_t BareScans() {
  foundation::Results().Clear();
  int64_t found = 0;
  for (dialogs::Area area : dialogs::kAreas) {
    dialogs::AreaWorker worker = dialogs::MakeScan(area);
    if (!worker.thread) continue;
    worker.thread->OnTerminate = [&] { found += worker.finish().count; };
    worker.thread->Start();
    worker.thread->WaitFor();
  }
  return found;
}

int64_t WindowScan(dialogs::Tfrmoneclick& window) {
  window.RunOneClickScan();
  return window.Found().problems + window.Found().tracks + (window.Found().junkBytes > 0);
}

template <class Run>
double Time(Run run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  ui::Initialise();
  const platform::ComScope com;
  platform::GuiQueue::Install();
  if (!foundation::InitGlobals()) return 2;
  MakeProblems();
  dialogs::Tfrmoneclick window(nullptr, {.firstArgument = L""});
  for (dialogs::Area area : dialogs::kAreas) window.Controls(area).check.SetChecked(true);
  window.ShowModeless();
  ui::ProcessMessages();
  int64_t bare = 0, shown = 0;
  // Alternating single passes, the best of each side: Wine's own pace varies from pass to pass by more than the
  // window costs, so only the best passes compare the work itself.
  double bareTime = 1e9, windowTime = 1e9;
  for (int round = 0; round < 6; ++round) {
    bareTime = std::min(bareTime, Time([&] { bare = BareScans(); }));
    windowTime = std::min(windowTime, Time([&] { shown = WindowScan(window); }));
  }
  std::printf("one-click scan pass: in its window %.3f s, the same scans without one %.3f s (%lld and %lld found)\n",
              windowTime, bareTime, static_cast<long long>(shown), static_cast<long long>(bare));
  std::printf("one-click scan pass, window / no window: %.2f (limit 1.15)\n", windowTime / bareTime);
  return windowTime <= 1.15 * bareTime ? 0 : 1;
}
