// The texts of the privacy scan and clean.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
// The areas' own names, shown in the status line and in the tracks windows.
constexpr foundation::TextId RecentDocuments{18024};
constexpr foundation::TextId RunHistory{18026};
constexpr foundation::TextId OpenSaveHistory{18028};
constexpr foundation::TextId SearchHistory{18030};
constexpr foundation::TextId Clipboard{18032};
constexpr foundation::TextId TempFiles{18034};
constexpr foundation::TextId RecycleBin{18036};
constexpr foundation::TextId NetworkDriveHistory{18038};
constexpr foundation::TextId ProgramUsage{18040};
constexpr foundation::TextId NetworkPlaces{18042};
constexpr foundation::TextId TypedAddresses{18046};
constexpr foundation::TextId BrowserHistory{18048};
constexpr foundation::TextId BrowserCookies{18050};
constexpr foundation::TextId FormData{18052};
constexpr foundation::TextId BrowserCache{18054};
constexpr foundation::TextId FirefoxHistory{18060};
constexpr foundation::TextId FirefoxCookies{18062};
constexpr foundation::TextId FirefoxCache{18064};
constexpr foundation::TextId FirefoxFormHistory{18066};
constexpr foundation::TextId FirefoxPasswords{18068};
constexpr foundation::TextId FirefoxDownloads{18070};
constexpr foundation::TextId FirefoxSearches{18072};
constexpr foundation::TextId BrowserIndexFiles{18076};

// The groups and areas' descriptions in the tracks windows.
constexpr foundation::TextId WindowsGroup{18022};
constexpr foundation::TextId WindowsGroupInfo{18023};
constexpr foundation::TextId RecentDocumentsInfo{18025};
constexpr foundation::TextId RunHistoryInfo{18027};
constexpr foundation::TextId OpenSaveHistoryInfo{18029};
constexpr foundation::TextId SearchHistoryInfo{18031};
constexpr foundation::TextId ClipboardInfo{18033};
constexpr foundation::TextId TempFilesInfo{18035};
constexpr foundation::TextId RecycleBinInfo{18037};
constexpr foundation::TextId NetworkDriveHistoryInfo{18039};
constexpr foundation::TextId ProgramUsageInfo{18041};
constexpr foundation::TextId NetworkPlacesInfo{18043};
constexpr foundation::TextId BrowserGroup{18044};
constexpr foundation::TextId BrowserGroupInfo{18045};
constexpr foundation::TextId TypedAddressesInfo{18047};
constexpr foundation::TextId BrowserHistoryInfo{18049};
constexpr foundation::TextId BrowserCookiesInfo{18051};
constexpr foundation::TextId FormDataInfo{18053};
constexpr foundation::TextId BrowserCacheInfo{18055};
constexpr foundation::TextId AppsGroup{18056};
constexpr foundation::TextId AppsGroupInfo{18057};
constexpr foundation::TextId FirefoxGroup{18058};
constexpr foundation::TextId FirefoxGroupInfo{18059};
constexpr foundation::TextId FirefoxHistoryInfo{18061};
constexpr foundation::TextId FirefoxCookiesInfo{18063};
constexpr foundation::TextId FirefoxCacheInfo{18065};
constexpr foundation::TextId FirefoxFormHistoryInfo{18067};
constexpr foundation::TextId FirefoxPasswordsInfo{18069};
constexpr foundation::TextId FirefoxDownloadsInfo{18071};
constexpr foundation::TextId FirefoxSearchesInfo{18073};
constexpr foundation::TextId BrowserIndexFilesInfo{18077};

// "%s" is the area's name.
constexpr foundation::TextId ErasingFiles{18074};
constexpr foundation::TextId Erasing{18075};
constexpr foundation::TextId ScanningFiles{18078};
constexpr foundation::TextId Scanning{18079};

constexpr foundation::TextId PrivacyScanDone{18080};
constexpr foundation::TextId PrivacyReportTitle{18081};
constexpr foundation::TextId PrivacyReportTracks{18082};
constexpr foundation::TextId PrivacyReportSize{18083};
constexpr foundation::TextId PrivacyReportFiles{18084};

// What went wrong in a pass; "%s" is the item, "%s2" the system's reason.
constexpr foundation::TextId PrivacyFileFailed{95400};
constexpr foundation::TextId PrivacyKeyFailed{95401};
constexpr foundation::TextId PrivacyAreaFailed{95402};
constexpr foundation::TextId PrivacyReportProblems{95403};
}  // namespace text
