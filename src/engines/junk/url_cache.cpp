#include "engines/junk/url_cache.h"

#include "platform/win.h"

#include <wininet.h>

#include <vector>

#include "platform/error.h"

namespace engines {
namespace {

// The filtered enumeration finds nothing on some systems, so every entry is listed and the type is tested here.
constexpr DWORD kOtherKinds = COOKIE_CACHE_ENTRY | URLHISTORY_CACHE_ENTRY;

bool IsNormal(const INTERNET_CACHE_ENTRY_INFOW& info) {
  return (info.CacheEntryType & NORMAL_CACHE_ENTRY) && !(info.CacheEntryType & kOtherKinds);
}

UrlCacheEntry EntryOf(const INTERNET_CACHE_ENTRY_INFOW& info) {
  return {info.lpszSourceUrlName ? info.lpszSourceUrlName : L"", info.lpszLocalFileName ? info.lpszLocalFileName : L"",
          uint64_t{info.dwSizeHigh} << 32 | info.dwSizeLow};
}

// The cache entries' buffers hold the strings behind the record; 8-byte aligned for the record's own fields.
struct EntryBuffer {
  std::vector<uint64_t> storage = std::vector<uint64_t>(512);
  DWORD Size() const { return static_cast<DWORD>(storage.size() * sizeof(uint64_t)); }
  void Grow(DWORD needed) { storage.resize((needed + sizeof(uint64_t) - 1) / sizeof(uint64_t)); }
  INTERNET_CACHE_ENTRY_INFOW* Info() { return reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(storage.data()); }
};

}  // namespace

Status ForEachUrlCacheEntry(std::stop_token stop, const std::function<void(const UrlCacheEntry&)>& visit) {
  EntryBuffer buffer;
  DWORD size = buffer.Size();
  HANDLE find = ::FindFirstUrlCacheEntryW(nullptr, buffer.Info(), &size);
  if (!find && ::GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
    buffer.Grow(size);
    size = buffer.Size();
    find = ::FindFirstUrlCacheEntryW(nullptr, buffer.Info(), &size);
  }
  if (!find) {
    const DWORD code = ::GetLastError();
    return code == ERROR_NO_MORE_ITEMS ? Status() : Status(code ? code : ERROR_GEN_FAILURE);
  }
  struct Closer {
    HANDLE find;
    ~Closer() { ::FindCloseUrlCache(find); }
  } closer{find};
  for (;;) {
    if (stop.stop_requested()) return error::Cancelled;
    if (IsNormal(*buffer.Info())) visit(EntryOf(*buffer.Info()));
    size = buffer.Size();
    if (::FindNextUrlCacheEntryW(find, buffer.Info(), &size)) continue;
    DWORD code = ::GetLastError();
    if (code == ERROR_INSUFFICIENT_BUFFER) {
      buffer.Grow(size);
      size = buffer.Size();
      if (::FindNextUrlCacheEntryW(find, buffer.Info(), &size)) continue;
      code = ::GetLastError();
    }
    return code == ERROR_NO_MORE_ITEMS ? Status() : Status(code ? code : ERROR_GEN_FAILURE);
  }
}

Status RemoveUrlCacheEntry(const UrlCacheEntry& entry) {
  if (::DeleteUrlCacheEntryW(entry.sourceUrl.c_str())) return {};
  return platform::LastError();
}

}  // namespace engines
