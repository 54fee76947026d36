// The disk cleaner's scan against a bare FindFirstFileEx walk over the same files, in one run, at 100,000 and
// 1,000,000 files. One file in twenty has a junk name and one in fifty is empty, so the scan tests those for use
// and for the protected patterns as it would on a drive; the rest it only matches against the masks.
#include <cstdio>
#include <string>

#include "bench.h"
#include "foundation/data_files.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "scarrow/cleaner_settings.h"
#include "scarrow/disk_junk.h"

namespace {

struct Tree {
  uint64_t files = 0, junk = 0, empty = 0;
};

Tree MakeTree(const std::wstring& root, int folders, int filesPerFolder) {
  Tree tree;
  for (int folder = 0; folder < folders; ++folder) {
    const std::wstring path = root + L"f" + std::to_wstring(folder / 20) + L"\\g" + std::to_wstring(folder) + L"\\";
    Ignore(platform::CreateFolders(path));
    for (int file = 0; file < filesPerFolder; ++file) {
      const int kind = (folder * filesPerFolder + file) % 100;
      const bool junk = kind % 20 == 0, empty = kind % 50 == 1;
      const std::wstring name = L"file" + std::to_wstring(file) + (junk ? L".tmp" : empty ? L".txt" : L".dat");
      const HANDLE handle =
          ::CreateFileW((path + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle == INVALID_HANDLE_VALUE) continue;
      DWORD wrote = 0;
      if (!empty) ::WriteFile(handle, "x", 1, &wrote, nullptr);
      ::CloseHandle(handle);
      ++tree.files;
      tree.junk += junk;
      tree.empty += empty;
    }
  }
  return tree;
}

struct Measured {
  double bare = 0, scan = 0;
  uint64_t files = 0, junk = 0, empty = 0;
};

// The rules of a first start: the default junk types and the shipped protected patterns. The drive walk alone is
// measured, so the temp folders are left out.
scarrow::JunkRules Rules() {
  scarrow::JunkRules rules;
  rules.masks = scarrow::DefaultMasks(scarrow::ReadJunkInfo(platform::ProgramFolder()));
  if (auto lines = foundation::LoadDataList(platform::ProgramFolder() + L"data\\junk.dat")) {
    rules.protectedPatterns = scarrow::ParseProtectedPatterns(*lines);
  }
  return rules;
}

Measured Measure(const std::wstring& root, int rounds) {
  Measured measured;
  measured.bare = bench::Best(
      [&] {
        measured.files = 0;
        bench::BareWalk(root, measured.files);
      },
      rounds);
  const scarrow::JunkRules rules = Rules();
  measured.scan = bench::Best(
      [&] {
        platform::Progress progress;
        scarrow::DriveIndex drive{-1};
        scarrow::JunkScanResult result;
        Ignore(scarrow::ScanDiskJunk({{root, 0}}, rules, {}, progress, drive, result));
        measured.junk = result.junkFiles.size();
        measured.empty = result.emptyFiles.size();
      },
      rounds);
  return measured;
}

}  // namespace

int main() {
  if (!foundation::InitGlobals()) return 2;
  const std::wstring small = L"C:\\bench-scarrow\\small\\", large = L"C:\\bench-scarrow\\large\\";
  const Tree smallTree = MakeTree(small, 400, 250);
  MakeTree(large, 4000, 250);
  // As many rounds of each size, so that neither figure of the growth is the luckier pick.
  const Measured hundred = Measure(small, 5), million = Measure(large, 5);
  const double ratio = hundred.scan / hundred.bare;
  const double growth = million.scan / hundred.scan;
  std::printf("junk scan over %llu files (%llu junk, %llu empty): %.3f s, bare FindFirstFileEx walk %.3f s\n",
              static_cast<unsigned long long>(hundred.files), static_cast<unsigned long long>(hundred.junk),
              static_cast<unsigned long long>(hundred.empty), hundred.scan, hundred.bare);
  std::printf("disk cleaner scan / bare walk, 100,000 files: %.2f (limit 1.50)\n", ratio);
  std::printf("bare walk, 1,000,000 vs 100,000 files: %.2f\n", million.bare / hundred.bare);
  std::printf("disk cleaner scan, 1,000,000 vs 100,000 files: %.2f (limit 12)\n", growth);
  const bool found = hundred.junk == smallTree.junk && hundred.empty == smallTree.empty;
  if (!found) std::printf("the scan did not find the junk and empty files that the tree holds\n");
  return ratio <= 1.5 && growth <= 12 && found ? 0 : 1;
}
