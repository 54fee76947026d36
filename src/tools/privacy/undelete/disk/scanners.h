// What each file system gives the engine.
#pragma once

#include "disk/engine.h"
#include "disk/fat.h"
#include "disk/ntfs.h"

namespace undelete {

Error ScanNtfs(Volume& volume, const ScanOptions& options, std::stop_token stop, const ScanEvents& events);
Error ScanFat(Volume& volume, const ScanOptions& options, std::stop_token stop, const ScanEvents& events);

// Fills `into` with a file's bytes from `position`; false when some could not be read, which are then zeros.
using ReadAt = std::function<bool(uint64_t position, std::span<uint8_t> into)>;
// Copies `length` bytes to `out` in blocks of 64 KiB.
Recovered Copy(uint64_t length, const ReadAt& read, formats::Sink& out, std::stop_token stop,
               const std::function<void(int)>& progress);

Recovered RecoverNtfs(ntfs::Mft& mft, const FoundFile& file, formats::Sink& out, std::stop_token stop,
                      const std::function<void(int)>& progress, std::wstring_view stream);
Recovered RecoverFat(DiskBuffer& disk, const fat::Geometry& geometry, const FoundFile& file, formats::Sink& out,
                     std::stop_token stop, const std::function<void(int)>& progress);
std::vector<std::wstring> NtfsStreams(ntfs::Mft& mft, const FoundFile& file);

}  // namespace undelete
