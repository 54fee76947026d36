#include "engines/privacy/sections.h"

#include "engines/privacy/texts.h"
#include "foundation/data_files.h"
#include "foundation/globals.h"
#include "foundation/paths.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace engines::privacy {
namespace {

using foundation::TextId;

constexpr Section kWindows[] = {
    {L"101", text::RecentDocuments, text::RecentDocumentsInfo},
    {L"102", text::RunHistory, text::RunHistoryInfo},
    {L"103", text::OpenSaveHistory, text::OpenSaveHistoryInfo},
    {L"104", text::SearchHistory, text::SearchHistoryInfo},
    {L"105", text::Clipboard, text::ClipboardInfo},
    {L"106", text::TempFiles, text::TempFilesInfo, true},
    {L"107", text::RecycleBin, text::RecycleBinInfo, true},
    {L"108", text::NetworkDriveHistory, text::NetworkDriveHistoryInfo},
    {L"109", text::ProgramUsage, text::ProgramUsageInfo},
    {L"110", text::NetworkPlaces, text::NetworkPlacesInfo},
};
constexpr Section kInternetExplorer[] = {
    {L"201", text::TypedAddresses, text::TypedAddressesInfo},
    {L"202", text::BrowserHistory, text::BrowserHistoryInfo},
    {L"203", text::BrowserCookies, text::BrowserCookiesInfo},
    {L"204", text::FormData, text::FormDataInfo},
    {L"205", text::BrowserCache, text::BrowserCacheInfo, true},
    {L"206", text::BrowserIndexFiles, text::BrowserIndexFilesInfo},
};
constexpr Section kFirefox[] = {
    {L"401", text::FirefoxHistory, text::FirefoxHistoryInfo},
    {L"402", text::FirefoxCookies, text::FirefoxCookiesInfo},
    {L"403", text::FirefoxCache, text::FirefoxCacheInfo},
    {L"404", text::FirefoxFormHistory, text::FirefoxFormHistoryInfo},
    {L"405", text::FirefoxPasswords, text::FirefoxPasswordsInfo},
    {L"406", text::FirefoxDownloads, text::FirefoxDownloadsInfo},
    {L"407", text::FirefoxSearches, text::FirefoxSearchesInfo},
};
constexpr SectionGroup kGroups[] = {
    {L"100", text::WindowsGroup, text::WindowsGroupInfo, kWindows},
    {L"200", text::BrowserGroup, text::BrowserGroupInfo, kInternetExplorer},
    {L"300", text::AppsGroup, text::AppsGroupInfo, {}},
    {L"400", text::FirefoxGroup, text::FirefoxGroupInfo, kFirefox},
};

std::wstring UnderSettings(std::wstring_view path) {
  return std::wstring(foundation::kSettingsRoot) + L"\\" + std::wstring(path);
}

NameSet ReadNames(std::wstring_view key) {
  NameSet names;
  if (const auto opened = platform::RegKey::Open(HKEY_CURRENT_USER, UnderSettings(key))) {
    for (const std::wstring& name : opened->ValueNames().Or({})) names.insert(name);
  }
  return names;
}

Status WriteNames(std::wstring_view key, const NameSet& names) {
  const std::wstring path = UnderSettings(key);
  const Status removed = platform::DeleteKeyTree(HKEY_CURRENT_USER, path);
  if (!removed && !removed.NotFound()) return removed;
  auto created = platform::RegKey::Create(HKEY_CURRENT_USER, path);
  if (!created) return created.Error();
  Status result;
  for (const std::wstring& name : names) result.Merge(created->WriteInt(name, 1));
  return result;
}

}  // namespace

std::span<const SectionGroup> SectionGroups() { return kGroups; }

std::wstring SelectionKey(SelectionStore store) {
  switch (store) {
    case SelectionStore::kOneClick: return UnderSettings(L"OneClick\\Privacy\\Sections");
    case SelectionStore::kLogon: return UnderSettings(L"Settings\\PrivacyTracks");
    case SelectionStore::kWispen: break;
  }
  return UnderSettings(L"Wispen\\Sections");
}

NameSet ReadSelection(HKEY root, std::wstring_view key) {
  NameSet ids;
  const auto opened = platform::RegKey::Open(root, key);
  if (!opened) return ids;
  for (const std::wstring& name : opened->ValueNames().Or({})) {
    if (opened->ReadInt(name) == 1u) ids.insert(name);
  }
  return ids;
}

NameSet ReadSelection(SelectionStore store) { return ReadSelection(HKEY_CURRENT_USER, SelectionKey(store)); }

Status WriteSelection(SelectionStore store, const std::vector<std::pair<std::wstring, bool>>& ids) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, SelectionKey(store));
  if (!key) return key.Error();
  Status result;
  for (const auto& [id, chosen] : ids) result.Merge(key->WriteInt(id, chosen ? 1 : 0));
  return result;
}

KeepLists ReadKeepLists() { return {ReadNames(L"Wispen\\Cookies"), ReadNames(L"Wispen\\TypedURLs")}; }

Status SaveKeepLists(const KeepLists& lists) {
  Status result = WriteNames(L"Wispen\\Cookies", lists.cookies);
  result.Merge(WriteNames(L"Wispen\\TypedURLs", lists.typedUrls));
  return result;
}

std::vector<AppRule> ParseAppRules(const formats::Ini& ini) {
  std::vector<AppRule> rules;
  for (const std::wstring& section : ini.Sections()) {
    AppRule rule{.name = section,
                 .description = ini.String(section, L"Desc"),
                 .detect = ini.String(section, L"Detect"),
                 .detectFile = ini.String(section, L"DetectFile")};
    for (const auto& [key, value] : ini.Entries(section)) {
      if (formats::StartsText(key, L"KEY")) rule.keys.push_back(value);
      if (formats::StartsText(key, L"FKEY")) rule.fileRules.push_back(value);
    }
    rules.push_back(std::move(rule));
  }
  return rules;
}

std::vector<AppRule> LoadAppRules(std::wstring_view programFolder) {
  std::vector<AppRule> rules;
  Ignore(LoadAppRules(programFolder, rules));
  return rules;
}

foundation::FileStatus LoadAppRules(std::wstring_view programFolder, std::vector<AppRule>& rules) {
  rules.clear();
  const std::wstring file = platform::JoinPath(programFolder, L"data\\apps.dat");
  const auto lines = foundation::LoadDataList(file);
  if (!lines) return lines.Error().NotFound() ? foundation::FileStatus() : foundation::FileStatus(file, lines.Error());
  rules = ParseAppRules(formats::Ini(formats::JoinLines(*lines)));
  return {};
}

bool IsAppPresent(const AppRule& rule) {
  if (!rule.detect.empty()) {
    const std::wstring root = formats::Upper(formats::CopyBefore(L"\\", rule.detect));
    if (root != L"HKCU" && root != L"HKLM") return false;
    const std::wstring path = rule.detect.size() > 5 ? rule.detect.substr(5) : std::wstring();
    return !path.empty() && platform::KeyExists(root == L"HKCU" ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, path);
  }
  if (rule.detectFile.empty()) return false;
  const std::wstring file = foundation::ExpandPathMacros(rule.detectFile);
  // A path that still holds a macro names no file of this machine.
  if (file.find(L'%') != file.npos) return false;
  return platform::FileExists(file);
}

}  // namespace engines::privacy
