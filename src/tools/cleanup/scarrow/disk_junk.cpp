#include "disk_junk.h"

#include <shlobj.h>

#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "cleaner_settings.h"
#include "engines/backup/backup_writer.h"
#include "engines/junk/junk_scan.h"
#include "engines/junk/url_cache.h"
#include "formats/mask.h"
#include "foundation/data_files.h"
#include "foundation/deletion.h"
#include "foundation/globals.h"
#include "foundation/paths.h"
#include "foundation/text_services.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/walk.h"

namespace scarrow {
namespace {

using platform::WalkEntry;
using platform::WalkStep;

constexpr int kLabelEvery = 101;

int Percent(double done, double basis) {
  // A drive with nothing on it has no basis: its bar stays at the start rather than dividing by zero.
  if (basis <= 0) return 0;
  return static_cast<int>(std::min(100.0, std::round(done * 100 / basis)));
}

bool MatchesAnyFolder(std::wstring_view folder, const formats::Strings& masks) {
  // Folder masks are paths, which may hold brackets: the matcher without sets reads them as they are.
  for (const std::wstring& mask : masks) {
    if (formats::MatchWildcard(mask, folder)) return true;
  }
  return false;
}

// Asks whether each candidate is in use on threads of their own while the walk goes on: opening a file costs many
// times what listing it does, and much of that is waiting on the system. The walk hands the candidates over in
// batches, since each hand-over that wakes a thread is itself a call into the system. The files that are free join
// their lists in the order they were found.
class InUseChecks {
 public:
  explicit InUseChecks(std::stop_token stop) : stop_(std::move(stop)) {
    filling_.reserve(kBatch);
    for (int i = 0; i < kThreads; ++i) threads_.emplace_back(&InUseChecks::Work, this);
  }
  ~InUseChecks() { Finish(); }

  void Add(std::vector<JunkFile>* list, JunkFile file) {
    filling_.push_back({list, std::move(file)});
    if (filling_.size() == kBatch) HandOver();
  }

  // Waits for the checks, then appends the files that are not in use.
  void Finish() {
    HandOver();
    {
      const std::lock_guard lock(mutex_);
      closing_ = true;
    }
    ready_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    for (Batch& batch : batches_) {
      for (Pending& pending : batch) {
        if (!pending.inUse) pending.list->push_back(std::move(pending.file));
      }
    }
    batches_.clear();
  }

 private:
  // Beyond two, the checks wait on each other more than they gain.
  static constexpr int kThreads = 2;
  static constexpr size_t kBatch = 64;
  struct Pending {
    std::vector<JunkFile>* list;
    JunkFile file;
    bool inUse = true;
  };
  using Batch = std::vector<Pending>;

  void HandOver() {
    if (filling_.empty()) return;
    {
      const std::lock_guard lock(mutex_);
      batches_.push_back(std::move(filling_));
    }
    filling_ = {};
    filling_.reserve(kBatch);
    ready_.notify_one();
  }

  void Work() {
    for (;;) {
      Batch* batch = nullptr;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return next_ < batches_.size() || closing_; });
        if (next_ == batches_.size()) return;
        // A deque keeps its elements where they are while the walk adds more.
        batch = &batches_[next_++];
      }
      for (Pending& pending : *batch) {
        pending.inUse = stop_.stop_requested() || platform::IsFileInUse(pending.file.path);
      }
    }
  }

  std::stop_token stop_;
  std::mutex mutex_;
  std::condition_variable ready_;
  // Filled by the walk alone; handed over when full.
  Batch filling_;
  std::deque<Batch> batches_;
  size_t next_ = 0;
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

class JunkWalk {
 public:
  JunkWalk(const JunkRules& rules, std::stop_token stop, platform::Progress& progress, JunkScanResult& result)
      : rules_(rules), stop_(std::move(stop)), progress_(progress), result_(result), inUse_(stop_) {
    for (const std::wstring& pattern : rules.protectedPatterns) protected_.push_back(L"*" + formats::Lower(pattern));
  }

  void Temp(const std::wstring& folder) {
    basis_ = 1048576;
    Ignore(platform::Walk(folder, {.stop = stop_}, [&](const WalkEntry& entry) {
      if (entry.IsLink()) return WalkStep::kContinue;
      if (entry.IsFolder()) {
        return foundation::IsProtectedTempFolder(entry.path) ? WalkStep::kSkipFolder : WalkStep::kContinue;
      }
      Tick(entry);
      if (!foundation::KeepTempFile(entry.path, entry.attributes, entry.written, true)) Add(result_.junkFiles, entry);
      return WalkStep::kContinue;
    }));
  }

  void Drive(const std::wstring& root, double usedKilobytes) {
    basis_ = usedKilobytes;
    scanned_ = 0;
    // A drive root keeps its backslash ("C:\\"); the walk joins each name to it with exactly one, so that the
    // paths are those that the Exclude and Include masks name.
    const std::wstring start = platform::ExcludeTrailingSlash(root);
    if (Skipped(start)) return;
    Ignore(platform::Walk(start, {.stop = stop_}, [&](const WalkEntry& entry) {
      // A link is neither walked nor cleaned: what it leads to is not on this drive's tree.
      if (entry.IsLink()) return WalkStep::kContinue;
      if (entry.IsFolder()) return Skipped(entry.path) ? WalkStep::kSkipFolder : WalkStep::kContinue;
      Tick(entry);
      Check(entry);
      return WalkStep::kContinue;
    }));
  }

  void Cache(const std::wstring& root) {
    const std::wstring drive = rules_.cacheFolder.substr(0, 2);
    if (drive.size() < 2 || formats::Lower(root).find(formats::Lower(drive)) == std::wstring::npos) return;
    JunkGroup group = Group(JunkKind::kInternetCache);
    Ignore(engines::ForEachUrlCacheEntry(stop_, [&](const engines::UrlCacheEntry& entry) {
      scanned_ += static_cast<double>(entry.size) / 1024;
      if (++ticks_ % kLabelEvery == 1) progress_.Set(Percent(scanned_, basis_), entry.localFile);
      ++group.fileCount;
      group.totalSize += static_cast<int64_t>(entry.size);
    }));
    result_.groups.push_back(Finish(group));
  }

  JunkGroup Group(JunkKind kind) const {
    const size_t index = static_cast<size_t>(kind) - 3;
    return {.name = rules_.names[index], .description = rules_.descriptions[index], .kind = kind};
  }
  static JunkGroup Finish(JunkGroup group) {
    group.checkedCount = group.fileCount;
    group.checkedSize = group.totalSize;
    return group;
  }

 private:
  bool Skipped(std::wstring_view folder) const {
    const std::wstring lower = formats::Lower(folder);
    return MatchesAnyFolder(lower, excludedLower_) || MatchesAnyFolder(lower, includedLower_);
  }

  void Tick(const WalkEntry& entry) {
    scanned_ += static_cast<double>(entry.size) / 1024;
    if (++ticks_ % kLabelEvery == 1) progress_.Set(Percent(scanned_, basis_), entry.path);
  }

  void Check(const WalkEntry& entry) {
    std::vector<JunkFile>* list = nullptr;
    for (const std::wstring& mask : rules_.masks) {
      if (formats::MatchWildcard(mask, entry.name)) {
        list = &result_.junkFiles;
        break;
      }
    }
    if (!list && entry.size == 0) list = &result_.emptyFiles;
    if (!list || (entry.attributes & FILE_ATTRIBUTE_SYSTEM)) return;
    if (!protected_.empty()) {
      const std::wstring lower = formats::Lower(entry.path);
      for (const std::wstring& pattern : protected_) {
        if (formats::MatchesMask(lower, pattern)) return;
      }
    }
    inUse_.Add(list, File(entry));
  }

  static JunkFile File(const WalkEntry& entry) {
    return {.path = std::wstring(entry.path),
            .name = std::wstring(entry.name),
            .folder = platform::ParentFolder(entry.path),
            .size = static_cast<int64_t>(entry.size)};
  }
  static void Add(std::vector<JunkFile>& list, const WalkEntry& entry) { list.push_back(File(entry)); }

 public:
  formats::Strings excludedLower_, includedLower_;

 private:
  const JunkRules& rules_;
  std::stop_token stop_;
  platform::Progress& progress_;
  JunkScanResult& result_;
  formats::Strings protected_;
  double basis_ = 0, scanned_ = 0;
  uint64_t ticks_ = 0;

 public:
  // Drive walks leave their candidates here until the last has been asked about.
  InUseChecks inUse_;
};

JunkGroup FileGroup(JunkWalk& walk, JunkKind kind, const std::vector<JunkFile>& files) {
  JunkGroup group = walk.Group(kind);
  group.fileCount = static_cast<int64_t>(files.size());
  for (const JunkFile& file : files) group.totalSize += file.size;
  return JunkWalk::Finish(group);
}

}  // namespace

formats::Strings ParseProtectedPatterns(const formats::Strings& lines) {
  formats::Strings patterns;
  for (const std::wstring& line : lines) {
    const std::wstring trimmed = formats::Trim(line);
    std::wstring_view text = trimmed;
    if (text.empty() || text.front() == L';' || text.front() == L'/') continue;
    if (const size_t slash = text.find(L'/'); slash != std::wstring_view::npos) text = text.substr(0, slash);
    const std::wstring pattern = formats::Trim(text);
    if (!pattern.empty()) patterns.emplace_back(pattern);
  }
  return patterns;
}

Result<JunkRules> JunkRules::Load(std::wstring_view programFolder) {
  JunkRules rules;
  auto lines = foundation::LoadDataList(std::wstring(programFolder) + L"data\\junk.dat");
  if (!lines) return lines.Error();
  rules.protectedPatterns = ParseProtectedPatterns(*lines);
  rules.masks = ChosenMasks();
  rules.excluded = CheckedFolders(L"Exclude");
  rules.included = CheckedFolders(L"Include");
  const foundation::GlobalVars& vars = foundation::Globals();
  for (const std::wstring& temp : {vars.tempDir, vars.windowsDir.empty() ? L"" : vars.windowsDir + L"TEMP"}) {
    if (temp.empty()) continue;
    rules.included.push_back(platform::ExcludeTrailingSlash(temp));
    rules.excluded.push_back(platform::ExcludeTrailingSlash(temp));
  }
  rules.cacheFolder = foundation::GetSpecialFolder(CSIDL_INTERNET_CACHE);
  return rules;
}

Status ScanDiskJunk(const std::vector<ScanDrive>& drives, const JunkRules& rules, std::stop_token stop,
                    platform::Progress& progress, DriveIndex& drive, JunkScanResult& result) {
  platform::RedirectionOff redirection;
  result = {};
  drive = -1;
  progress.Set(0, rules.preparing);
  JunkWalk walk(rules, stop, progress, result);
  JunkGroup bin = walk.Group(JunkKind::kRecycleBin);
  for (const ScanDrive& scanned : drives) {
    if (stop.stop_requested()) return error::Cancelled;
    // A bin that cannot be asked counts as empty.
    const auto size = platform::QueryRecycleBin(scanned.root);
    if (!size) continue;
    bin.fileCount += size->items;
    bin.totalSize += size->bytes;
  }
  result.groups.push_back(JunkWalk::Finish(bin));
  if (stop.stop_requested()) return error::Cancelled;

  for (const std::wstring& folder : rules.excluded) walk.excludedLower_.push_back(formats::Lower(folder));
  for (const std::wstring& folder : rules.included) walk.includedLower_.push_back(formats::Lower(folder));
  // Each include folder once, and none inside another, so that no file is listed twice.
  for (const std::wstring& folder : engines::DistinctFolders(rules.included)) {
    if (stop.stop_requested()) return error::Cancelled;
    walk.Temp(folder);
  }
  for (size_t i = 0; i < drives.size(); ++i) {
    if (stop.stop_requested()) return error::Cancelled;
    drive = static_cast<int>(i);
    progress.Set(0, rules.preparing);
    walk.Cache(drives[i].root);
    if (stop.stop_requested()) return error::Cancelled;
    walk.Drive(drives[i].root, drives[i].usedKilobytes);
  }
  walk.inUse_.Finish();
  if (stop.stop_requested()) return error::Cancelled;
  drive = static_cast<int>(drives.size());
  if (!result.junkFiles.empty()) result.groups.push_back(FileGroup(walk, JunkKind::kJunkFiles, result.junkFiles));
  for (JunkFile& file : result.emptyFiles) file.checked = file.viewChecked = false;
  if (!result.emptyFiles.empty()) {
    JunkGroup empty = FileGroup(walk, JunkKind::kEmptyFiles, result.emptyFiles);
    empty.check = GroupCheck::kUnchecked;
    empty.checkedCount = empty.checkedSize = 0;
    empty.backup = true;
    result.groups.push_back(empty);
  }
  return {};
}

TScanJunk::~TScanJunk() {
  Terminate();
  WaitFor();
}

void TScanJunk::Execute() {
  Ignore(ScanDiskJunk(drives_, rules_, StopToken(), progress_, drive_, result_));
  if (Terminated()) progress_.Freeze();
}

namespace {

std::vector<JunkFile>* FilesOf(const JunkCleanJob& job, JunkKind kind) {
  if (kind == JunkKind::kJunkFiles) return job.junkFiles;
  if (kind == JunkKind::kEmptyFiles) return job.emptyFiles;
  return nullptr;
}

bool Backs(const JunkGroup& group) { return group.backup && group.check != GroupCheck::kUnchecked; }

}  // namespace

JunkCleanReport CleanDiskJunk(const JunkCleanJob& job, const engines::Catalogue& catalogue, std::stop_token stop,
                              platform::Progress& progress, platform::Progress* step) {
  platform::RedirectionOff redirection;
  const auto stepOf = [&](const JunkGroup& group) -> const std::wstring& {
    return job.steps[static_cast<size_t>(group.kind) - 3];
  };
  JunkCleanReport report;
  std::vector<JunkGroup>& groups = *job.groups;
  const bool backUp =
      job.protect && std::ranges::any_of(groups, [&](const JunkGroup& group) {
        const auto* files = FilesOf(job, group.kind);
        return files && Backs(group) && std::ranges::any_of(*files, [](const JunkFile& file) { return file.checked; });
      });
  // The whole archive, with its manifest, is on disk before the first file goes; a file that could not be saved
  // stays where it is.
  if (backUp) {
    auto writer = engines::BackupWriter::Open(catalogue, engines::BackupKind::kArchive,
                                              engines::BackupPlace::Own(engines::backup_type::kDiskCleaner));
    if (!writer) {
      report.backupFailure = writer.Error();
    } else {
      uint64_t number = 0;
      for (const JunkGroup& group : groups) {
        std::vector<JunkFile>* files = FilesOf(job, group.kind);
        if (!files || !Backs(group)) continue;
        if (step) step->SetStatus(stepOf(group));
        for (JunkFile& file : *files) {
          if (stop.stop_requested()) break;
          if (!file.checked) continue;
          progress.SetStatus(file.path);
          const Status saved =
              writer->AddFile(file.path, ++number, {{L"Size", foundation::FormatSize(file.size)}}, L".Jfi");
          if (saved) {
            file.saved = true;
          } else {
            --number;
            report.notSaved.push_back({file.path, saved});
          }
        }
      }
      if (Status committed = writer->Commit(); committed) {
        report.backedUp = true;
      } else {
        report.backupFailure = committed;
      }
    }
    if (!report.backedUp) {
      for (const JunkGroup& group : groups) {
        if (std::vector<JunkFile>* files = FilesOf(job, group.kind); files && Backs(group)) {
          for (JunkFile& file : *files) file.saved = false;
        }
      }
    }
  }

  for (const JunkGroup& group : groups) {
    if (stop.stop_requested()) break;
    if (group.check == GroupCheck::kUnchecked) continue;
    if (step) step->SetStatus(stepOf(group));
    switch (group.kind) {
      case JunkKind::kRecycleBin:
        for (size_t k = 0; k < job.roots.size() && !stop.stop_requested(); ++k) {
          progress.Set(static_cast<int>(std::lround((k + 1) * 100.0 / job.roots.size())), job.roots[k]);
          if (Status emptied = platform::EmptyRecycleBin(job.roots[k], nullptr); !emptied) {
            report.notDeleted.push_back({job.roots[k], emptied});
          }
        }
        break;
      case JunkKind::kInternetCache: {
        std::vector<engines::UrlCacheEntry> entries;
        Ignore(engines::ForEachUrlCacheEntry(stop,
                                             [&](const engines::UrlCacheEntry& entry) { entries.push_back(entry); }));
        for (size_t k = 0; k < entries.size() && !stop.stop_requested(); ++k) {
          progress.Set(static_cast<int>(std::lround((k + 1) * 100.0 / entries.size())), entries[k].localFile);
          if (Status removed = engines::RemoveUrlCacheEntry(entries[k]); removed) {
            ++report.deleted;
          } else {
            report.notDeleted.push_back({entries[k].localFile, removed});
          }
        }
        break;
      }
      case JunkKind::kJunkFiles:
      case JunkKind::kEmptyFiles: {
        std::vector<JunkFile>& files = *FilesOf(job, group.kind);
        const bool needsSave = job.protect && Backs(group) && backUp;
        for (size_t j = 0; j < files.size(); ++j) {
          if (stop.stop_requested()) break;
          JunkFile& file = files[j];
          if (!file.checked || (needsSave && !file.saved)) continue;
          if ((j & 31) == 0) progress.Set(static_cast<int>(std::lround((j + 1) * 100.0 / files.size())), file.path);
          // A link among them is removed itself, never what it points to.
          if (Status deleted = platform::DeleteFileOrLink(file.path); deleted || deleted.NotFound()) {
            ++report.deleted;
            file.checked = false;
          } else {
            report.notDeleted.push_back({file.path, deleted});
          }
        }
        break;
      }
    }
  }
  report.stopped = stop.stop_requested();
  return report;
}

TJunkClean::~TJunkClean() {
  Terminate();
  WaitFor();
}

void TJunkClean::Execute() { report_ = CleanDiskJunk(job_, catalogue_, StopToken(), progress_, &step_); }

}  // namespace scarrow
