// The shared folder walk against a bare FindFirstFileEx recursion over the same 100,000 files, in one run.
#include <cstdio>
#include <string>

#include "bench.h"
#include "platform/files.h"
#include "platform/walk.h"

namespace {

constexpr int kFolders = 400, kFilesPerFolder = 250;

}  // namespace

int main() {
  const std::wstring root = L"C:\\bench-walk\\";
  bench::MakeTree(root, kFolders, kFilesPerFolder);
  uint64_t bare = 0, shared = 0;
  const double bareTime = bench::Best([&] {
    bare = 0;
    bench::BareWalk(root, bare);
  });
  const double sharedTime = bench::Best([&] {
    shared = 0;
    Ignore(platform::Walk(root, {}, [&](const platform::WalkEntry& entry) {
      shared += !entry.IsFolder();
      return platform::WalkStep::kContinue;
    }));
  });
  std::printf("folder walk over %llu files: %.3f s, bare FindFirstFileEx walk %.3f s (%llu files)\n",
              static_cast<unsigned long long>(shared), sharedTime, bareTime, static_cast<unsigned long long>(bare));
  std::printf("folder walk / bare walk: %.2f (limit 1.10)\n", sharedTime / bareTime);
  return shared == bare && sharedTime <= 1.1 * bareTime ? 0 : 1;
}
