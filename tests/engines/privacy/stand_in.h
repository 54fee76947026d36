// A stand-in for the stores that the system lacks under test: the URL cache, the history, the helper library,
// the clipboard and the Recycle Bin, each as a list that the test seeds and reads back.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "engines/privacy/stores.h"

namespace engines::privacy {

class StandInStores final : public TrackStores {
 public:
  std::vector<CacheEntry> cache;
  int64_t history = 0;
  int formData = 0;
  // Set to make the helper library missing.
  std::wstring helperFailure;
  std::optional<Status> historyFailure;
  // Called as each of the browser's stores is first asked for its tracks.
  std::function<void()> onCount;

  Status WalkUrlCache(const std::function<bool(const CacheEntry&)>& visit) override {
    if (onCount) onCount();
    for (const CacheEntry& entry : cache) {
      if (!visit(entry)) break;
    }
    return {};
  }
  Status DeleteCacheEntry(std::wstring_view source) override {
    const auto found = std::ranges::find(cache, source, &CacheEntry::sourceUrl);
    if (found == cache.end()) return error::NotFound;
    cache.erase(found);
    return {};
  }
  Result<int64_t> CountUrlHistory() override {
    if (onCount) onCount();
    if (historyFailure) return *historyFailure;
    return history;
  }
  Status ClearUrlHistory() override {
    if (historyFailure) return *historyFailure;
    history = 0;
    return {};
  }
  HelperAnswer CountFormData() override {
    if (onCount) onCount();
    if (!helperFailure.empty()) return {.failure = helperFailure};
    return {.count = formData};
  }
  HelperAnswer CleanFormData() override {
    if (!helperFailure.empty()) return {.failure = helperFailure};
    formData = 0;
    return {};
  }
  int64_t ClipboardSize() override { return 0; }
  Status ClearClipboard() override { return {}; }
  Result<int64_t> RecycleBinSize() override { return int64_t{0}; }
  Status EmptyRecycleBin() override { return {}; }
};

// A cache entry of the given kind.
inline CacheEntry Cookie(std::wstring source, std::wstring file, uint64_t size) {
  return {.sourceUrl = std::move(source), .localFile = std::move(file), .type = 0x00100001, .size = size};
}
inline CacheEntry Page(std::wstring source, std::wstring file, uint64_t size) {
  return {.sourceUrl = std::move(source), .localFile = std::move(file), .type = 0x1, .size = size};
}

}  // namespace engines::privacy
