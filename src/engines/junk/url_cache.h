// The browser's URL cache, as the junk scan totals it and the junk clean empties it.
#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>

#include "formats/result.h"

namespace engines {

struct UrlCacheEntry {
  std::wstring sourceUrl, localFile;
  uint64_t size = 0;
};

// Visits the normal entries (no cookies, no history), in the cache's order. Returns error::Cancelled when stopped; an
// empty cache is no failure.
Status ForEachUrlCacheEntry(std::stop_token stop, const std::function<void(const UrlCacheEntry&)>& visit);
Status RemoveUrlCacheEntry(const UrlCacheEntry& entry);

}  // namespace engines
