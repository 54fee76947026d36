#include "recovery.h"

#include <algorithm>
#include <set>

#include "disk/output_names.h"
#include "platform/batches.h"
#include "platform/files.h"
#include "raw_volume.h"

namespace undelete {
namespace {

std::wstring Format(std::wstring_view format, std::wstring_view a, std::wstring_view b = {}) {
  std::wstring text(format);
  if (const size_t at = text.find(L"%1"); at != std::wstring::npos) text.replace(at, 2, a);
  if (const size_t at = text.find(L"%2"); at != std::wstring::npos) text.replace(at, 2, b);
  return text;
}

std::wstring Letter(wchar_t drive) { return std::wstring(1, drive); }

// The label and serial number as the system tells them, where it does. The size stays the one that the volume
// records (clusters times their size), which is what the system would tell too, and which an image standing in for
// a drive has alone.
void FillFromSystem(Drive& drive) {
  const std::wstring root = VolumeRoot(drive.letter);
  wchar_t label[MAX_PATH + 1] = {};
  DWORD serial = 0;
  if (::GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, &serial, nullptr, nullptr, nullptr, 0)) {
    drive.info.label = label;
    drive.info.serial = serial;
  }
}

// Keeps the system's boxes for drives without a medium away while the drives are probed.
class NoCriticalErrorBoxes {
 public:
  NoCriticalErrorBoxes() : previous_(::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
  ~NoCriticalErrorBoxes() { ::SetErrorMode(previous_); }

 private:
  UINT previous_;
};

// FAT short names are written in the OEM code page of the system that made them; this system's is the best guess.
std::wstring FromOemCodePage(formats::ByteView bytes) {
  if (bytes.empty()) return {};
  const auto chars = reinterpret_cast<const char*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  std::wstring text(::MultiByteToWideChar(CP_OEMCP, 0, chars, size, nullptr, 0), L'\0');
  ::MultiByteToWideChar(CP_OEMCP, 0, chars, size, text.data(), static_cast<int>(text.size()));
  return text;
}

FILETIME AsFileTime(uint64_t time) { return {static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)}; }

}  // namespace

Result<std::unique_ptr<Volume>> OpenRawVolume(wchar_t drive) {
  auto volume = RawVolume::Open(drive);
  if (!volume) return volume.Error();
  return std::unique_ptr<Volume>(std::move(*volume));
}

int64_t LocalBias() {
  FILETIME now, local;
  ::GetSystemTimeAsFileTime(&now);
  if (!::FileTimeToLocalFileTime(&now, &local)) return 0;
  const auto value = [](const FILETIME& time) {
    return static_cast<int64_t>(uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime);
  };
  return value(local) - value(now);
}

// One search of one drive. The volume is opened before the thread starts, so that a drive that cannot be read is
// known at once.
class TScanner final : public platform::Worker {
 public:
  TScanner(TRecovery& engine, wchar_t drive, std::unique_ptr<Volume> volume, ScanOptions options)
      : engine_(engine), drive_(drive), volume_(std::move(volume)), options_(std::move(options)) {}
  ~TScanner() override {
    Terminate();
    WaitFor();
  }
  wchar_t Drive() const { return drive_; }
  Error Result() const { return result_; }

 protected:
  void Execute() override {
    std::weak_ptr<TRecovery*> self = engine_.self_;
    const wchar_t drive = drive_;
    platform::Batches<FoundFile> batches([self, drive](std::vector<FoundFile>&& found) {
      if (const auto engine = self.lock()) (*engine)->Delivered(std::move(found), drive);
    });
    const ScanEvents events{.found = [&](FoundFile&& file) { batches.Add(std::move(file)); },
                            .progress = [this](int percent) { engine_.percent_ = percent; }};
    result_ = Scan(*volume_, options_, StopToken(), events);
    batches.Flush();
  }

 private:
  TRecovery& engine_;
  wchar_t drive_;
  std::unique_ptr<Volume> volume_;
  ScanOptions options_;
  Error result_ = Error::NoError;
};

// One recovery: the files one after another, each written beside its place and renamed when whole.
class TRecoveryThread final : public platform::Worker {
 public:
  struct Item {
    wchar_t drive;
    FoundFile file;
  };
  TRecoveryThread(TRecovery& engine, std::vector<Item> items, std::wstring folder)
      : engine_(engine), items_(std::move(items)), folder_(std::move(folder)) {}
  ~TRecoveryThread() override {
    Terminate();
    WaitFor();
  }
  std::vector<RecoveryFailure> failures;
  size_t recovered = 0;

 protected:
  void Execute() override {
    OutputNames names(folder_, [](const std::wstring& path) { return platform::FileExists(path); });
    for (size_t i = 0; i < items_.size() && !Terminated(); ++i) {
      const Item& item = items_[i];
      const std::wstring path = names.PathFor(item.file.name);
      {
        std::lock_guard hold(engine_.recoveryLock_);
        engine_.recoveryState_ = {i, items_.size(), item.file.name, 0};
      }
      RecoverOne(item, path);
    }
  }

 private:
  struct Open {
    std::unique_ptr<Volume> volume;
    std::unique_ptr<Recoverer> recoverer;
    Error error = Error::NoError;
  };
  Open& VolumeOf(wchar_t drive) {
    Open& open = volumes_[drive];
    if (!open.volume && open.error == Error::NoError) {
      if (auto volume = engine_.open_(drive)) {
        open.volume = std::move(*volume);
        open.recoverer = std::make_unique<Recoverer>(*open.volume);
      } else {
        open.error = Error::CouldNotOpenDisk;
      }
    }
    return open;
  }
  void Fail(const Item& item, const std::wstring& path, RecoveryFailure::Kind kind, Error error, Status output = {}) {
    failures.push_back({item.file.name, path, kind, error, output});
    engine_.log_.Log(LogType::Error, Format(L"Couldn't recover file %1: %2", path, ErrorName(error)));
  }
  // Written, but not from its own data alone; the log has it as a warning.
  void Told(const Item& item, const std::wstring& path, RecoveryFailure::Kind kind) {
    failures.push_back({item.file.name, path, kind, Error::NoError, {}});
    engine_.log_.Log(LogType::Warning, Format(kind == RecoveryFailure::Kind::kDamaged
                                                  ? L"Recovered file %1 as far as its damaged record tells"
                                                  : L"Recovered file %1 from clusters that another file now uses",
                                              path));
  }
  void Progress(int percent) {
    std::lock_guard hold(engine_.recoveryLock_);
    engine_.recoveryState_.filePercent = percent;
  }

  void RecoverOne(const Item& item, const std::wstring& path) {
    using Kind = RecoveryFailure::Kind;
    const FoundFile& file = item.file;
    if (file.encrypted) return Fail(item, path, Kind::kEncrypted, Error::AccessViolation);
    Open& open = VolumeOf(item.drive);
    if (!open.recoverer) return Fail(item, path, Kind::kNotRead, open.error);
    auto out = platform::AtomicFile::Create(path);
    if (!out) return Fail(item, path, Kind::kNotCreated, Error::FileIoError, out.Error());
    const Recovered copied =
        open.recoverer->Recover(file, *out, StopToken(), [this](int percent) { Progress(percent); });
    if (copied.error == Error::UserAbort) return;
    Outcome outcome = OutcomeOf(file, copied);
    if (outcome == Outcome::kEncrypted) return Fail(item, path, Kind::kEncrypted, copied.error);
    if (outcome == Outcome::kNotRead) return Fail(item, path, Kind::kNotRead, copied.error);
    if (outcome == Outcome::kNotWritten) return Fail(item, path, Kind::kNotWritten, copied.error, copied.output);
    if (const Status committed = out->Commit(); !committed) {
      return Fail(item, path, Kind::kNotWritten, Error::FileIoError, committed);
    }
    // The file keeps whatever else goes wrong now: its bytes are what the disk still holds of it. A stream that
    // the output will not take is told as such, under its own path; one that could not be read whole makes the
    // file partial.
    bool whole = true;
    for (const std::wstring& stream : open.recoverer->NamedStreams(file)) {
      const std::wstring streamPath = OutputNames::StreamPath(path, stream);
      auto target = platform::File::Open(streamPath, platform::File::kCreate);
      if (!target) {
        Fail(item, streamPath, Kind::kNotWritten, Error::FileIoError, target.Error());
        continue;
      }
      const Recovered copied = open.recoverer->Recover(file, *target, StopToken(), {}, stream);
      if (copied.error == Error::FileIoError) {
        Fail(item, streamPath, Kind::kNotWritten, Error::FileIoError, copied.output);
      } else if (copied.error != Error::UserAbort) {
        whole = whole && copied.error == Error::NoError && copied.whole && !copied.damaged;
      }
    }
    if (!whole && outcome == Outcome::kWhole) outcome = Outcome::kPartial;
    SetTimesAndAttributes(file, path);
    switch (outcome) {
      case Outcome::kPartial: return Fail(item, path, Kind::kPartial, Error::CouldNotReadDisk);
      case Outcome::kReused: return Told(item, path, Kind::kReused);
      case Outcome::kOverwritten: return Told(item, path, Kind::kOverwritten);
      case Outcome::kDamaged: return Told(item, path, Kind::kDamaged);
      default: ++recovered;
    }
  }

  void SetTimesAndAttributes(const FoundFile& file, const std::wstring& path) {
    FILETIME created = AsFileTime(file.created), written = AsFileTime(file.written);
    // FAT keeps the local clock; SetFileTime wants UTC.
    if (file.localTimes) {
      FILETIME local = created;
      ::LocalFileTimeToFileTime(&local, &created);
      local = written;
      ::LocalFileTimeToFileTime(&local, &written);
    }
    if (auto target = platform::File::Open(path, platform::File::kReadWrite)) {
      Ignore(target->SetTimes(file.created ? &created : nullptr, nullptr, file.written ? &written : nullptr));
    }
    constexpr DWORD kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes = file.attributes & kSettable;
    ::SetFileAttributesW(platform::ExtendedPath(path).c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
  }

  TRecovery& engine_;
  std::vector<Item> items_;
  std::wstring folder_;
  std::map<wchar_t, Open> volumes_;
};

TRecovery::TRecovery(Logger& log, OpenVolume open, int64_t localBias)
    : log_(log), open_(std::move(open)), localBias_(localBias), self_(std::make_shared<TRecovery*>(this)) {}

TRecovery::~TRecovery() {
  // The workers' end handlers, which run while they are waited for here, and their tasks that are still on their
  // way, find an engine that is closing.
  closing_ = true;
  self_.reset();
  plan_.clear();
  OnFound = nullptr;
  OnScanDone = nullptr;
  OnRecoveryDone = nullptr;
  if (scanner_) scanner_->Terminate();
  if (recovery_) recovery_->Terminate();
  scanner_.reset();
  recovery_.reset();
}

template <class T>
void TRecovery::Retire(std::unique_ptr<T> worker) {
  // Called from the worker's end handler, which its thread waits for: the thread is gone only after it returns.
  std::shared_ptr<T> finished(std::move(worker));
  platform::GuiQueue::Post([finished] {});
}

Error TRecovery::RefreshDrives() {
  std::vector<wchar_t> letters;
  const DWORD present = ::GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if (!(present & (1u << i))) continue;
    const wchar_t letter = static_cast<wchar_t>(L'A' + i);
    const UINT type = ::GetDriveTypeW(VolumeRoot(letter).c_str());
    if (type == DRIVE_REMOVABLE || type == DRIVE_FIXED || type == DRIVE_RAMDISK) letters.push_back(letter);
  }
  return RefreshDrives(letters);
}

Error TRecovery::RefreshDrives(const std::vector<wchar_t>& letters) {
  if (scanning_) {
    log_.Log(LogType::Warning, L"Couldn't refresh disk list: scan in progress");
    return Error::AlreadyScanning;
  }
  log_.Log(LogType::Information, L"Initializing the list of available drives");
  NoCriticalErrorBoxes quiet;
  std::vector<Drive> drives;
  for (const wchar_t letter : letters) {
    Drive drive{static_cast<wchar_t>(std::towupper(letter))};
    auto volume = open_(drive.letter);
    if (!volume) continue;
    const Error probed = Probe(**volume, drive.info);
    if (probed == Error::CouldNotReadDisk) {
      log_.Log(LogType::Error, L"Couldn't read disk [-" + Letter(drive.letter) + L"-] at offset $0000000000000000");
    }
    if (probed != Error::NoError || drive.info.system == FileSystem::Unknown) continue;
    // A volume that the system does not know (an image standing in for a drive) still has what it records itself.
    FillFromSystem(drive);
    log_.Log(LogType::Debug, L"Disk [-" + Letter(drive.letter) + L"-]:: Volume Label: " + drive.info.label +
                                 L"; File System: " + std::wstring(FileSystemName(drive.info.system)) +
                                 L"; TotalSpace: " + std::to_wstring(drive.info.totalBytes / double(1 << 30)) + L" Gb");
    drives.push_back(std::move(drive));
  }
  // What was found on a volume that is gone, or that another one has replaced, is gone too.
  for (const Drive& old : drives_) {
    const auto same = std::ranges::find_if(
        drives, [&](const Drive& d) { return d.letter == old.letter && d.info.serial == old.info.serial; });
    if (same == drives.end()) files_.RemoveDrive(formats::Lower(std::wstring(1, old.letter))[0]);
  }
  drives_ = std::move(drives);
  return Error::NoError;
}

Error TRecovery::StartSearch(const formats::Strings& folders, const Filter& filter) {
  if (scanning_) return Error::AlreadyScanning;
  if (folders.empty()) return Error::InvalidParameter;
  plan_ = PlanSearch(folders);
  std::reverse(plan_.begin(), plan_.end());  // taken from the back
  filter_ = filter;
  failed_.clear();
  scanning_ = true;
  if (StartNextDrive()) return Error::NoError;
  // Not one drive of the search could be read: the search did not start.
  scanning_ = false;
  return failed_.empty() ? Error::InvalidParameter : failed_.back().second;
}

void TRecovery::NextDrive() {
  if (StartNextDrive()) return;
  scanning_ = false;
  log_.Log(LogType::Information, L"Scan completed, " + std::to_wstring(files_.FileCount()) + L" file(s) found");
  if (OnScanDone) OnScanDone(files_.FileCount());
}

bool TRecovery::StartNextDrive() {
  while (!plan_.empty()) {
    DriveFolders next = std::move(plan_.back());
    plan_.pop_back();
    const wchar_t letter = static_cast<wchar_t>(std::towupper(next.drive));
    log_.Log(LogType::Information, L"Scanning disk [-" + Letter(letter) + L"-]...");
    const auto drive = std::ranges::find(drives_, letter, &Drive::letter);
    if (drive == drives_.end()) {
      log_.Log(LogType::Warning, L"Disk [-" + Letter(letter) + L"-] not found or can't be scanned");
      failed_.emplace_back(letter, Error::DiskNotAccessible);
      continue;
    }
    auto volume = open_(letter);
    if (!volume) {
      log_.Log(LogType::Error,
               L"Couldn't scan disk [-" + Letter(letter) + L"-]: " + std::wstring(ErrorName(Error::CouldNotOpenDisk)));
      failed_.emplace_back(letter, Error::CouldNotOpenDisk);
      continue;
    }
    // A new search of a drive replaces what the last one found there.
    files_.RemoveDrive(next.drive);
    ScanOptions options{.filter = filter_,
                        .folders = std::move(next.folders),
                        .drive = letter,
                        .label = drive->info.label,
                        .localBias = localBias_,
                        .oemText = FromOemCodePage};
    percent_ = 0;
    scanner_ = std::make_unique<TScanner>(*this, next.drive, std::move(*volume), std::move(options));
    scanner_->OnTerminate = [this, scanner = scanner_.get()] { ScanEnded(*scanner); };
    scanner_->Start();
    return true;
  }
  return false;
}

void TRecovery::Delivered(std::vector<FoundFile>&& found, wchar_t drive) {
  const size_t first = files_.Count();
  for (FoundFile& file : found) files_.Add(drive, std::move(file));
  if (OnFound) OnFound(first);
}

void TRecovery::ScanEnded(TScanner& scanner) {
  if (closing_) return;
  if (IsFatal(scanner.Result())) {
    log_.Log(LogType::Error, L"Couldn't scan disk [-" + Letter(static_cast<wchar_t>(std::towupper(scanner.Drive()))) +
                                 L"-]: " + std::wstring(ErrorName(scanner.Result())));
    failed_.emplace_back(static_cast<wchar_t>(std::towupper(scanner.Drive())), scanner.Result());
  }
  Retire(std::move(scanner_));
  if (scanning_) NextDrive();
}

void TRecovery::StopSearch() {
  if (!scanning_) return;
  log_.Log(LogType::Warning, L"Scan terminated by user");
  plan_.clear();
  if (scanner_) scanner_->Terminate();
}

Error TRecovery::Recover(const std::vector<size_t>& entries, const std::wstring& folder) {
  log_.Log(LogType::Information, L"Recover multiple files...");
  if (recovery_) return Error::InvalidParameter;
  // What the last recovery did is no answer to this one, even when this one cannot start.
  failures_.clear();
  recovered_ = 0;
  if (entries.empty()) return Error::InvalidParameter;
  // Folders bring the files below them, level by level; no entry comes twice.
  std::vector<TRecoveryThread::Item> items;
  std::set<size_t> taken;
  std::vector<size_t> pending(entries.rbegin(), entries.rend());
  while (!pending.empty()) {
    const size_t index = pending.back();
    pending.pop_back();
    if (index >= files_.Count() || !taken.insert(index).second) continue;
    const FoundFiles::Entry& entry = files_[index];
    if (entry.file.folder) {
      const std::vector<size_t> children = files_.Children(index);
      pending.insert(pending.end(), children.rbegin(), children.rend());
    } else {
      items.push_back({entry.drive, entry.file});
    }
  }
  if (items.empty()) return Error::InvalidParameter;
  {
    std::lock_guard hold(recoveryLock_);
    recoveryState_ = {0, items.size(), items.front().file.name, 0};
  }
  recovery_ = std::make_unique<TRecoveryThread>(*this, std::move(items), folder);
  recovery_->OnTerminate = [this] { RecoveryEnded(); };
  recovery_->Start();
  return Error::NoError;
}

void TRecovery::RecoveryEnded() {
  if (closing_) return;
  failures_ = std::move(recovery_->failures);
  recovered_ = recovery_->recovered;
  Retire(std::move(recovery_));
  if (OnRecoveryDone) OnRecoveryDone();
}

void TRecovery::StopRecovery() {
  if (!recovery_) return;
  log_.Log(LogType::Warning, L"Recovery terminated by user");
  recovery_->Terminate();
}

TRecovery::RecoveryState TRecovery::RecoveryProgress() const {
  std::lock_guard hold(recoveryLock_);
  return recoveryState_;
}

}  // namespace undelete
