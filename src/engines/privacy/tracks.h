// Counting and erasing the usage tracks of the chosen privacy areas. The scan and the clean go through the same
// areas by the same rules, so that the clean erases what the scan counted and nothing else.
#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "engines/privacy/pending.h"
#include "engines/privacy/sections.h"
#include "engines/privacy/stores.h"
#include "formats/result.h"
#include "formats/strings.h"
#include "platform/progress.h"

namespace engines::privacy {

// The folders where tracks lie, each with a trailing backslash, and the system they belong to.
struct PrivacyPlaces {
  std::wstring userProfileDir, appDataDir, tempDir, windowsDir;
  // Where "data\apps.dat" is.
  std::wstring programFolder;
  int osMajor = 0;
  std::wstring osName;
  // As the shell names them; when empty, the profile's folders of those names.
  std::wstring recentDir, netHoodDir;
  // The browser's cookies, history and cache as the shell names them; when empty, where each system kept them.
  std::wstring cookiesDir, historyDir, internetCacheDir;

  static PrivacyPlaces FromGlobals();
  PendingPlace Pending() const { return {osMajor, windowsDir}; }
};

struct PrivacyOptions {
  // The chosen area ids ("101", "300" + an application).
  NameSet selected;
  KeepLists keep;
  PrivacyPlaces places;
  std::vector<AppRule> apps;
  // Set when "data\apps.dat" is there but could not be read: the chosen applications are then reported, not
  // silently passed over.
  foundation::FileStatus appsFailure;
  // Not owned.
  TrackStores* stores = nullptr;
  // The time in days since 30 December 1899, as the browser history's last count is stored; now when not set.
  std::optional<double> now;

  // The selection of `store`, the keep-lists, the folders of Globals() and the rules of "data\apps.dat".
  static PrivacyOptions Read(SelectionStore store, TrackStores& stores);
};

struct PrivacyCounts {
  // Registry values, history entries, form data and other tracks that are not files.
  int64_t tracks = 0;
  formats::Strings files;
  int64_t size = 0, clipboardSize = 0, recycleSize = 0;
  // The areas that could not be counted, and why: these reach the user beside the report.
  formats::Strings problems;

  // What the one-click window shows as the privacy count.
  int64_t Total() const { return tracks + static_cast<int64_t>(files.size()); }
};

// Counts; error::Cancelled when stopped, and then `counts` holds what was found so far.
Status ScanPrivacy(const PrivacyOptions& options, std::stop_token stop, platform::Progress& progress,
                   PrivacyCounts& counts);
// The report of a finished scan, as the windows show it.
formats::Strings PrivacyReportLines(const PrivacyCounts& counts);

// Erases; `failures` names each track that could not be erased and why. A track that is already gone is no
// failure. error::Cancelled when stopped.
Status CleanPrivacy(const PrivacyOptions& options, std::stop_token stop, platform::Progress& progress,
                    formats::Strings& failures);

// The browser history is counted at most once a day; its last count is kept here, under HKEY_CURRENT_USER.
std::wstring HistoryRunDateKey();

}  // namespace engines::privacy
