#include "hijack.h"

#include "foundation/globals.h"
#include "platform/registry.h"

namespace fenlow {
namespace {

constexpr std::wstring_view kUserMain = L"\\Software\\Microsoft\\Internet Explorer\\Main",
                            kMachineMain = L"\\SOFTWARE\\Microsoft\\Internet Explorer\\Main",
                            kSearch = L"\\SOFTWARE\\Microsoft\\Internet Explorer\\Search",
                            kUserSearchUrl = L"\\Software\\Microsoft\\Internet Explorer\\SearchUrl",
                            kMachineSearchUrl = L"\\SOFTWARE\\Microsoft\\Internet Explorer\\SearchUrl",
                            kAboutUrls = L"\\SOFTWARE\\Microsoft\\Internet Explorer\\AboutURLs";

constexpr std::wstring_view kStartPage = L"http://www.msn.com/",
                            kSearchPage = L"http://www.microsoft.com/isapi/redir.dll?prd=ie&ar=iesearch",
                            kDefaultPage = L"http://www.microsoft.com/isapi/redir.dll?prd=ie&pver=6&ar=msnhome",
                            kLocalPage = L"C:\\WINDOWS\\system32\\blank.htm",
                            kSearchBar = L"http://search.msn.com/search/lobby/search.asp",
                            kSearchUrl = L"http://search.msn.com/search/search.asp",
                            kNavigationCancelled = L"res://shdoclc.dll/navcancl.htm";

struct Row {
  HKEY root;
  std::wstring_view key, value, builtIn;
  int nameId;
};

const Row kRows[] = {
    {HKEY_CURRENT_USER, kUserMain, L"Start Page", kStartPage, 23038},
    {HKEY_CURRENT_USER, kUserMain, L"Search Page", kSearchPage, 23040},
    {HKEY_CURRENT_USER, kUserMain, L"Default_Page_URL", kDefaultPage, 23042},
    {HKEY_CURRENT_USER, kUserMain, L"Local Page", kLocalPage, 23044},
    {HKEY_CURRENT_USER, kUserMain, L"Search Bar", kSearchBar, 23046},
    {HKEY_CURRENT_USER, kUserMain, L"Default_Search_URL", kSearchUrl, 23048},
    {HKEY_LOCAL_MACHINE, kMachineMain, L"Start Page", kStartPage, 23050},
    {HKEY_LOCAL_MACHINE, kMachineMain, L"Search Page", kSearchPage, 23052},
    {HKEY_LOCAL_MACHINE, kMachineMain, L"Default_Page_URL", kDefaultPage, 23054},
    {HKEY_LOCAL_MACHINE, kMachineMain, L"Local Page", kLocalPage, 23056},
    {HKEY_LOCAL_MACHINE, kMachineMain, L"Search Bar", kSearchBar, 23058},
    {HKEY_LOCAL_MACHINE, kMachineMain, L"Default_Search_URL", kSearchUrl, 23060},
    {HKEY_LOCAL_MACHINE, kSearch, L"CustomizeSearch", L"http://ie.search.msn.com/{SUB_RFC1766}/srchasst/srchcust.htm",
     23062},
    {HKEY_LOCAL_MACHINE, kSearch, L"SearchAssistant", L"http://ie.search.msn.com/{SUB_RFC1766}/srchasst/srchasst.htm",
     23064},
    {HKEY_CURRENT_USER, kUserSearchUrl, L"", L"http://ie.search.msn.com/access/autosearch.asp?p=%s", 23066},
    {HKEY_LOCAL_MACHINE, kMachineSearchUrl, L"", L"http://ie.search.msn.com/access/autosearch.asp?p=%s", 23068},
    {HKEY_LOCAL_MACHINE, kAboutUrls, L"blank", L"res://mshtml.dll/blank.htm", 23070},
    {HKEY_LOCAL_MACHINE, kAboutUrls, L"DesktopItemNavigationFailure", kNavigationCancelled, 23072},
    {HKEY_LOCAL_MACHINE, kAboutUrls, L"NavigationCanceled", kNavigationCancelled, 23074},
    {HKEY_LOCAL_MACHINE, kAboutUrls, L"NavigationFailure", kNavigationCancelled, 23076},
    {HKEY_LOCAL_MACHINE, kAboutUrls, L"OfflineInformation", L"res://shdoclc.dll/offcancl.htm", 23078},
    {HKEY_LOCAL_MACHINE, kAboutUrls, L"PostNotCached", L"res://mshtml.dll/repost.htm", 23080},
};

// A language text as the registry keeps it, without the doubled "&" that controls need.
std::wstring Plain(int id) {
  std::wstring text = foundation::Text(foundation::TextId{id});
  for (size_t at = text.find(L"&&"); at != std::wstring::npos; at = text.find(L"&&", at + 1)) text.erase(at, 1);
  return text;
}

std::wstring RestoretoPath() { return std::wstring(foundation::kSettingsRoot) + L"\\Fenlow\\Restoreto"; }

}  // namespace

std::vector<HijackItem> LoadHijackItems() {
  std::vector<HijackItem> items;
  auto restoreto = platform::RegKey::Create(HKEY_CURRENT_USER, RestoretoPath());
  for (const Row& row : kRows) {
    HijackItem item{.root = row.root,
                    .keyPath = std::wstring(row.key),
                    .valueName = std::wstring(row.value),
                    .description = Plain(row.nameId + 1),
                    .caption = Plain(row.nameId),
                    .builtIn = std::wstring(row.builtIn)};
    if (auto key = platform::RegKey::Open(row.root, row.key)) item.current = key->ReadString(row.value).value_or(L"");
    if (restoreto) item.target = restoreto->ReadString(item.caption).value_or(L"");
    if (item.target.empty()) {
      item.target = item.builtIn;
      if (restoreto) Ignore(restoreto->WriteString(item.caption, item.target));
    }
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<std::wstring> RestoreHijacked(std::vector<HijackItem>& items) {
  std::vector<std::wstring> failed;
  for (HijackItem& item : items) {
    if (!item.checked) continue;
    auto key = platform::RegKey::Create(item.root, item.keyPath);
    if (!key || !key->WriteString(item.valueName, item.target)) {
      failed.push_back(item.caption);
      continue;
    }
    item.current = item.target;
  }
  return failed;
}

void SaveTarget(const HijackItem& item) {
  if (auto key = platform::RegKey::Create(HKEY_CURRENT_USER, RestoretoPath())) {
    Ignore(key->WriteString(item.caption, item.target));
  }
}

}  // namespace fenlow
