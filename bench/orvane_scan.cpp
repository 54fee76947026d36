// The disk space scan with its statistics against a bare FindFirstFileEx walk over the same files, in one run, at
// 100,000 and 1,000,000 files; and the memory that the records take per file.
#include <chrono>
#include <cstdio>
#include <string>

#include "orvane/disk_model.h"
#include "platform/files.h"
// After the headers that bring <windows.h>.
#include <psapi.h>

namespace {

void MakeTree(const std::wstring& root, int folders, int filesPerFolder) {
  for (int folder = 0; folder < folders; ++folder) {
    const std::wstring path = root + L"f" + std::to_wstring(folder / 20) + L"\\g" + std::to_wstring(folder) + L"\\";
    Ignore(platform::CreateFolders(path));
    for (int file = 0; file < filesPerFolder; ++file) {
      const HANDLE handle = ::CreateFileW((path + L"file" + std::to_wstring(file) + L".tmp").c_str(), GENERIC_WRITE, 0,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    }
  }
}

void BareWalk(std::wstring folder, uint64_t& files) {
  WIN32_FIND_DATAW data;
  const HANDLE found = ::FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                          nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (found == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring_view name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) BareWalk(folder + data.cFileName + L"\\", files);
    } else {
      ++files;
    }
  } while (::FindNextFileW(found, &data));
  ::FindClose(found);
}

template <class Run>
double Best(Run run, int rounds) {
  double best = 1e9;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    run();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

size_t WorkingSet() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
  return counters.WorkingSetSize;
}

struct Measured {
  double bare, scan;
  uint64_t files;
};

Measured Measure(const std::wstring& root, int rounds) {
  Measured measured{};
  uint64_t bare = 0;
  measured.bare = Best(
      [&] {
        bare = 0;
        BareWalk(root, bare);
      },
      rounds);
  measured.scan = Best(
      [&] {
        orvane::DiskModel model;
        platform::Progress progress;
        orvane::ScanDisk(model, {.roots = {platform::ExcludeTrailingSlash(root)}, .pseudoName = L"[files]"}, {},
                         progress);
        orvane::ComputeExtensions(model);
        measured.files = model.files.size();
      },
      rounds);
  if (measured.files != bare)
    std::printf("the scan found %llu files, the bare walk %llu\n", static_cast<unsigned long long>(measured.files),
                static_cast<unsigned long long>(bare));
  return measured;
}

}  // namespace

int main() {
  const std::wstring small = L"C:\\bench-orvane\\small\\", large = L"C:\\bench-orvane\\large\\";
  MakeTree(small, 400, 250);
  MakeTree(large, 4000, 250);
  const Measured hundred = Measure(small, 5), million = Measure(large, 2);

  const size_t before = WorkingSet();
  size_t after = 0;
  {
    orvane::DiskModel model;
    platform::Progress progress;
    orvane::ScanDisk(model, {.roots = {platform::ExcludeTrailingSlash(small)}, .pseudoName = L"[files]"}, {}, progress);
    orvane::ComputeExtensions(model);
    after = WorkingSet();
  }
  const double perFile = static_cast<double>(after > before ? after - before : 0) / static_cast<double>(hundred.files);

  const double ratio = hundred.scan / hundred.bare;
  const double growth = million.scan / hundred.scan;
  std::printf("disk space scan over %llu files: %.3f s, bare FindFirstFileEx walk %.3f s\n",
              static_cast<unsigned long long>(hundred.files), hundred.scan, hundred.bare);
  std::printf("disk space scan with statistics / bare walk, 100,000 files: %.2f (limit 1.30)\n", ratio);
  std::printf("disk space scan, 1,000,000 vs 100,000 files: %.2f (limit 12)\n", growth);
  std::printf("disk space scan, working set per file: %.0f bytes (limit 200)\n", perFile);
  return ratio <= 1.3 && growth <= 12 && perFile < 200 ? 0 : 1;
}
