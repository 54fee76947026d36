// Corvand's scan of the current user's hive through its window and progress dialog, against the same walk run
// bare into a list, with the same exclusions: once on a hive of 20,000 sound values, and once with 20,000 broken
// values added.
#include <chrono>
#include <cstdio>
#include <string>

#include "corvand/corvand_window.h"
#include "engines/registry/key_walk.h"
#include "foundation/data_files.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "ui/app.h"

namespace {

constexpr std::wstring_view kSeeded = L"\\Software\\Tolvane Bench";
constexpr int kFindings = 20000;

// 20,000 values that name files: sound ones name the system's own notepad, broken ones a folder that is gone.
void Seed(bool broken) {
  const std::wstring sound = foundation::Globals().systemDir;
  for (int group = 0; group < kFindings / 500; ++group) {
    auto key = platform::RegKey::Create(
        HKEY_CURRENT_USER, std::wstring(kSeeded) + (broken ? L"\\Broken" : L"\\Sound") + std::to_wstring(group));
    if (!key) continue;
    for (int i = 0; i < 500; ++i) {
      const std::wstring data =
          broken ? L"C:\\Gone Away\\Program " + std::to_wstring(group) + L"\\file" + std::to_wstring(i) + L".exe"
                 : sound + L"notepad.exe";
      Ignore(key->WriteString(L"File" + std::to_wstring(i), data));
    }
  }
}

size_t Bare(const engines::registry::IssueFilter& exclusions) {
  std::vector<foundation::RegData> found;
  const engines::registry::CheckSink sink{[](double, std::wstring_view) {},
                                          [&](foundation::RegData issue) {
                                            if (!exclusions.Excluded(issue)) found.push_back(std::move(issue));
                                          }};
  engines::registry::WorkList work;
  engines::registry::CheckContext context({}, sink, work, engines::registry::CheckOptions::FromGlobals());
  engines::registry::ScanHive(context, HKEY_CURRENT_USER);
  return found.size();
}

// Closes the progress dialog as soon as it shows that the scan is finished.
void CALLBACK CloseFinished(HWND, UINT, UINT_PTR, DWORD) {
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM) -> BOOL {
        wchar_t caption[64] = L"";
        ::GetWindowTextW(window, caption, 64);
        if (std::wstring_view(caption).starts_with(L"Scanning")) {
          if (HWND close = ::FindWindowExW(window, nullptr, L"Button", L"Close")) ::PostMessageW(close, BM_CLICK, 0, 0);
        }
        return TRUE;
      },
      0);
}

size_t Windowed(corvand::TfrmRegMain& window) {
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &CloseFinished);
  window.actscanExecute();
  ::KillTimer(nullptr, timer);
  size_t found = 0;
  for (const corvand::Group& group : window.Groups()) found += group.items.size();
  return found;
}

// The best of several rounds of each, taken in turns and each first every other round, so that neither a change in
// the machine's load nor what the other left behind weighs on one of them more.
template <class First, class Second>
std::pair<double, double> BestInTurns(First first, Second second) {
  const auto timed = [](auto& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  double a = 1e9, b = 1e9;
  for (int round = 0; round < 6; ++round) {
    if (round % 2 == 0) {
      a = std::min(a, timed(first));
      b = std::min(b, timed(second));
    } else {
      b = std::min(b, timed(second));
      a = std::min(a, timed(first));
    }
  }
  return {a, b};
}

}  // namespace

int main() {
  ui::Initialise();
  if (!foundation::InitGlobals()) return 2;
  corvand::TfrmRegMain window;
  window.SetSectionTicked(0, false);
  window.SetSectionTicked(22, true);
  window.ShowModeless();
  foundation::RegistryExclusions lists;
  if (!foundation::LoadRegistryExclusions(lists, platform::ProgramFolder())) return 2;
  const engines::registry::IssueFilter exclusions(lists);
  bool ok = true;
  for (const bool seeded : {false, true}) {
    Seed(seeded);
    size_t bare = 0, shown = 0;
    const auto [bareTime, windowTime] =
        BestInTurns([&] { bare = Bare(exclusions); }, [&] { shown = Windowed(window); });
    const double ratio = windowTime / bareTime;
    std::printf("corvand scan of HKEY_CURRENT_USER, %zu findings: window %.3f s, bare walk %.3f s (%zu findings)\n",
                shown, windowTime, bareTime, bare);
    std::printf("corvand scan with window / same checks without%s: %.2f (limit 1.15)\n",
                seeded ? ", 20,000 findings" : "", ratio);
    ok = ok && ratio <= 1.15 && shown == bare;
  }
  Ignore(platform::DeleteKeyTree(HKEY_CURRENT_USER, kSeeded));
  return ok ? 0 : 1;
}
