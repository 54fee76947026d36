#include "engines/junk/junk_clean.h"

#include <algorithm>
#include <cmath>

#include "engines/junk/texts.h"
#include "engines/junk/url_cache.h"
#include "foundation/deletion.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/walk.h"

namespace engines {
namespace {

// The bar's share of one item: from `low` to `high`, moved on by fractions of the item's work.
class Share {
 public:
  Share(platform::Progress& progress, double low, double high) : progress_(progress), low_(low), high_(high) {}
  void At(double fraction, std::wstring_view status) {
    const double position = low_ + (high_ - low_) * std::clamp(fraction, 0.0, 1.0);
    progress_.Set(static_cast<int>(std::clamp(position, 0.0, 100.0)), status);
  }

 private:
  platform::Progress& progress_;
  double low_, high_;
};

struct TopEntry {
  std::wstring path;
  bool folder;
};

Status CleanTempFolders(const formats::Strings& named, std::stop_token stop, Share& share) {
  const formats::Strings folders = DistinctFolders(named);
  Status result;
  std::vector<std::pair<std::wstring, std::vector<TopEntry>>> listed;
  size_t total = 0;
  for (const std::wstring& folder : folders) {
    if (!foundation::IsSafeToClean(folder)) {
      result.Merge(error::AccessDenied);
      continue;
    }
    std::vector<TopEntry> entries;
    const Status walked = platform::Walk(folder, {.recurse = false, .stop = stop}, [&](const platform::WalkEntry& e) {
      entries.push_back({std::wstring(e.path), e.IsFolder() && !e.IsLink()});
      return platform::WalkStep::kContinue;
    });
    if (walked == error::Cancelled) return walked;
    if (!walked.NotFound()) result.Merge(walked);
    total += entries.size();
    listed.emplace_back(folder, std::move(entries));
  }
  size_t done = 0;
  for (const auto& [folder, entries] : listed) {
    bool files = false;
    for (const TopEntry& entry : entries) {
      if (stop.stop_requested()) return error::Cancelled;
      share.At(static_cast<double>(done++) / static_cast<double>(total), entry.path);
      if (!entry.folder) {
        files = true;
      } else if (!foundation::IsProtectedTempFolder(entry.path)) {
        // What had to stay keeps its folder, and that is no failure.
        const Status removed = foundation::DeleteTempTree(entry.path);
        if (removed.Code() != ERROR_DIR_NOT_EMPTY && !removed.NotFound()) result.Merge(removed);
      }
    }
    // The files at the top; the folders that stayed hold only what must stay, so this pass leaves them.
    if (files) result.Merge(foundation::CleanTempFolder(folder));
  }
  // Also the folders that lie inside another: they were emptied with it, and programs still expect them.
  for (const std::wstring& folder : named) {
    if (!folder.empty() && !platform::FolderExists(folder)) result.Merge(platform::CreateFolders(folder));
  }
  return result;
}

Status ClearUrlCache(const JunkData& item, std::stop_token stop, Share& share, size_t& failed) {
  std::vector<UrlCacheEntry> entries;
  Status result = ForEachUrlCacheEntry(stop, [&](const UrlCacheEntry& entry) { entries.push_back(entry); });
  if (result == error::Cancelled) return result;
  uint64_t total = 0;
  for (const UrlCacheEntry& entry : entries) total += entry.size;
  // The scan's total may be out of date; the bar goes by what is there now.
  total = std::max<uint64_t>(total, item.size > 0 ? static_cast<uint64_t>(item.size) : 0);
  uint64_t done = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (stop.stop_requested()) return error::Cancelled;
    const Status deleted = RemoveUrlCacheEntry(entries[i]);
    if (!deleted && !deleted.NotFound()) {
      ++failed;
      result.Merge(deleted);
    }
    done += entries[i].size;
    const double fraction = total ? static_cast<double>(done) / static_cast<double>(total)
                                  : static_cast<double>(i + 1) / static_cast<double>(entries.size());
    share.At(fraction, i == 0 ? std::wstring_view() : std::wstring_view(entries[i].localFile));
  }
  return result;
}

}  // namespace

Status CleanJunk(const std::vector<JunkData>& items, const JunkCleanOptions& options, std::stop_token stop,
                 platform::Progress& progress, const std::function<void(JunkFailure)>& failed) {
  Status result;
  const double count = static_cast<double>(items.size());
  for (size_t a = 0; a < items.size(); ++a) {
    if (stop.stop_requested()) return error::Cancelled;
    const JunkData& item = items[a];
    if (!item.selected) continue;
    Share share(progress, static_cast<double>(a) * 100 / count, static_cast<double>(a + 1) * 100 / count);
    share.At(0, item.caption);
    Status part;
    std::wstring message;
    switch (item.junkType) {
      case JunkType::kRecycleBin:
        part = platform::EmptyRecycleBin(L"", nullptr);
        // Some systems fail to empty a bin that is already empty.
        if (!part) {
          const auto left = platform::QueryRecycleBin(L"");
          if (left && left->items == 0) part = {};
        }
        if (!part) message = foundation::Text(text::RecycleBinNotEmptied, platform::ErrorText(part));
        break;
      case JunkType::kTempFiles:
        part = CleanTempFolders(options.tempFolders, stop, share);
        if (!part && part != error::Cancelled) {
          message = foundation::Text(text::TempFilesNotDeleted, platform::ErrorText(part));
        }
        break;
      case JunkType::kInternetCache: {
        size_t failures = 0;
        part = ClearUrlCache(item, stop, share, failures);
        if (!part && part != error::Cancelled) {
          message = foundation::Text(text::CacheEntriesNotDeleted, std::to_wstring(failures ? failures : 1),
                                     platform::ErrorText(part));
        }
        break;
      }
    }
    if (part == error::Cancelled) return part;
    share.At(1, item.caption);
    if (!part) {
      result.Merge(part);
      if (failed) failed({item.junkType, part, std::move(message)});
    }
  }
  return result;
}

TJunkClean::TJunkClean(const std::vector<JunkData>& items, JunkCleanOptions options)
    : items_(items), options_(std::move(options)) {}

TJunkClean::~TJunkClean() {
  Terminate();
  WaitFor();
}

void TJunkClean::Execute() {
  // Failures are kept on the worker and read by the owner once the clean has ended.
  outcome_ = CleanJunk(items_, options_, StopToken(), progress_,
                       [this](JunkFailure failure) { failures_.push_back(std::move(failure)); });
}

}  // namespace engines
