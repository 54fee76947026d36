// The duplicate search with its grouping against a bare FindFirstFileEx walk over the same files, in one run, at
// 100,000 and 1,000,000 files. Every name is there 400 or 4,000 times, so every file ends up in a group.
#include <chrono>
#include <cstdio>
#include <string>

#include "geminor/duplicate_scan.h"
#include "platform/files.h"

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

struct Measured {
  double bare, scan;
  uint64_t files, listed;
};

Measured Measure(const std::wstring& root, int rounds) {
  Measured measured{};
  measured.bare = Best(
      [&] {
        measured.files = 0;
        BareWalk(root, measured.files);
      },
      rounds);
  geminor::DuplicateOptions options;
  options.roots = {root};
  options.allTypes = true;
  options.ignoreSmall = false;
  options.sameTime = false;
  measured.scan = Best(
      [&] {
        platform::Progress progress;
        measured.listed = geminor::FindDuplicates(options, {}, progress).files;
      },
      rounds);
  return measured;
}

}  // namespace

int main() {
  const std::wstring small = L"C:\\bench-geminor\\small\\", large = L"C:\\bench-geminor\\large\\";
  MakeTree(small, 400, 250);
  MakeTree(large, 4000, 250);
  const Measured hundred = Measure(small, 5), million = Measure(large, 2);
  const double ratio = hundred.scan / hundred.bare;
  const double growth = million.scan / hundred.scan;
  std::printf("duplicate search over %llu files (%llu in groups): %.3f s, bare FindFirstFileEx walk %.3f s\n",
              static_cast<unsigned long long>(hundred.files), static_cast<unsigned long long>(hundred.listed),
              hundred.scan, hundred.bare);
  std::printf("duplicate search with grouping / bare walk, 100,000 files: %.2f (limit 1.30)\n", ratio);
  std::printf("duplicate search, 1,000,000 vs 100,000 files: %.2f (limit 12)\n", growth);
  return ratio <= 1.3 && growth <= 12 && hundred.listed == hundred.files ? 0 : 1;
}
