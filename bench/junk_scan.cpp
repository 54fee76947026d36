// The junk scan's temp-file pass against a bare walk that opens the same files, over the same tree in one run.
#include <cstdio>
#include <string>

#include "bench.h"
#include "engines/junk/junk_scan.h"
#include "foundation/globals.h"
#include "platform/files.h"

namespace {

constexpr int kFolders = 100, kFilesPerFolder = 200;

void MakeTree(const std::wstring& root) {
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  // Old enough to count, so that the scan does all its work for every file.
  const uint64_t old = (uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime) - 5ull * 24 * 3600 * 10'000'000;
  const FILETIME written{static_cast<DWORD>(old), static_cast<DWORD>(old >> 32)};
  for (int folder = 0; folder < kFolders; ++folder) {
    const std::wstring path = root + L"f" + std::to_wstring(folder / 10) + L"\\g" + std::to_wstring(folder) + L"\\";
    Ignore(platform::CreateFolders(path));
    for (int file = 0; file < kFilesPerFolder; ++file) {
      const HANDLE handle = ::CreateFileW((path + L"file" + std::to_wstring(file) + L".tmp").c_str(), GENERIC_WRITE, 0,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle == INVALID_HANDLE_VALUE) continue;
      DWORD wrote = 0;
      ::WriteFile(handle, "junk", 4, &wrote, nullptr);
      ::SetFileTime(handle, nullptr, nullptr, &written);
      ::CloseHandle(handle);
    }
  }
}

// What any program would write by hand: list, skip links, open each file as the in-use test does, add its size.
void BareWalk(const std::wstring& folder, uint64_t& files, uint64_t& bytes) {
  WIN32_FIND_DATAW data;
  const HANDLE found = ::FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                          nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (found == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring_view name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring path = folder + data.cFileName;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) BareWalk(path + L"\\", files, bytes);
      continue;
    }
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) continue;
    ::CloseHandle(file);
    ++files;
    bytes += uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
  } while (::FindNextFileW(found, &data));
  ::FindClose(found);
}

}  // namespace

int main() {
  if (!foundation::InitGlobals()) return 2;
  const std::wstring root = L"C:\\bench-junk\\";
  MakeTree(root);
  uint64_t bareFiles = 0, bareBytes = 0;
  const double bareTime = bench::Best([&] {
    bareFiles = bareBytes = 0;
    BareWalk(root, bareFiles, bareBytes);
  });
  engines::JunkData total;
  platform::Progress progress;
  const engines::JunkScanOptions options{.types = {engines::JunkType::kTempFiles}, .tempFolders = {root}};
  const double scanTime = bench::Best(
      [&] { Ignore(engines::ScanJunk(options, {}, progress, [&](engines::JunkData item) { total = item; })); });
  std::printf("junk scan over %lld files: %.3f s, bare walk that opens them %.3f s (%llu files)\n",
              static_cast<long long>(total.count), scanTime, bareTime, static_cast<unsigned long long>(bareFiles));
  std::printf("junk scan / bare walk: %.2f (limit 1.30)\n", scanTime / bareTime);
  const bool same = static_cast<uint64_t>(total.count) == bareFiles && static_cast<uint64_t>(total.size) == bareBytes;
  return same && scanTime <= 1.3 * bareTime ? 0 : 1;
}
