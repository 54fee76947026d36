// The stores of tracks that live outside the registry and the file system: the browser's URL cache and history,
// the saved form data that Callix.dll knows, the clipboard and the Recycle Bin. Each is reached through this narrow
// interface, so that the scan and clean can be checked against a stand-in where the system lacks one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "formats/result.h"
#include "platform/win.h"

namespace engines::privacy {

struct CacheEntry {
  std::wstring sourceUrl, localFile;
  DWORD type = 0;
  uint64_t size = 0;
  DWORD hitRate = 0;
  FILETIME modified{}, expires{};

  bool IsCookie() const;
  // An ordinary page or file of the cache: neither a cookie nor a history entry.
  bool IsNormal() const;
  // The cookie's site as the keep-list names it: the source after its "@", at most 260 characters, without one
  // trailing "/".
  std::wstring CookieSite() const;
};

// What a call into Callix.dll gives: the count, or the words that tell the user why there is none.
struct HelperAnswer {
  int count = 0;
  std::wstring failure;
};

class TrackStores {
 public:
  virtual ~TrackStores() = default;

  // Visits every entry of the URL cache, all kinds together, until the visitor says false.
  virtual Status WalkUrlCache(const std::function<bool(const CacheEntry&)>& visit) = 0;
  virtual Status DeleteCacheEntry(std::wstring_view sourceUrl) = 0;

  virtual Result<int64_t> CountUrlHistory() = 0;
  // Deletes every address of the history, then clears what is left.
  virtual Status ClearUrlHistory() = 0;

  // The browser's saved form data, never its saved passwords.
  virtual HelperAnswer CountFormData() = 0;
  virtual HelperAnswer CleanFormData() = 0;

  virtual int64_t ClipboardSize() = 0;
  virtual Status ClearClipboard() = 0;
  virtual Result<int64_t> RecycleBinSize() = 0;
  virtual Status EmptyRecycleBin() = 0;
};

// The system's stores; Callix.dll is loaded from `helperFile` (a full path) for each call and freed after it.
std::unique_ptr<TrackStores> SystemTrackStores(std::wstring helperFile);
// Callix.dll in the program folder.
std::wstring DefaultHelperFile();

// The words shown when Callix.dll cannot be loaded.
inline constexpr std::wstring_view kHelperMissing = L"Unable to load Callix.dll,Please re-install this software.";

}  // namespace engines::privacy
