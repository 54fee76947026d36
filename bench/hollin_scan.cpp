// The empty folder search against a bare FindFirstFileEx walk over the same files, in one run, at 100,000 and
// 1,000,000 files. One folder in ten holds an empty folder of its own, which the search tests and reports.
#include <cstdio>
#include <string>

#include "bench.h"
#include "foundation/data_files.h"
#include "foundation/globals.h"
#include "hollin/empty_folders.h"
#include "platform/files.h"

namespace {

// Makes the tree; gives the number of empty folders in it.
uint64_t MakeTree(const std::wstring& root, int folders, int filesPerFolder) {
  uint64_t empty = 0;
  for (int folder = 0; folder < folders; ++folder) {
    const std::wstring path = root + L"f" + std::to_wstring(folder / 20) + L"\\g" + std::to_wstring(folder) + L"\\";
    Ignore(platform::CreateFolders(path));
    if (folder % 10 == 0 && platform::CreateFolders(path + L"leer\\")) ++empty;
    for (int file = 0; file < filesPerFolder; ++file) {
      const HANDLE handle = ::CreateFileW((path + L"file" + std::to_wstring(file) + L".dat").c_str(), GENERIC_WRITE, 0,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    }
  }
  return empty;
}

struct Measured {
  double bare = 0, scan = 0;
  uint64_t files = 0, found = 0;
};

Measured Measure(const std::wstring& root, const formats::Strings& masks, int rounds) {
  Measured measured;
  measured.bare = bench::Best(
      [&] {
        measured.files = 0;
        bench::BareWalk(root, measured.files);
      },
      rounds);
  measured.scan = bench::Best(
      [&] {
        platform::Progress progress;
        measured.found = 0;
        Ignore(hollin::FindEmptyFolders({root}, masks, {}, progress, [&](std::wstring) { ++measured.found; }));
      },
      rounds);
  return measured;
}

}  // namespace

int main() {
  if (!foundation::InitGlobals()) return 2;
  // The ignore list of a first start: the shipped rule list and the system folders.
  formats::Strings rules;
  if (auto lines = foundation::LoadDataList(platform::ProgramFolder() + L"data\\empty.dat")) {
    rules = hollin::ParseIgnoreLines(*lines);
  }
  const formats::Strings masks = hollin::BuildIgnoreMasks({}, rules);
  const std::wstring small = L"C:\\bench-hollin\\small\\", large = L"C:\\bench-hollin\\large\\";
  const uint64_t empty = MakeTree(small, 400, 250);
  MakeTree(large, 4000, 250);
  const Measured hundred = Measure(small, masks, 5), million = Measure(large, masks, 2);
  const double ratio = hundred.scan / hundred.bare;
  const double growth = million.scan / hundred.scan;
  std::printf(
      "empty folder search over %llu files (%llu empty folders found): %.3f s, bare FindFirstFileEx walk %.3f s\n",
      static_cast<unsigned long long>(hundred.files), static_cast<unsigned long long>(hundred.found), hundred.scan,
      hundred.bare);
  std::printf("empty folder search / bare walk, 100,000 files: %.2f (limit 1.30)\n", ratio);
  std::printf("empty folder search, 1,000,000 vs 100,000 files: %.2f (limit 12)\n", growth);
  if (hundred.found != empty)
    std::printf("the search did not find the %llu empty folders\n", static_cast<unsigned long long>(empty));
  return ratio <= 1.3 && growth <= 12 && hundred.found == empty ? 0 : 1;
}
