// The scan of drive E: as undelete runs it: the scanner thread reads the raw volume and hands the files found to
// this thread in batches. Prints the time, the files found and the memory that they take; undelete_scan.sh compares
// that with the host's tools. Then the same search through the main window, with the time that the window takes to
// sort and filter what it found, and a screenshot of it.
#include <chrono>
#include <cstdio>

#include "foundation/globals.h"
#include "support/support.h"
#include "ui/app.h"
#include "undelete/main_window.h"

// After the headers that bring <windows.h>.
#include <psapi.h>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

uint64_t PrivateBytes() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  ::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
  // Wine leaves PrivateUsage at 0; the commit charge is the same thing there.
  return counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
}

void PumpWhile(const std::function<bool()>& busy) {
  while (busy()) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    ui::ProcessMessages();
  }
}

int Engine() {
  undelete::Logger log([] { return std::wstring(); });
  undelete::TRecovery engine(log);
  if (engine.RefreshDrives({L'E'}) != undelete::Error::NoError || engine.Drives().empty()) {
    std::fprintf(stderr, "drive E: holds no volume that undelete reads\n");
    return 1;
  }
  // The best of three; the memory of the first, which starts from an empty list.
  double seconds = 1e9, perFile = 0;
  size_t files = 0;
  for (int run = 0; run < 3; ++run) {
    engine.Files().Clear();
    const uint64_t before = PrivateBytes();
    const auto start = Clock::now();
    if (engine.StartSearch({L"E:\\"}, undelete::Filter{}) != undelete::Error::NoError) return 1;
    PumpWhile([&] { return engine.Scanning(); });
    seconds = std::min(seconds, Seconds(start));
    files = engine.Files().FileCount();
    if (run == 0 && files) perFile = double(PrivateBytes() - before) / double(files);
  }
  std::printf("scan seconds %.3f, files %zu, bytes per file %.0f\n", seconds, files, perFile);
  return engine.FailedDrives().empty() && files > 0 ? 0 : 1;
}

int Window() {
  undelete::TfrmMain window;
  window.ShowModeless();
  PumpWhile([&] { return window.Engine().Drives().empty(); });
  const HWND search = test::FindChild(window.Handle(), L"Search", L"Button");
  const uint64_t before = PrivateBytes();
  const auto start = Clock::now();
  ::PostMessageW(search, BM_CLICK, 0, 0);
  ui::ProcessMessages();
  PumpWhile([&] { return window.Engine().Scanning() || window.Results().ShownCount() == 0; });
  const double found = Seconds(start);
  const size_t rows = window.Results().ShownCount();
  const double perFile = rows ? double(PrivateBytes() - before) / double(rows) : 0;
  auto timed = [&](const std::function<void()>& work) {
    const auto at = Clock::now();
    work();
    ::UpdateWindow(window.Results().Handle());
    return Seconds(at) * 1000;
  };
  const double sort = timed([&] { window.Results().Sort(undelete::kColumnName, false); });
  const double sortFolder = timed([&] { window.Results().Sort(undelete::kColumnFolder, true); });
  // The quick-find box; the drive box's own edit lies one level down.
  const HWND find = ::FindWindowExW(window.Handle(), nullptr, L"Edit", nullptr);
  const double filter = timed([&] { ::SetWindowTextW(find, L"file0999"); });
  const size_t filtered = window.Results().ShownCount();
  const double unfilter = timed([&] { ::SetWindowTextW(find, L""); });
  std::printf("window: %zu rows shown %.2f s after Search, %.0f bytes per row in all\n", rows, found, perFile);
  std::printf(
      "window, %zu rows: sort by name %.0f ms, by folder %.0f ms, quick find %.0f ms (%zu rows), cleared %.0f ms\n",
      rows, sort, sortFolder, filter, filtered, unfilter);
  test::Screenshot(window.Handle(), L"undelete_50000_rows");
  return rows > 0 ? 0 : 1;
}

}  // namespace

int main() {
  ui::Initialise();
  if (!foundation::InitGlobals()) return 1;
  if (const int failed = Engine()) return failed;
  return Window();
}
