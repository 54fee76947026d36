// The disk space scan with its statistics against a bare FindFirstFileEx walk over the same files, in one run, at
// 100,000 and 1,000,000 files; and the memory that the records take per file.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench.h"
#include "orvane/disk_model.h"

namespace {

double Seconds(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Measured {
  double bare = 1e9, scan = 1e9;
  uint64_t files = 0;
};

// The two take turns, round after round, and each keeps its best time, so that the load of the machine weighs on both
// alike.
Measured Measure(const std::wstring& root, int rounds) {
  Measured measured;
  uint64_t bare = 0;
  for (int round = 0; round < rounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    bare = 0;
    bench::BareWalk(root, bare);
    measured.bare = std::min(measured.bare, Seconds(start));
    start = std::chrono::steady_clock::now();
    {
      orvane::DiskModel model;
      platform::Progress progress;
      orvane::ScanDisk(model, {.roots = {platform::ExcludeTrailingSlash(root)}, .pseudoName = L"[files]"}, {},
                       progress);
      orvane::ComputeExtensions(model);
      measured.files = model.files.size();
    }
    measured.scan = std::min(measured.scan, Seconds(start));
  }
  if (measured.files != bare)
    std::printf("the scan found %llu files, the bare walk %llu\n", static_cast<unsigned long long>(measured.files),
                static_cast<unsigned long long>(bare));
  return measured;
}

}  // namespace

int main() {
  const std::wstring small = L"C:\\bench-orvane\\small\\", large = L"C:\\bench-orvane\\large\\";
  bench::MakeTree(small, 400, 250);
  bench::MakeTree(large, 4000, 250);
  const Measured hundred = Measure(small, 5), million = Measure(large, 3);

  const size_t before = bench::WorkingSet();
  size_t after = 0;
  {
    orvane::DiskModel model;
    platform::Progress progress;
    orvane::ScanDisk(model, {.roots = {platform::ExcludeTrailingSlash(small)}, .pseudoName = L"[files]"}, {}, progress);
    orvane::ComputeExtensions(model);
    after = bench::WorkingSet();
  }
  const double perFile = static_cast<double>(after > before ? after - before : 0) / static_cast<double>(hundred.files);

  const double ratio = hundred.scan / hundred.bare;
  const double growth = million.scan / hundred.scan;
  std::printf("disk space scan over %llu files: %.3f s, bare FindFirstFileEx walk %.3f s\n",
              static_cast<unsigned long long>(hundred.files), hundred.scan, hundred.bare);
  std::printf("disk space scan with statistics / bare walk, 100,000 files: %.2f (limit 1.30)\n", ratio);
  std::printf("disk space scan over %llu files: %.3f s, bare walk %.3f s (%.2f times the bare walk of 100,000)\n",
              static_cast<unsigned long long>(million.files), million.scan, million.bare, million.bare / hundred.bare);
  std::printf("disk space scan, 1,000,000 vs 100,000 files: %.2f (limit 12)\n", growth);
  std::printf("disk space scan, working set per file: %.0f bytes (limit 200)\n", perFile);
  return ratio <= 1.3 && growth <= 12 && perFile < 200 ? 0 : 1;
}
