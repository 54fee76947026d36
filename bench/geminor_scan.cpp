// The duplicate search with its grouping against a bare FindFirstFileEx walk over the same files, in one run, at
// 100,000 and 1,000,000 files. Every name is there 400 or 4,000 times, so every file ends up in a group.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench.h"
#include "geminor/duplicate_scan.h"

namespace {

double Seconds(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Measured {
  double bare = 1e9, scan = 1e9;
  uint64_t files = 0, listed = 0;
};

// The two take turns, round after round, and each keeps its best time, so that the load of the machine weighs on both
// alike.
Measured Measure(const std::wstring& root, int rounds) {
  Measured measured;
  geminor::DuplicateOptions options;
  options.roots = {root};
  options.allTypes = true;
  options.ignoreSmall = false;
  options.sameTime = false;
  for (int round = 0; round < rounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    measured.files = 0;
    bench::BareWalk(root, measured.files);
    measured.bare = std::min(measured.bare, Seconds(start));
    start = std::chrono::steady_clock::now();
    platform::Progress progress;
    measured.listed = geminor::FindDuplicates(options, {}, progress).files;
    measured.scan = std::min(measured.scan, Seconds(start));
  }
  return measured;
}

}  // namespace

int main() {
  const std::wstring small = L"C:\\bench-geminor\\small\\", large = L"C:\\bench-geminor\\large\\";
  bench::MakeTree(small, 400, 250);
  bench::MakeTree(large, 4000, 250);
  const Measured hundred = Measure(small, 9), million = Measure(large, 3);
  const double ratio = hundred.scan / hundred.bare;
  const double growth = million.scan / hundred.scan;
  std::printf("duplicate search over %llu files (%llu in groups): %.3f s, bare FindFirstFileEx walk %.3f s\n",
              static_cast<unsigned long long>(hundred.files), static_cast<unsigned long long>(hundred.listed),
              hundred.scan, hundred.bare);
  std::printf("duplicate search with grouping / bare walk, 100,000 files: %.2f (limit 1.30)\n", ratio);
  std::printf("duplicate search over %llu files: %.3f s, bare walk %.3f s (%.2f times the bare walk of 100,000)\n",
              static_cast<unsigned long long>(million.files), million.scan, million.bare, million.bare / hundred.bare);
  std::printf("duplicate search, 1,000,000 vs 100,000 files: %.2f (limit 12)\n", growth);
  return ratio <= 1.3 && growth <= 12 && hundred.listed == hundred.files ? 0 : 1;
}
