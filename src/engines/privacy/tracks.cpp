#include "engines/privacy/tracks.h"

#include <cmath>
#include <cstring>

#include "engines/junk/junk_scan.h"
#include "engines/privacy/texts.h"
#include "formats/ini.h"
#include "formats/mask.h"
#include "foundation/deletion.h"
#include "foundation/globals.h"
#include "foundation/paths.h"
#include "foundation/text_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/walk.h"

namespace engines::privacy {
namespace {

using foundation::Text;
using foundation::TextId;

constexpr std::wstring_view kExplorer = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";
constexpr std::wstring_view kTypedUrls = L"Software\\Microsoft\\Internet Explorer\\TypedURLs";
constexpr std::wstring_view kSavedPasswordSites = L"Software\\Microsoft\\Internet Explorer\\IntelliForms\\SPW";

// Days since 30 December 1899 of a system time.
double DaysOf(const FILETIME& time) {
  const uint64_t ticks = uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
  // 109,205 days lie between 1601 and 1899-12-30.
  return static_cast<double>(ticks) / (24.0 * 60 * 60 * 10'000'000) - 109205.0;
}
double Now() {
  FILETIME utc, local;
  ::GetSystemTimeAsFileTime(&utc);
  ::FileTimeToLocalFileTime(&utc, &local);
  return DaysOf(local);
}

bool IsUsableFolder(std::wstring_view folder) {
  return folder.size() >= 3 && folder[1] == L':' && folder[2] == L'\\' && folder.find(L'%') == folder.npos;
}

// One pass over the chosen areas, counting or erasing.
class Pass {
 public:
  Pass(const PrivacyOptions& options, std::stop_token stop, platform::Progress& progress, bool erase,
       PrivacyCounts& counts, formats::Strings& failures)
      : options_(options),
        places_(options.places),
        stores_(*options.stores),
        stop_(std::move(stop)),
        progress_(progress),
        erase_(erase),
        counts_(counts),
        failures_(failures),
        pending_(PendingDeletions(places_.Pending())) {}

  Status Run() {
    for (void (Pass::*group)() : {&Pass::WindowsAreas, &Pass::BrowserAreas, &Pass::Applications, &Pass::FirefoxAreas}) {
      if (stop_.stop_requested()) return error::Cancelled;
      (this->*group)();
    }
    return stop_.stop_requested() ? error::Cancelled : Status();
  }

 private:
  // Whether the area is chosen; when it is, its status is shown and the bar moves on.
  // `scanning` names the status of the count where it is not the one that `files` chooses.
  bool Enter(std::wstring_view id, TextId name, bool files, std::optional<TextId> scanning = {}) {
    if (stop_.stop_requested() || !options_.selected.contains(id)) return false;
    Step(std::nearbyint(100.0 / static_cast<double>(options_.selected.size())), Text(name), files, scanning);
    return true;
  }
  void Step(double step, const std::wstring& name, bool files, std::optional<TextId> scanning = {}) {
    position_ = std::min(100, position_ + static_cast<int>(step));
    const TextId status = erase_     ? (files ? text::ErasingFiles : text::Erasing)
                          : scanning ? *scanning
                                     : (files ? text::ScanningFiles : text::Scanning);
    progress_.Set(position_, Text(status, name));
  }

  void Fail(TextId what, std::wstring_view item, Status why) {
    failures_.push_back(Text(what, item, platform::ErrorText(why)));
  }
  void Problem(std::wstring_view area, std::wstring_view why) {
    (erase_ ? failures_ : counts_.problems).push_back(Text(text::PrivacyAreaFailed, area, why));
  }

  // Registry tracks: every value of the key and its subkeys whose name is not kept.
  void KeyTrack(HKEY root, std::wstring_view path, const NameSet& keep = {}) {
    if (platform::KeyPath(path).empty()) return;
    if (erase_) {
      const Status removed = platform::DeleteKeyTree(root, path);
      if (removed.NotFound()) return;
      if (!removed)
        return Fail(text::PrivacyKeyFailed, platform::RootKeyToName(root) + L"\\" + std::wstring(path), removed);
      Ignore(platform::RegKey::Create(root, path));
      return;
    }
    CountValues(root, std::wstring(platform::KeyPath(path)), keep, 0);
  }
  void CountValues(HKEY root, const std::wstring& path, const NameSet& keep, int depth) {
    const auto key = platform::RegKey::Open(root, path);
    if (!key || depth > 64) return;
    for (const std::wstring& name : key->ValueNames().Or({})) {
      if (!keep.contains(name)) ++counts_.tracks;
    }
    for (const std::wstring& sub : key->SubKeyNames().Or({})) {
      if (stop_.stop_requested()) return;
      CountValues(root, path + L"\\" + sub, keep, depth + 1);
    }
  }
  void ValueTrack(HKEY root, std::wstring_view path, std::wstring_view name) {
    if (platform::KeyPath(path).empty()) return;
    auto key = platform::RegKey::Open(root, path, erase_ ? KEY_READ | KEY_SET_VALUE : KEY_READ);
    if (!key || !key->HasValue(name)) return;
    if (!erase_) {
      ++counts_.tracks;
    } else if (const Status deleted = key->DeleteValue(name); !deleted && !deleted.NotFound()) {
      Fail(text::PrivacyKeyFailed, std::wstring(path) + L"\\" + std::wstring(name), deleted);
    }
  }

  // A folder that the shell names, or else the profile's folder of that name.
  std::wstring ShellFolder(const std::wstring& named, std::wstring_view profileName) const {
    return named.empty() ? places_.userProfileDir + std::wstring(profileName) : platform::ExcludeTrailingSlash(named);
  }

  // File tracks: the files of the folder that match the mask and are neither in use nor system files (with
  // checkAge, nor written within two days), also in the sub-folders with recursive. Links are never entered.
  void FileTrack(std::wstring_view folder, std::wstring_view mask, bool recursive, bool checkAge = false) {
    if (!IsUsableFolder(folder)) return;
    formats::Strings found;
    Ignore(platform::Walk(
        folder, {.recurse = recursive, .fileMask = mask, .stop = stop_}, [&](const platform::WalkEntry& entry) {
          if (entry.IsFolder() && !entry.IsLink()) {
            return checkAge && foundation::IsProtectedTempFolder(entry.path) ? platform::WalkStep::kSkipFolder
                                                                             : platform::WalkStep::kContinue;
          }
          if (entry.IsFolder()) return platform::WalkStep::kContinue;  // a link to a folder is not a file track
          if (!foundation::KeepTempFile(entry.path, entry.attributes, entry.written, checkAge)) {
            found.emplace_back(entry.path);
            if (!erase_) counts_.size += static_cast<int64_t>(entry.size);
          }
          return platform::WalkStep::kContinue;
        }));
    Files(std::move(found));
  }
  // A file named exactly; also counted when the folder holds many others.
  void OneFile(std::wstring_view folder, std::wstring_view name) {
    if (!IsUsableFolder(folder) || name.empty() || name.find_first_of(L"*?") != name.npos) return;
    const std::wstring path = platform::JoinPath(folder, name);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(platform::ExtendedPath(path).c_str(), GetFileExInfoStandard, &data)) return;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        foundation::KeepTempFile(path, data.dwFileAttributes, data.ftLastWriteTime, false)) {
      return;
    }
    if (!erase_) counts_.size += static_cast<int64_t>(uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow);
    Files({path});
  }
  void Files(formats::Strings found) {
    for (std::wstring& file : found) {
      if (!erase_) {
        counts_.files.push_back(std::move(file));
      } else if (const Status deleted = platform::DeleteFileOrLink(file); !deleted && !deleted.NotFound()) {
        Fail(text::PrivacyFileFailed, file, deleted);
      }
    }
  }

  void WindowsAreas() {
    const HKEY user = HKEY_CURRENT_USER;
    const std::wstring explorer(kExplorer);
    if (Enter(L"101", text::RecentDocuments, true)) {
      KeyTrack(user, explorer + L"RecentDocs");
      FileTrack(ShellFolder(places_.recentDir, L"Recent"), L"*.*", true);
    }
    if (Enter(L"102", text::RunHistory, false)) KeyTrack(user, explorer + L"RunMRU");
    if (Enter(L"103", text::OpenSaveHistory, false)) {
      KeyTrack(user, explorer + L"ComDlg32\\LastVisitedMRU");
      KeyTrack(user, explorer + L"ComDlg32\\OpenSaveMRU");
    }
    if (Enter(L"104", text::SearchHistory, false)) {
      KeyTrack(user, explorer + L"Doc Find Spec MRU");
      KeyTrack(user, explorer + L"FindComputerMRU");
      KeyTrack(user, L"Software\\Microsoft\\Search Assistant\\ACMru");
    }
    if (Enter(L"105", text::Clipboard, false)) {
      if (!erase_) {
        counts_.clipboardSize = stores_.ClipboardSize();
      } else if (const Status cleared = stores_.ClearClipboard(); !cleared) {
        Problem(Text(text::Clipboard), platform::ErrorText(cleared));
      }
    }
    if (Enter(L"106", text::TempFiles, true)) TempFolders();
    if (Enter(L"107", text::RecycleBin, true)) {
      if (!erase_) {
        const auto size = stores_.RecycleBinSize();
        if (size)
          counts_.recycleSize = *size;
        else
          Problem(Text(text::RecycleBin), platform::ErrorText(size.Error()));
      } else if (const Status emptied = stores_.EmptyRecycleBin(); !emptied) {
        Problem(Text(text::RecycleBin), platform::ErrorText(emptied));
      }
    }
    if (Enter(L"108", text::NetworkDriveHistory, false)) KeyTrack(user, explorer + L"Map Network Drive MRU");
    if (Enter(L"109", text::ProgramUsage, false)) KeyTrack(user, explorer + L"UserAssist");
    if (Enter(L"110", text::NetworkPlaces, true)) FileTrack(ShellFolder(places_.netHoodDir, L"NetHood"), L"*.*", true);
  }

  void TempFolders() {
    formats::Strings usable;
    for (const std::wstring& folder :
         {places_.tempDir, places_.windowsDir.empty() ? std::wstring() : places_.windowsDir + L"TEMP\\"}) {
      if (IsUsableFolder(folder)) usable.push_back(folder);
    }
    // Both names may mean one folder, or one may lie inside the other: each file is then counted once, as the junk
    // scan counts it.
    for (const std::wstring& folder : engines::DistinctFolders(usable)) {
      if (!erase_) {
        FileTrack(folder, L"*.*", true, true);
      } else if (const Status cleaned = foundation::CleanTempFolder(folder); !cleaned && !cleaned.NotFound()) {
        Fail(text::PrivacyFileFailed, folder, cleaned);
      }
    }
  }

  void BrowserAreas() {
    if (Enter(L"201", text::TypedAddresses, false)) TypedAddresses();
    if (Enter(L"202", text::BrowserHistory, false)) History();
    if (Enter(L"203", text::BrowserCookies, false)) Cookies();
    if (Enter(L"204", text::FormData, false)) {
      const HelperAnswer answer = erase_ ? stores_.CleanFormData() : stores_.CountFormData();
      if (!answer.failure.empty()) {
        Problem(Text(text::FormData), answer.failure);
      } else if (!erase_) {
        counts_.tracks += answer.count;
      }
      KeyTrack(HKEY_CURRENT_USER, kSavedPasswordSites);
    }
    if (Enter(L"205", text::BrowserCache, true, text::ErasingFiles)) Cache();
    if (Enter(L"206", text::BrowserIndexFiles, false, text::ScanningFiles)) IndexFiles();
  }

  void TypedAddresses() {
    auto key = platform::RegKey::Open(HKEY_CURRENT_USER, kTypedUrls, erase_ ? KEY_READ | KEY_SET_VALUE : KEY_READ);
    if (!key) return;
    for (const auto& value : key->Values().Or({})) {
      if (options_.keep.typedUrls.contains(value.AsString().value_or(L""))) continue;
      if (!erase_) {
        ++counts_.tracks;
      } else if (const Status deleted = key->DeleteValue(value.name); !deleted && !deleted.NotFound()) {
        Fail(text::PrivacyKeyFailed, std::wstring(kTypedUrls) + L"\\" + value.name, deleted);
      }
    }
  }

  void History() {
    if (erase_) {
      if (const Status cleared = stores_.ClearUrlHistory(); !cleared) {
        Problem(Text(text::BrowserHistory), platform::ErrorText(cleared));
      }
      return;
    }
    // The history is counted at most once a day.
    auto settings = platform::RegKey::Create(HKEY_CURRENT_USER, HistoryRunDateKey());
    if (!settings) return Problem(Text(text::BrowserHistory), platform::ErrorText(settings.Error()));
    const double now = options_.now.value_or(Now());
    double last = now - 100;
    if (const auto stored = settings->Read(L"RunDate"); stored && stored->data.size() == sizeof(double)) {
      std::memcpy(&last, stored->data.data(), sizeof(double));
    }
    if (now - last <= 1) return;
    formats::Bytes bytes(sizeof(double));
    std::memcpy(bytes.data(), &now, sizeof(double));
    Ignore(settings->Write({L"RunDate", REG_BINARY, bytes}));
    const auto count = stores_.CountUrlHistory();
    if (count)
      counts_.tracks += *count;
    else
      Problem(Text(text::BrowserHistory), platform::ErrorText(count.Error()));
  }

  void Cookies() {
    UrlCacheEntries(text::BrowserCookies, [this](const CacheEntry& entry) {
      return entry.IsCookie() && !options_.keep.cookies.contains(entry.CookieSite());
    });
  }

  void Cache() {
    UrlCacheEntries(text::BrowserCache, [](const CacheEntry& entry) { return entry.IsNormal(); });
  }

  // Counts, or erases, the entries of the browser's URL cache that `chosen` picks.
  template <class Chosen>
  void UrlCacheEntries(TextId area, Chosen chosen) {
    formats::Strings sources;
    const Status walked = stores_.WalkUrlCache([&](const CacheEntry& entry) {
      if (!chosen(entry)) return true;
      if (erase_) {
        sources.push_back(entry.sourceUrl);
      } else if (!entry.localFile.empty()) {
        counts_.files.push_back(entry.localFile);
        counts_.size += static_cast<int64_t>(entry.size);
      }
      return !stop_.stop_requested();
    });
    if (!walked) Problem(Text(area), platform::ErrorText(walked));
    DeleteEntries(sources);
  }

  void DeleteEntries(const formats::Strings& sources) {
    for (const std::wstring& source : sources) {
      if (stop_.stop_requested()) return;
      if (const Status deleted = stores_.DeleteCacheEntry(source); !deleted && !deleted.NotFound()) {
        Fail(text::PrivacyFileFailed, source, deleted);
      }
    }
  }

  void IndexFiles() {
    std::wstring base;
    std::wstring_view folders[3];
    if (places_.osMajor <= 4) {
      base = places_.windowsDir;
      folders[0] = L"Cookies", folders[1] = L"History\\History.IE5",
      folders[2] = L"Temporary Internet Files\\Content.IE5";
    } else if (places_.osName != L"vista") {
      base = places_.userProfileDir;
      folders[0] = L"Cookies", folders[1] = L"Local Settings\\History\\History.IE5",
      folders[2] = L"Local Settings\\Temporary Internet Files\\Content.IE5";
    } else {
      base = places_.userProfileDir;
      folders[0] = L"AppData\\Roaming\\Microsoft\\Windows\\Cookies",
      folders[1] = L"AppData\\Local\\Microsoft\\Windows\\History\\History.IE5",
      folders[2] = L"AppData\\Local\\Microsoft\\Windows\\Temporary Internet Files\\Content.IE5";
    }
    // The folders that the shell names come first: newer systems keep the profile's old ones as links that refuse
    // listing, and users may have moved them.
    const std::wstring* named[3] = {&places_.cookiesDir, &places_.historyDir, &places_.internetCacheDir};
    const std::wstring_view inside[3] = {L"", L"History.IE5", L"Content.IE5"};
    for (size_t i = 0; i < 3; ++i) {
      if (named[i]->empty() && !IsUsableFolder(base)) continue;
      std::wstring folder =
          named[i]->empty() ? base + std::wstring(folders[i]) : platform::ExcludeTrailingSlash(*named[i]);
      if (!named[i]->empty() && !inside[i].empty()) folder = platform::JoinPath(folder, inside[i]);
      const std::wstring file = platform::JoinPath(folder, L"index.dat");
      const auto size = platform::FileSize(file);
      // One already due for deletion is not counted, nor scheduled, again.
      if (!size || pending_.contains(platform::LongPath(file))) continue;
      if (!erase_) {
        counts_.files.push_back(file);
        counts_.size += static_cast<int64_t>(*size);
      } else if (const Status scheduled = ScheduleDelete(file, places_.Pending()); !scheduled) {
        Fail(text::PrivacyFileFailed, file, scheduled);
      } else {
        pending_.insert(platform::LongPath(file));
      }
    }
  }

  void Applications() {
    if (!options_.appsFailure &&
        std::ranges::any_of(options_.selected, [](const std::wstring& id) { return id.starts_with(L"300"); })) {
      Problem(options_.appsFailure.File(), platform::ErrorText(options_.appsFailure.Why()));
    }
    const double sections = static_cast<double>(options_.apps.size());
    for (const AppRule& app : options_.apps) {
      if (stop_.stop_requested()) return;
      if (!options_.selected.contains(app.AreaId())) continue;
      Step(std::nearbyint(100.0 / static_cast<double>(options_.selected.size()) / sections), app.name, false);
      for (const std::wstring& rule : app.keys) AppKey(rule);
      for (const std::wstring& rule : app.fileRules) AppFiles(rule);
    }
  }

  // "HKCU\path" counts or erases the whole key; "HKCU\path|value" one value.
  void AppKey(std::wstring_view rule) {
    const std::wstring key = formats::CopyBefore(L"|", rule);
    const size_t slash = key.find(L'\\');
    if (slash == key.npos) return;
    const auto root = platform::FindRootKey(key.substr(0, slash));
    const std::wstring path = key.substr(slash + 1);
    if (!root || platform::KeyPath(path).empty()) return;
    if (const size_t bar = rule.find(L'|'); bar != rule.npos) {
      ValueTrack(*root, path, rule.substr(bar + 1));
    } else {
      KeyTrack(*root, path);
    }
  }

  // "folder|name", "folder|mask" (the folder alone) or "folder|mask|RECURSE" (the whole tree).
  void AppFiles(std::wstring_view rule) {
    const formats::Strings parts = formats::Split(foundation::ExpandPathMacros(rule), L'|');
    if (parts.size() < 2) return;
    const std::wstring folder = platform::IncludeTrailingSlash(formats::Trim(parts[0]));
    const std::wstring mask = formats::Trim(parts[1]);
    if (mask.find(L'*') == mask.npos) return OneFile(folder, mask);
    if (parts.size() == 2) return FileTrack(folder, mask, false);
    if (formats::SameText(formats::Trim(parts[2]), L"RECURSE")) FileTrack(folder, mask, true);
  }

  void FirefoxAreas() {
    if (std::ranges::none_of(options_.selected, [](const std::wstring& id) { return id.starts_with(L"40"); })) return;
    if (!IsUsableFolder(places_.appDataDir)) return;
    const std::wstring firefox = places_.appDataDir + L"Mozilla\\Firefox\\";
    const auto text = platform::ReadTextFile(firefox + L"profiles.ini");
    if (!text) return;
    const formats::Ini ini(*text);
    formats::Strings profiles;
    for (const std::wstring& section : ini.Sections()) {
      const std::wstring path = formats::ReplaceText(ini.String(section, L"Path"), L"/", L"\\");
      if (path.empty()) continue;
      const bool absolute = ini.Int(section, L"IsRelative", 1) == 0 || (path.size() >= 3 && path[1] == L':');
      profiles.push_back(platform::IncludeTrailingSlash(absolute ? path : firefox + path));
    }
    struct Area {
      std::wstring_view id;
      TextId name;
      std::vector<std::wstring_view> files;
    };
    const Area areas[] = {
        {L"401", text::FirefoxHistory, {L"history.dat"}},
        {L"402", text::FirefoxCookies, {L"cookies.txt", L"cookies.sqlite"}},
        {L"403", text::FirefoxCache, {}},
        {L"404", text::FirefoxFormHistory, {L"formhistory.dat", L"formhistory.sqlite"}},
        {L"405", text::FirefoxPasswords, {L"signons.txt", L"key3.db", L"signons2.txt", L"signons3.txt"}},
        {L"406", text::FirefoxDownloads, {L"downloads.rdf", L"downloads.sqlite"}},
        {L"407", text::FirefoxSearches, {L"search.rdf", L"search.sqlite", L"GoogleToolbarData\\searchhistory.xml"}},
    };
    for (const Area& area : areas) {
      if (!Enter(area.id, area.name, area.id == L"403")) continue;
      for (const std::wstring& profile : profiles) {
        if (area.id == L"403") FileTrack(profile + L"cache", L"*.*", true);
        for (const std::wstring_view file : area.files) {
          const std::wstring path = profile + std::wstring(file);
          OneFile(platform::ParentFolder(path), platform::FileNameOf(path));
        }
      }
    }
  }

  const PrivacyOptions& options_;
  const PrivacyPlaces& places_;
  TrackStores& stores_;
  std::stop_token stop_;
  platform::Progress& progress_;
  bool erase_;
  PrivacyCounts& counts_;
  formats::Strings& failures_;
  NameSet pending_;
  int position_ = 0;
};

// Texts that go into a report are not control captions, so their "&" stays single.
std::wstring Plain(std::wstring text) { return formats::ReplaceText(text, L"&&", L"&"); }

}  // namespace

PrivacyPlaces PrivacyPlaces::FromGlobals() {
  const foundation::GlobalVars& vars = foundation::Globals();
  return {vars.userProfileDir,       vars.appDataDir, vars.tempDir,    vars.windowsDir,
          platform::ProgramFolder(), vars.osMajor,    vars.osName,     vars.recentDir,
          vars.netHoodDir,           vars.cookiesDir, vars.historyDir, vars.internetCacheDir};
}

PrivacyOptions PrivacyOptions::Read(SelectionStore store, TrackStores& stores) {
  PrivacyOptions options{
      .selected = ReadSelection(store), .keep = ReadKeepLists(), .places = PrivacyPlaces::FromGlobals()};
  options.appsFailure = LoadAppRules(options.places.programFolder, options.apps);
  options.stores = &stores;
  return options;
}

std::wstring HistoryRunDateKey() { return std::wstring(foundation::kSettingsRoot) + L"\\Wispen\\Settings"; }

Status ScanPrivacy(const PrivacyOptions& options, std::stop_token stop, platform::Progress& progress,
                   PrivacyCounts& counts) {
  formats::Strings unused;
  const Status result = Pass(options, stop, progress, false, counts, unused).Run();
  if (result) progress.Set(100, Text(text::PrivacyScanDone));
  return result;
}

Status CleanPrivacy(const PrivacyOptions& options, std::stop_token stop, platform::Progress& progress,
                    formats::Strings& failures) {
  PrivacyCounts unused;
  return Pass(options, stop, progress, true, unused, failures).Run();
}

formats::Strings PrivacyReportLines(const PrivacyCounts& counts) {
  const std::wstring dashes(90, L'-');
  formats::Strings lines{Plain(Text(text::PrivacyReportTitle)),
                         dashes,
                         Plain(Text(text::PrivacyReportTracks, std::to_wstring(counts.tracks))),
                         Plain(Text(text::PrivacyReportSize,
                                    foundation::FormatSize(counts.size + counts.clipboardSize + counts.recycleSize),
                                    std::to_wstring(counts.files.size()))),
                         dashes,
                         L""};
  if (!counts.problems.empty()) {
    lines.push_back(Plain(Text(text::PrivacyReportProblems)));
    lines.push_back(dashes);
    for (const std::wstring& problem : counts.problems) lines.push_back(Plain(problem));
    lines.emplace_back();
  }
  if (!counts.files.empty()) {
    lines.push_back(Plain(Text(text::PrivacyReportFiles)));
    lines.push_back(dashes);
    lines.insert(lines.end(), counts.files.begin(), counts.files.end());
  }
  return lines;
}

}  // namespace engines::privacy
