// Splitting a 512 MiB file into 100 MB pieces and joining them again, each against a plain copy of the same file in
// the same run, and the peak working set against that of a 32 MiB file.

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "platform/files.h"
// After <windows.h>, which it needs.
#include <psapi.h>
#include "slivary/splitting.h"

namespace {

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void MakeFile(const std::wstring& path, uint64_t size) {
  auto file = platform::File::Open(path, platform::File::kCreate);
  std::mt19937_64 random(7);
  std::vector<uint64_t> block(1 << 17);
  for (uint64_t done = 0; file && done < size; done += block.size() * 8) {
    for (uint64_t& word : block) word = random();
    Ignore(file->Write({reinterpret_cast<const uint8_t*>(block.data()), block.size() * 8}));
  }
}

// The system's copy, flushed to the disk as the program's own output files are before they take their names.
void DurableCopy(const std::wstring& from, const std::wstring& to) {
  ::CopyFileW(from.c_str(), to.c_str(), FALSE);
  if (auto copied = platform::File::Open(to, platform::File::kReadWrite)) Ignore(copied->Flush());
}

size_t PeakWorkingSet() {
  PROCESS_MEMORY_COUNTERS counters{sizeof counters};
  ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
  return counters.PeakWorkingSetSize;
}

// Split and join of one file; false when either failed.
bool RoundTrip(const std::wstring& folder, const std::wstring& name, double& split, double& join) {
  slivary::Outcome splitOutcome, joinOutcome;
  split = Seconds([&] {
    splitOutcome = slivary::SplitFile({folder + name, folder + L"pieces\\", formats::kZip100Piece}, nullptr, {});
  });
  const auto set = slivary::ReadSet(folder + L"pieces\\" + formats::PieceFileName(name, 1));
  if (!splitOutcome || !set) return false;
  join = Seconds([&] { joinOutcome = slivary::JoinSet(*set, folder + L"joined\\" + name, nullptr, {}); });
  return static_cast<bool>(joinOutcome);
}

}  // namespace

int main() {
  const std::wstring folder = L"C:\\bench_split\\";
  Ignore(platform::CreateFolders(folder + L"pieces\\"));
  Ignore(platform::CreateFolders(folder + L"joined\\"));
  double split = 0, join = 0;
  MakeFile(folder + L"small.bin", 32 << 20);
  if (!RoundTrip(folder, L"small.bin", split, join)) return std::puts("the small split or join failed"), 1;
  const size_t smallPeak = PeakWorkingSet();

  MakeFile(folder + L"large.bin", uint64_t{512} << 20);
  const double copy = Seconds([&] { DurableCopy(folder + L"large.bin", folder + L"copy.bin"); });
  if (!RoundTrip(folder, L"large.bin", split, join)) return std::puts("the split or join failed"), 1;
  const size_t largePeak = PeakWorkingSet();
  std::printf("split of 512 MiB vs a flushed plain copy: %.2f (limit 1.25)\n", split / copy);
  std::printf("join of 512 MiB vs a flushed plain copy: %.2f (limit 1.25)\n", join / copy);
  std::printf("peak working set, 512 MiB vs 32 MiB file: %.2f (limit 1.1; %zu vs %zu KiB)\n",
              static_cast<double>(largePeak) / static_cast<double>(smallPeak), largePeak >> 10, smallPeak >> 10);
  return 0;
}
