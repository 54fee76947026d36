// What the benchmarks share: their trees and files, the bare walk that the scans are held against, and timing.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
// After the headers that bring <windows.h>.
#include <psapi.h>

namespace bench {

// `folders` folders of `filesPerFolder` empty files each, grouped by `perGroup` under f0, f1, ...:
// root\fN\gM\fileK.tmp.
inline void MakeTree(const std::wstring& root, int folders, int filesPerFolder, int perGroup = 20) {
  for (int folder = 0; folder < folders; ++folder) {
    const std::wstring path =
        root + L"f" + std::to_wstring(folder / perGroup) + L"\\g" + std::to_wstring(folder) + L"\\";
    Ignore(platform::CreateFolders(path));
    for (int file = 0; file < filesPerFolder; ++file) {
      const HANDLE handle = ::CreateFileW((path + L"file" + std::to_wstring(file) + L".tmp").c_str(), GENERIC_WRITE, 0,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    }
  }
}

// What any program would write by hand: FindFirstFileEx recursion with the same link rule, counting files.
inline void BareWalk(const std::wstring& folder, uint64_t& files) {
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
double Seconds(Run&& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The fastest of a few rounds: what the machine can do, with other load on it filtered out.
template <class Run>
double Best(Run&& run, int rounds = 5) {
  double best = 1e9;
  for (int round = 0; round < rounds; ++round) best = std::min(best, Seconds(run));
  return best;
}

// A file of `size` random bytes, the same for every run.
inline void MakeRandomFile(const std::wstring& path, uint64_t size) {
  auto file = platform::File::Open(path, platform::File::kCreate);
  std::mt19937_64 random(7);
  std::vector<uint64_t> block(1 << 17);
  for (uint64_t done = 0; file && done < size; done += block.size() * 8) {
    for (uint64_t& word : block) word = random();
    Ignore(file->Write({reinterpret_cast<const uint8_t*>(block.data()), block.size() * 8}));
  }
}

// The system's copy, flushed to the disk as the programs' own output files are before they take their names.
inline void DurableCopy(const std::wstring& from, const std::wstring& to) {
  ::CopyFileW(from.c_str(), to.c_str(), FALSE);
  if (auto copied = platform::File::Open(to, platform::File::kReadWrite)) Ignore(copied->Flush());
}

inline PROCESS_MEMORY_COUNTERS Memory() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
  return counters;
}
// The value the next handle would get: it stays put while a loop closes every handle that it opens.
inline uintptr_t NextHandle() {
  const HANDLE probe = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  ::CloseHandle(probe);
  return reinterpret_cast<uintptr_t>(probe);
}

inline size_t WorkingSet() { return Memory().WorkingSetSize; }
inline size_t PeakWorkingSet() { return Memory().PeakWorkingSetSize; }

}  // namespace bench
