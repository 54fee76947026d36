// The shared folder walk against a bare FindFirstFileEx recursion over the same 100,000 files, in one run.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "platform/walk.h"

namespace {

constexpr int kFolders = 400, kFilesPerFolder = 250;

void MakeTree(const std::wstring& root) {
  for (int folder = 0; folder < kFolders; ++folder) {
    const std::wstring path = root + L"f" + std::to_wstring(folder / 20) + L"\\g" + std::to_wstring(folder) + L"\\";
    Ignore(platform::CreateFolders(path));
    for (int file = 0; file < kFilesPerFolder; ++file) {
      const HANDLE handle = ::CreateFileW((path + L"file" + std::to_wstring(file) + L".tmp").c_str(), GENERIC_WRITE, 0,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    }
  }
}

// What any program would write by hand: the same calls, the same link rule, nothing else.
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
double Best(Run run) {
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    const auto start = std::chrono::steady_clock::now();
    run();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main() {
  const std::wstring root = L"C:\\bench-walk\\";
  MakeTree(root);
  uint64_t bare = 0, shared = 0;
  const double bareTime = Best([&] {
    bare = 0;
    BareWalk(root, bare);
  });
  const double sharedTime = Best([&] {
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
