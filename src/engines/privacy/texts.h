// The texts of the privacy scan and clean.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
// The areas' own names, shown in the status line and in the tracks windows.
inline constexpr foundation::TextId RecentDocuments{18024};
inline constexpr foundation::TextId RunHistory{18026};
inline constexpr foundation::TextId OpenSaveHistory{18028};
inline constexpr foundation::TextId SearchHistory{18030};
inline constexpr foundation::TextId Clipboard{18032};
inline constexpr foundation::TextId TempFiles{18034};
inline constexpr foundation::TextId RecycleBin{18036};
inline constexpr foundation::TextId NetworkDriveHistory{18038};
inline constexpr foundation::TextId ProgramUsage{18040};
inline constexpr foundation::TextId NetworkPlaces{18042};
inline constexpr foundation::TextId TypedAddresses{18046};
inline constexpr foundation::TextId BrowserHistory{18048};
inline constexpr foundation::TextId BrowserCookies{18050};
inline constexpr foundation::TextId FormData{18052};
inline constexpr foundation::TextId BrowserCache{18054};
inline constexpr foundation::TextId FirefoxHistory{18060};
inline constexpr foundation::TextId FirefoxCookies{18062};
inline constexpr foundation::TextId FirefoxCache{18064};
inline constexpr foundation::TextId FirefoxFormHistory{18066};
inline constexpr foundation::TextId FirefoxPasswords{18068};
inline constexpr foundation::TextId FirefoxDownloads{18070};
inline constexpr foundation::TextId FirefoxSearches{18072};
inline constexpr foundation::TextId BrowserIndexFiles{18076};

// The groups and areas' descriptions in the tracks windows.
inline constexpr foundation::TextId WindowsGroup{18022};
inline constexpr foundation::TextId WindowsGroupInfo{18023};
inline constexpr foundation::TextId RecentDocumentsInfo{18025};
inline constexpr foundation::TextId RunHistoryInfo{18027};
inline constexpr foundation::TextId OpenSaveHistoryInfo{18029};
inline constexpr foundation::TextId SearchHistoryInfo{18031};
inline constexpr foundation::TextId ClipboardInfo{18033};
inline constexpr foundation::TextId TempFilesInfo{18035};
inline constexpr foundation::TextId RecycleBinInfo{18037};
inline constexpr foundation::TextId NetworkDriveHistoryInfo{18039};
inline constexpr foundation::TextId ProgramUsageInfo{18041};
inline constexpr foundation::TextId NetworkPlacesInfo{18043};
inline constexpr foundation::TextId BrowserGroup{18044};
inline constexpr foundation::TextId BrowserGroupInfo{18045};
inline constexpr foundation::TextId TypedAddressesInfo{18047};
inline constexpr foundation::TextId BrowserHistoryInfo{18049};
inline constexpr foundation::TextId BrowserCookiesInfo{18051};
inline constexpr foundation::TextId FormDataInfo{18053};
inline constexpr foundation::TextId BrowserCacheInfo{18055};
inline constexpr foundation::TextId AppsGroup{18056};
inline constexpr foundation::TextId AppsGroupInfo{18057};
inline constexpr foundation::TextId FirefoxGroup{18058};
inline constexpr foundation::TextId FirefoxGroupInfo{18059};
inline constexpr foundation::TextId FirefoxHistoryInfo{18061};
inline constexpr foundation::TextId FirefoxCookiesInfo{18063};
inline constexpr foundation::TextId FirefoxCacheInfo{18065};
inline constexpr foundation::TextId FirefoxFormHistoryInfo{18067};
inline constexpr foundation::TextId FirefoxPasswordsInfo{18069};
inline constexpr foundation::TextId FirefoxDownloadsInfo{18071};
inline constexpr foundation::TextId FirefoxSearchesInfo{18073};
inline constexpr foundation::TextId BrowserIndexFilesInfo{18077};

// "%s" is the area's name.
inline constexpr foundation::TextId ErasingFiles{18074};
inline constexpr foundation::TextId Erasing{18075};
inline constexpr foundation::TextId ScanningFiles{18078};
inline constexpr foundation::TextId Scanning{18079};

inline constexpr foundation::TextId PrivacyScanDone{18080};
inline constexpr foundation::TextId PrivacyReportTitle{18081};
inline constexpr foundation::TextId PrivacyReportTracks{18082};
inline constexpr foundation::TextId PrivacyReportSize{18083};
inline constexpr foundation::TextId PrivacyReportFiles{18084};

// What went wrong in a pass; "%s" is the item, "%s2" the system's reason.
inline constexpr foundation::TextId PrivacyFileFailed{95400};
inline constexpr foundation::TextId PrivacyKeyFailed{95401};
inline constexpr foundation::TextId PrivacyAreaFailed{95402};
inline constexpr foundation::TextId PrivacyReportProblems{95403};
}  // namespace text
