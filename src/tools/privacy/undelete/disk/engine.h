// The engine of undelete without threads or windows: what a volume holds, a scan for its deleted files, and the
// recovery of one of them. The program runs these on its scanner and recovery threads.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "disk/errors.h"
#include "disk/found.h"
#include "disk/volume.h"

namespace undelete {

struct VolumeInfo {
  FileSystem system = FileSystem::Unknown;
  // As the volume itself records them, for when the system does not tell.
  std::wstring label;
  uint32_t serial = 0;
  uint64_t totalBytes = 0;
};

// Reads the boot sector. A volume whose geometry no real one can have is Unknown, a zeroed one included.
// Error::CouldNotReadDisk when the boot sector cannot be read.
Error Probe(Volume& volume, VolumeInfo& info);

struct ScanOptions {
  Filter filter;
  // The folders searched ("E:\", "e:\Docs"), in any case; an empty list finds nothing.
  formats::Strings folders;
  wchar_t drive = L'C';
  // The label in the root's name; empty takes the one that the volume records.
  std::wstring label;
  // Added to a UTC time to give the local clock, for the date test.
  int64_t localBias = 0;
  // The text of FAT short names in the system's OEM code page; empty takes code page 437.
  std::function<std::wstring(formats::ByteView)> oemText;
};

struct ScanEvents {
  // Each accepted file, after the folders that lead to it, each folder once.
  std::function<void(FoundFile&&)> found;
  // 0 to 100, called when it changes.
  std::function<void(int percent)> progress;
};

// Lists the deleted files of the volume that pass the options. Error::UserAbort when stopped, Error::NoError when the
// walk was completed, other codes when the volume cannot be read or holds no file system that the engine knows.
Error Scan(Volume& volume, const ScanOptions& options, std::stop_token stop, const ScanEvents& events);

struct Recovered {
  Error error = Error::NoError;
  // Every byte came from the file's own data on the disk. When false, what could not be read was written as zeros.
  bool whole = false;
  uint64_t written = 0;
  // With Error::FileIoError: why the output would not take the bytes.
  Status output;
  // What the file's record tells of it could not all be believed (a size beyond the volume, a runlist that cannot be
  // decoded), so what was written is only as much as the record could tell: it may lack parts or hold other data.
  bool damaged = false;
};

// What became of one file of a recovery, as the closing summary tells it.
enum class Outcome {
  kWhole,        // every byte read, from clusters that no other file has taken
  kReused,       // read, but another file now uses some of its clusters: parts may be that file's
  kOverwritten,  // read, but another file now uses all of its clusters: what was written is that file's
  kDamaged,      // its record is damaged: written as far as the record could be believed
  kPartial,      // some of it could not be read and was written as zeros
  kNotRead,      // its data could not be read
  kNotWritten,   // the output would not take it
  kEncrypted,    // only its encrypted form is on the disk
};
Outcome OutcomeOf(const FoundFile& file, const Recovered& copied);

// Recovers the files of one volume, one after another, and reads the volume's layout only once.
class Recoverer {
 public:
  explicit Recoverer(Volume& volume);
  ~Recoverer();
  Recoverer(const Recoverer&) = delete;

  // Writes a found file, or one of its named streams, to `out`: exactly its recorded length when the copy is not
  // stopped. `progress` gets the percent of the file after each 64 KiB. An encrypted file is not written.
  Recovered Recover(const FoundFile& file, formats::Sink& out, std::stop_token stop,
                    const std::function<void(int percent)>& progress = {}, std::wstring_view stream = {});
  // The names of a found NTFS file's further data streams.
  std::vector<std::wstring> NamedStreams(const FoundFile& file);

 private:
  struct Layout;
  Layout& Open();

  Volume& volume_;
  std::unique_ptr<Layout> layout_;
};

// One file, with a Recoverer of its own.
Recovered Recover(Volume& volume, const FoundFile& file, formats::Sink& out, std::stop_token stop,
                  const std::function<void(int percent)>& progress = {}, std::wstring_view stream = {});
std::vector<std::wstring> NamedStreams(Volume& volume, const FoundFile& file);

}  // namespace undelete
