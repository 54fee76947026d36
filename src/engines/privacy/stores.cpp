#include "engines/privacy/stores.h"

#include <urlhist.h>
#include <wininet.h>

#include <vector>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/shell.h"

namespace engines::privacy {
namespace {

// The history object of the browser. Its class and interface ids are spelled out, as not every set of headers
// has them in a library.
constexpr CLSID kUrlHistoryClass = {0x3C374A40, 0xBAE4, 0x11CF, {0xBF, 0x7D, 0x00, 0xAA, 0x00, 0x69, 0x46, 0xEE}};
constexpr IID kUrlHistoryStg2 = {0xAFA0DC11, 0xC313, 0x11D0, {0x83, 0x1A, 0x00, 0xC0, 0x4F, 0xD5, 0xAE, 0x38}};

using CacheInfo = INTERNET_CACHE_ENTRY_INFOW;

// One call that fills `buffer`, growing it once when it is too small.
template <class Call>
bool FillEntry(std::vector<uint8_t>& buffer, Call call) {
  DWORD size = static_cast<DWORD>(buffer.size());
  if (call(reinterpret_cast<CacheInfo*>(buffer.data()), &size)) return true;
  if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER) return false;
  buffer.resize(size);
  return call(reinterpret_cast<CacheInfo*>(buffer.data()), &size);
}

CacheEntry ToEntry(const CacheInfo& info) {
  CacheEntry entry;
  if (info.lpszSourceUrlName) entry.sourceUrl = info.lpszSourceUrlName;
  if (info.lpszLocalFileName) entry.localFile = info.lpszLocalFileName;
  entry.type = info.CacheEntryType;
  entry.size = uint64_t{info.dwSizeHigh} << 32 | info.dwSizeLow;
  entry.hitRate = info.dwHitRate;
  entry.modified = info.LastModifiedTime;
  entry.expires = info.ExpireTime;
  return entry;
}

class FindCacheHandle {
 public:
  explicit FindCacheHandle(HANDLE handle) : handle_(handle) {}
  ~FindCacheHandle() {
    if (handle_) ::FindCloseUrlCache(handle_);
  }
  FindCacheHandle(const FindCacheHandle&) = delete;
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

// The end of the walk, as the cache reports it.
bool IsEndOfCache(DWORD code) { return code == ERROR_NO_MORE_ITEMS || code == ERROR_INVALID_PARAMETER; }

class SystemStores final : public TrackStores {
 public:
  explicit SystemStores(std::wstring helperFile) : helperFile_(std::move(helperFile)) {}

  Status WalkUrlCache(const std::function<bool(const CacheEntry&)>& visit) override {
    std::vector<uint8_t> buffer(4096);
    const HANDLE first = [&] {
      HANDLE found = nullptr;
      FillEntry(buffer, [&](CacheInfo* info, DWORD* size) {
        found = ::FindFirstUrlCacheEntryW(nullptr, info, size);
        return found != nullptr;
      });
      return found;
    }();
    if (!first) {
      const DWORD code = ::GetLastError();
      return IsEndOfCache(code) ? Status() : Status(code);
    }
    FindCacheHandle find(first);
    do {
      if (!visit(ToEntry(*reinterpret_cast<const CacheInfo*>(buffer.data())))) return {};
    } while (FillEntry(buffer, [&](CacheInfo* info, DWORD* size) {
      return ::FindNextUrlCacheEntryW(find.Get(), info, size) != FALSE;
    }));
    const DWORD code = ::GetLastError();
    return IsEndOfCache(code) ? Status() : Status(code);
  }

  Status DeleteCacheEntry(std::wstring_view sourceUrl) override {
    if (::DeleteUrlCacheEntryW(std::wstring(sourceUrl).c_str())) return {};
    return platform::LastError();
  }

  Result<int64_t> CountUrlHistory() override {
    platform::ComPtr<IUrlHistoryStg2> history;
    platform::ComPtr<IEnumSTATURL> urls;
    if (const Status opened = Open(history, urls); !opened) return opened;
    int64_t count = 0;
    STATURL url{.cbSize = sizeof(STATURL)};
    ULONG fetched = 0;
    while (urls->Next(1, &url, &fetched) == S_OK && fetched == 1) {
      ++count;
      Free(url);
    }
    return count;
  }

  Status ClearUrlHistory() override {
    platform::ComPtr<IUrlHistoryStg2> history;
    platform::ComPtr<IEnumSTATURL> urls;
    if (const Status opened = Open(history, urls); !opened) return opened;
    Status result;
    STATURL url{.cbSize = sizeof(STATURL)};
    ULONG fetched = 0;
    while (urls->Next(1, &url, &fetched) == S_OK && fetched == 1) {
      if (url.pwcsUrl) result.Merge(platform::FromHresult(history->DeleteUrl(url.pwcsUrl, 0)));
      Free(url);
    }
    result.Merge(platform::FromHresult(history->ClearHistory()));
    return result;
  }

  HelperAnswer CountFormData() override { return CallHelper("GetCleanCount", true); }
  HelperAnswer CleanFormData() override { return CallHelper("Clean", false); }

  int64_t ClipboardSize() override {
    if (!::OpenClipboard(nullptr)) return 0;
    int64_t size = 0;
    for (UINT format = ::EnumClipboardFormats(0); format; format = ::EnumClipboardFormats(format)) {
      // Only the formats held in global memory have a size; the others are GDI handles.
      if (format == CF_BITMAP || format == CF_PALETTE || format == CF_ENHMETAFILE || format == CF_DSPBITMAP ||
          format == CF_DSPENHMETAFILE) {
        continue;
      }
      if (const HANDLE data = ::GetClipboardData(format)) size += static_cast<int64_t>(::GlobalSize(data));
    }
    ::CloseClipboard();
    return size;
  }

  Status ClearClipboard() override {
    if (!::OpenClipboard(nullptr)) return platform::LastError();
    const Status emptied = ::EmptyClipboard() ? Status() : platform::LastError();
    ::CloseClipboard();
    return emptied;
  }

  Result<int64_t> RecycleBinSize() override {
    const auto size = platform::QueryRecycleBin(L"");
    if (!size) return size.Error();
    return size->bytes;
  }
  Status EmptyRecycleBin() override { return platform::EmptyRecycleBin(L"", nullptr); }

 private:
  static Status Open(platform::ComPtr<IUrlHistoryStg2>& history, platform::ComPtr<IEnumSTATURL>& urls) {
    HRESULT result =
        ::CoCreateInstance(kUrlHistoryClass, nullptr, CLSCTX_INPROC_SERVER, kUrlHistoryStg2, history.PutVoid());
    if (SUCCEEDED(result)) result = history->EnumUrls(urls.Put());
    return SUCCEEDED(result) && urls ? Status() : platform::FromHresult(FAILED(result) ? result : E_FAIL);
  }
  static void Free(STATURL& url) {
    ::CoTaskMemFree(url.pwcsUrl);
    ::CoTaskMemFree(url.pwcsTitle);
    url = {.cbSize = sizeof(STATURL)};
  }

  HelperAnswer CallHelper(const char* name, bool counts) const {
    platform::Module library(::LoadLibraryExW(helperFile_.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!library) return {.failure = std::wstring(kHelperMissing)};
    const FARPROC function = ::GetProcAddress(library.Get(), name);
    if (!function) return {.failure = platform::ErrorText(platform::LastError())};
    if (counts) return {.count = reinterpret_cast<int(WINAPI*)()>(reinterpret_cast<void*>(function))()};
    reinterpret_cast<void(WINAPI*)()>(reinterpret_cast<void*>(function))();
    return {};
  }

  std::wstring helperFile_;
};

}  // namespace

bool CacheEntry::IsCookie() const { return type & COOKIE_CACHE_ENTRY; }
bool CacheEntry::IsNormal() const {
  return (type & NORMAL_CACHE_ENTRY) && !(type & (COOKIE_CACHE_ENTRY | URLHISTORY_CACHE_ENTRY));
}

std::wstring CacheEntry::CookieSite() const {
  const size_t at = sourceUrl.find(L'@');
  std::wstring site = at == sourceUrl.npos ? sourceUrl : sourceUrl.substr(at + 1);
  if (site.size() > 260) site.resize(260);
  if (site.ends_with(L'/')) site.pop_back();
  return site;
}

std::unique_ptr<TrackStores> SystemTrackStores(std::wstring helperFile) {
  return std::make_unique<SystemStores>(std::move(helperFile));
}

std::wstring DefaultHelperFile() { return platform::ProgramFolder() + L"Callix.dll"; }

}  // namespace engines::privacy
