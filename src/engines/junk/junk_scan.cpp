#include "engines/junk/junk_scan.h"

#include <cmath>

#include "engines/junk/url_cache.h"
#include "foundation/deletion.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/walk.h"

namespace engines {
namespace {

using platform::WalkEntry;
using platform::WalkStep;

constexpr std::wstring_view kSelectionKey = L"\\OneClick\\Selected\\DiskCleaner";

// The form in which two names of one folder compare equal.
std::wstring Comparable(std::wstring_view folder) {
  return formats::Lower(platform::ExcludeTrailingSlash(platform::LongPath(platform::FullPath(folder))));
}

// The running totals of one kind, and the bar's share for it.
class Tally {
 public:
  Tally(platform::Progress& progress, int ceiling) : progress_(progress), ceiling_(ceiling) {}

  void Count(uint64_t size, std::wstring_view status) {
    item_.size += static_cast<int64_t>(size);
    ++item_.count;
    progress_.SetStatus(status);
    if (item_.count % 100 == 0) progress_.Advance(1, ceiling_);
  }
  JunkData& Item() { return item_; }

 private:
  platform::Progress& progress_;
  int ceiling_;
  JunkData item_;
};

Status TotalTempFolders(const formats::Strings& folders, std::stop_token stop, Tally& tally) {
  Status result;
  for (const std::wstring& folder : folders) {
    const Status walked = platform::Walk(
        folder, {.stop = stop},
        [&](const WalkEntry& entry) {
          if (entry.IsFolder() && !entry.IsLink()) {
            return foundation::IsProtectedTempFolder(entry.path) ? WalkStep::kSkipFolder : WalkStep::kContinue;
          }
          if (IsDeletableTempEntry(entry.path, entry.attributes, entry.written)) tally.Count(entry.size, entry.path);
          return WalkStep::kContinue;
        },
        [&](std::wstring_view, Status why) { result.Merge(why); });
    if (walked == error::Cancelled) return walked;
    // A temp folder that is not there holds no junk.
    if (!walked.NotFound()) result.Merge(walked);
  }
  return result;
}

Status TotalUrlCache(std::stop_token stop, Tally& tally) {
  bool first = true;
  return ForEachUrlCacheEntry(stop, [&](const UrlCacheEntry& entry) {
    // The first entry leaves the status to the kind before, as the bar has not moved yet.
    tally.Count(entry.size, first ? std::wstring_view() : std::wstring_view(entry.localFile));
    first = false;
  });
}

}  // namespace

formats::Strings DistinctFolders(const formats::Strings& folders) {
  std::vector<std::wstring> seen;
  formats::Strings distinct;
  for (const std::wstring& folder : folders) {
    if (folder.empty()) continue;
    const std::wstring comparable = Comparable(folder);
    const auto inside = [&](const std::wstring& outer) {
      // A drive root keeps its backslash, so the folders below it start with it alone.
      return outer == comparable || comparable.starts_with(platform::IncludeTrailingSlash(outer));
    };
    if (std::ranges::any_of(seen, inside)) continue;
    // A later folder that holds an earlier one takes its place.
    for (size_t i = seen.size(); i-- > 0;) {
      if (seen[i].starts_with(platform::IncludeTrailingSlash(comparable))) {
        seen.erase(seen.begin() + i);
        distinct.erase(distinct.begin() + i);
      }
    }
    seen.push_back(comparable);
    distinct.push_back(folder);
  }
  return distinct;
}

formats::Strings JunkTempFolders() {
  const foundation::GlobalVars& vars = foundation::Globals();
  return DistinctFolders({vars.tempDir, vars.windowsDir.empty() ? std::wstring() : vars.windowsDir + L"TEMP\\"});
}

bool IsJunkTypeSelected(JunkType type) {
  const auto key =
      platform::RegKey::Open(HKEY_CURRENT_USER, std::wstring(foundation::kSettingsRoot) + std::wstring(kSelectionKey));
  if (!key) return key.Error().NotFound();
  return key->ReadBool(std::to_wstring(static_cast<int>(type))).value_or(false);
}

bool IsDeletableTempEntry(std::wstring_view path, DWORD attributes, const FILETIME& written) {
  return !foundation::KeepTempFile(path, attributes, written, true);
}

Status ScanJunk(const JunkScanOptions& options, std::stop_token stop, platform::Progress& progress,
                const std::function<void(JunkData)>& add) {
  Status result;
  const size_t kinds = options.types.size();
  for (size_t step = 0; step < kinds; ++step) {
    if (stop.stop_requested()) return error::Cancelled;
    const JunkType type = options.types[step];
    const double share = 100.0 / static_cast<double>(kinds);
    progress.SetPosition(static_cast<int>(std::lround(share * static_cast<double>(step))));
    Tally tally(progress, static_cast<int>(std::lround(share * static_cast<double>(step + 1))));
    Status part;
    switch (type) {
      case JunkType::kRecycleBin:
        if (const auto bin = platform::QueryRecycleBin(L"")) {
          tally.Item().size = bin->bytes;
          tally.Item().count = bin->items;
        } else {
          part = bin.Error();
        }
        break;
      case JunkType::kTempFiles: part = TotalTempFolders(DistinctFolders(options.tempFolders), stop, tally); break;
      case JunkType::kInternetCache: part = TotalUrlCache(stop, tally); break;
    }
    if (part == error::Cancelled) return part;
    result.Merge(part);
    JunkData& item = tally.Item();
    item.junkType = type;
    item.selected = options.selected ? options.selected(type) : true;
    add(std::move(item));
  }
  return result;
}

TJunkScan::TJunkScan(JunkScanOptions options, Deliver deliver)
    : options_(std::move(options)), batches_(deliver ? std::move(deliver) : [](std::vector<JunkData>&& items) {
        auto& list = foundation::Results().junk;
        list.insert(list.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
      }) {}

// The pass uses the members, so it must end before they go.
TJunkScan::~TJunkScan() {
  Terminate();
  WaitFor();
}

void TJunkScan::Execute() {
  outcome_ = ScanJunk(options_, StopToken(), progress_, [this](JunkData item) { batches_.Add(std::move(item)); });
  batches_.Flush();
}

}  // namespace engines
