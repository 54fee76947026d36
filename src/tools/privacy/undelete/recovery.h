// The engine of undelete on its threads: the drives, one scanner thread per drive of a search, and the recovery
// thread. Found files reach the GUI thread in batches and progress is sampled, so no worker waits for the window.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "disk/engine.h"
#include "disk/log.h"
#include "platform/thread.h"

namespace undelete {

// A drive whose volume the engine can read.
struct Drive {
  wchar_t letter = 0;  // upper case
  // The label and serial number as the system tells them, or as the volume records them where it does not.
  VolumeInfo info;
  // "E: (Label)", as the drive list and the root folder show it.
  std::wstring Caption() const { return RootName(letter, info.label); }
};

// How the engine reaches a drive's volume; each thread opens its own.
using OpenVolume = std::function<Result<std::unique_ptr<Volume>>(wchar_t drive)>;
Result<std::unique_ptr<Volume>> OpenRawVolume(wchar_t drive);

// Added to a UTC time to give the local clock now, in 100 ns units.
int64_t LocalBias();

// What became of one file of a recovery that did not end as a whole copy.
struct RecoveryFailure {
  enum class Kind {
    kNotCreated,   // the output file could not be made; `output` says why
    kNotRead,      // the file's data could not be read; `error` says why, and nothing was written
    kEncrypted,    // only its encrypted form is on the disk, which cannot be written back
    kPartial,      // written, but some of it could not be read and is zeros
    kNotWritten,   // writing the output failed; `output` says why
    kReused,       // written, but another file now uses some of its clusters, so parts of it may be that file's
    kOverwritten,  // written, but another file now uses all of its clusters, so what was written is that file's
    kDamaged,      // written as far as its damaged record tells, so parts may be missing or another file's
  };
  std::wstring name, path;
  Kind kind;
  Error error = Error::NoError;
  Status output;
};

class TScanner;
class TRecoveryThread;

class TRecovery {
 public:
  explicit TRecovery(Logger& log, OpenVolume open = OpenRawVolume, int64_t localBias = LocalBias());
  ~TRecovery();
  TRecovery(const TRecovery&) = delete;

  // The machine's removable, fixed and RAM drives whose volume holds a file system that the engine reads.
  Error RefreshDrives();
  // The same for the given letters. A drive whose volume keeps its serial number keeps what was found on it.
  Error RefreshDrives(const std::vector<wchar_t>& letters);
  const std::vector<Drive>& Drives() const { return drives_; }

  // Searches the folders ("E:\", "e:\docs") drive after drive for deleted files that pass the filter. Refused while
  // a search runs, for a list without folders, and when no drive of the list could be opened.
  Error StartSearch(const formats::Strings& folders, const Filter& filter);
  void StopSearch();
  bool Scanning() const { return scanning_; }
  // Of the drive being searched, 0 to 100; any thread.
  int ScanPercent() const { return percent_; }
  // The files found by the search, and those found since the last call: from this index to the end.
  FoundFiles& Files() { return files_; }
  // Drives that could not be searched to the end, with the reason.
  const std::vector<std::pair<wchar_t, Error>>& FailedDrives() const { return failed_; }

  std::function<void(size_t first)> OnFound;
  std::function<void(size_t files)> OnScanDone;

  // Recovers the entries (files, or folders with all the files below them) into the folder, under names that
  // stay in it and never meet twice. Refused for an empty list.
  Error Recover(const std::vector<size_t>& entries, const std::wstring& folder);
  void StopRecovery();
  bool Recovering() const { return recovery_ != nullptr; }
  struct RecoveryState {
    size_t index = 0, total = 0;
    std::wstring name;
    int filePercent = 0;
  };
  RecoveryState RecoveryProgress() const;
  // The files of the last recovery that were not recovered whole, and how many were: read in full from clusters
  // that no other file has taken since.
  const std::vector<RecoveryFailure>& RecoveryFailures() const { return failures_; }
  size_t RecoveredCount() const { return recovered_; }
  std::function<void()> OnRecoveryDone;

 private:
  friend class TScanner;
  friend class TRecoveryThread;
  void NextDrive();
  // Starts the scanner of the next drive that can be read; false when none is left.
  bool StartNextDrive();
  void Delivered(std::vector<FoundFile>&& found, wchar_t drive);
  void ScanEnded(TScanner& scanner);
  void RecoveryEnded();
  // Destroys a finished worker once its thread is out of its end handler.
  template <class T>
  void Retire(std::unique_ptr<T> worker);

  Logger& log_;
  OpenVolume open_;
  int64_t localBias_;
  std::vector<Drive> drives_;
  FoundFiles files_;

  std::vector<DriveFolders> plan_;
  Filter filter_;
  bool scanning_ = false;
  std::atomic<int> percent_{0};
  std::vector<std::pair<wchar_t, Error>> failed_;
  std::unique_ptr<TScanner> scanner_;

  std::unique_ptr<TRecoveryThread> recovery_;
  mutable std::mutex recoveryLock_;
  RecoveryState recoveryState_;
  std::vector<RecoveryFailure> failures_;
  size_t recovered_ = 0;
  // Handed to the GUI thread with every task, so that a task left over after the engine's end does nothing.
  std::shared_ptr<TRecovery*> self_;
  bool closing_ = false;
};

}  // namespace undelete
