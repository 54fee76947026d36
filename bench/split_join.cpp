// Splitting a 512 MiB file into 100 MB pieces and joining them again, each against a plain copy of the same file in
// the same run, and the peak working set against that of a 32 MiB file.

#include <cstdio>
#include <string>

#include "bench.h"
#include "platform/files.h"
#include "slivary/splitting.h"

namespace {

// Split and join of one file; false when either failed.
bool RoundTrip(const std::wstring& folder, const std::wstring& name, double& split, double& join) {
  slivary::Outcome splitOutcome, joinOutcome;
  split = bench::Seconds([&] {
    splitOutcome = slivary::SplitFile({folder + name, folder + L"pieces\\", formats::kZip100Piece}, nullptr, {});
  });
  const auto set = slivary::ReadSet(folder + L"pieces\\" + formats::PieceFileName(name, 1));
  if (!splitOutcome || !set) return false;
  join = bench::Seconds([&] { joinOutcome = slivary::JoinSet(*set, folder + L"joined\\" + name, nullptr, {}); });
  return static_cast<bool>(joinOutcome);
}

}  // namespace

int main() {
  const std::wstring folder = L"C:\\bench_split\\";
  Ignore(platform::CreateFolders(folder + L"pieces\\"));
  Ignore(platform::CreateFolders(folder + L"joined\\"));
  double split = 0, join = 0;
  bench::MakeRandomFile(folder + L"small.bin", 32 << 20);
  if (!RoundTrip(folder, L"small.bin", split, join)) return std::puts("the small split or join failed"), 1;
  const size_t smallPeak = bench::PeakWorkingSet();

  bench::MakeRandomFile(folder + L"large.bin", uint64_t{512} << 20);
  const double copy = bench::Seconds([&] { bench::DurableCopy(folder + L"large.bin", folder + L"copy.bin"); });
  if (!RoundTrip(folder, L"large.bin", split, join)) return std::puts("the split or join failed"), 1;
  const size_t largePeak = bench::PeakWorkingSet();
  std::printf("split of 512 MiB vs a flushed plain copy: %.2f (limit 1.25)\n", split / copy);
  std::printf("join of 512 MiB vs a flushed plain copy: %.2f (limit 1.25)\n", join / copy);
  std::printf("peak working set, 512 MiB vs 32 MiB file: %.2f (limit 1.1; %zu vs %zu KiB)\n",
              static_cast<double>(largePeak) / static_cast<double>(smallPeak), largePeak >> 10, smallPeak >> 10);
  return 0;
}
