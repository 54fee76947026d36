#include "dialogs/tracks/tracks_options.h"

#include <thread>

#include "dialogs/texts.h"
#include "foundation/text_services.h"
#include "foundation/texts.h"
#include "platform/error.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "ui/message_box.h"

namespace dialogs {
namespace {

namespace privacy = engines::privacy;

constexpr std::wstring_view kTypedUrls = L"Software\\Microsoft\\Internet Explorer\\TypedURLs";
constexpr std::wstring_view kWispen = L"Wispen";

std::wstring Plain(foundation::TextId id, std::wstring_view s = {}) { return ui::PlainText(foundation::Text(id, s)); }

// The dialog of that class and title, looked for every 200 ms while serving messages, 21 times at most.
HWND WaitForDialog(HWND parent, const wchar_t* title) {
  for (int i = 0; i < 21; ++i) {
    if (const HWND found = ::FindWindowExW(parent, nullptr, L"#32770", title)) return found;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < until) {
      ui::ProcessMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return nullptr;
}

}  // namespace

Tfrmoptions::Tfrmoptions(ui::Window* owner, std::shared_ptr<privacy::TrackStores> stores)
    : ui::Form(owner, {}, Kind::kDialog, true),
      stores_(stores ? std::move(stores) : privacy::SystemTrackStores(privacy::DefaultHelperFile())),
      keep_(privacy::ReadKeepLists()),
      pages_(*this),
      lblCookies_(*this, {}, 520),
      lblAddresses_(*this, {}, 520),
      lvCookies_(*this, cookies_, {.tree = false, .multipleSelection = false}),
      lvUrls_(*this, urls_, {.tree = false}),
      btndeletecookies_(*this),
      btnprivacy_(*this),
      btndeleteurls_(*this),
      btnOK_(*this),
      btnCancel_(*this) {
  SetText(Plain(text::Options));
  lblCookies_.SetText(foundation::Text(text::CookiesLine));
  lblAddresses_.SetText(foundation::Text(text::AddressesLine));
  btndeletecookies_.SetText(foundation::Text(text::DeleteCookies));
  btnprivacy_.SetText(foundation::Text(text::SitePrivacy));
  btndeleteurls_.SetText(foundation::Text(text::DeleteAddresses));
  btnOK_.SetText(foundation::Text(text::Ok));
  btnCancel_.SetText(foundation::Text(text::Cancel));
  lvCookies_.SetColumns({{.caption = Plain(text::CookieSite), .width = 220, .fills = true},
                         {.caption = Plain(text::CookieHits), .width = 80, .align = ui::Align::kRight},
                         {.caption = Plain(text::CookieModified), .width = 120},
                         {.caption = Plain(text::CookieExpires), .width = 120},
                         {.caption = Plain(text::CookieSource), .width = 120, .sortable = false}});
  lvUrls_.SetColumns({{.caption = Plain(text::AddressColumn), .width = 400, .fills = true},
                      {.caption = {}, .width = 0, .visible = false}});
  cookies_.compare = [](const TableModel::Row& a, const TableModel::Row& b, int column) {
    switch (column) {
      case kHits: {
        const int64_t x = formats::ParseInt(a.cells[kHits]).value_or(0),
                      y = formats::ParseInt(b.cells[kHits]).value_or(0);
        return x < y ? -1 : x > y ? 1 : 0;
      }
      case kModified:
      case kExpires: return foundation::CompareDateTimeStr(a.cells[column], b.cells[column]);
      case kSource: return 0;
      default: return ::lstrcmpW(a.cells[column].c_str(), b.cells[column].c_str());
    }
  };
  pages_.Add(foundation::Text(text::CookiesPage),
             ui::Column({lblCookies_, ui::Stretch(lvCookies_), ui::Row({btnprivacy_, ui::Gap{}, btndeletecookies_})}));
  pages_.Add(foundation::Text(text::AddressesPage),
             ui::Column({lblAddresses_, ui::Stretch(lvUrls_), ui::Row({ui::Gap{}, btndeleteurls_})}));
  btndeletecookies_.OnClick = [this] { btndeletecookiesClick(); };
  btndeleteurls_.OnClick = [this] { btndeleteurlsClick(); };
  btnprivacy_.OnClick = [this] { btnprivacyClick(); };
  btnOK_.OnClick = [this] { btnOKClick(); };
  btnCancel_.modalResult = IDCANCEL;
  SetDefaultButton(btnOK_);
  SetCancelButton(btnCancel_);
  SetLayout(ui::Column({ui::Stretch(pages_), ui::Row({ui::Gap{}, btnOK_, btnCancel_})}, 9));
  FitToContent(700, 420);
  ListCookies();
  ListAddresses();
}

void Tfrmoptions::ListCookies() {
  ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
  std::vector<TableModel::Row> rows;
  Ignore(stores_->WalkUrlCache([&](const privacy::CacheEntry& entry) {
    if (!entry.IsCookie()) return true;
    const std::wstring site = entry.CookieSite();
    rows.push_back({.cells = {site, std::to_wstring(entry.hitRate), foundation::FileTimeToStr(entry.modified),
                              foundation::FileTimeToStr(entry.expires), entry.sourceUrl},
                    .check = keep_.cookies.contains(site) ? ui::Check::kChecked : ui::Check::kUnchecked});
    return true;
  }));
  cookies_.Assign(std::move(rows));
  lvCookies_.Reload();
}

void Tfrmoptions::ListAddresses() {
  std::vector<TableModel::Row> rows;
  if (const auto key = platform::RegKey::Open(HKEY_CURRENT_USER, kTypedUrls)) {
    for (const std::wstring& name : key->ValueNames().Or({})) {
      const std::wstring address = key->ReadString(name).value_or(L"");
      rows.push_back({.cells = {address, name},
                      .check = keep_.typedUrls.contains(address) ? ui::Check::kChecked : ui::Check::kUnchecked});
    }
  }
  urls_.Assign(std::move(rows));
  lvUrls_.Reload();
}

Status Tfrmoptions::SaveKeepLists() {
  keep_ = {};
  for (ui::RowId row = 0; row < cookies_.Rows().size(); ++row) {
    if (cookies_.Ticked(row)) keep_.cookies.insert(cookies_.At(row).cells[kSite]);
  }
  for (ui::RowId row = 0; row < urls_.Rows().size(); ++row) {
    if (urls_.Ticked(row)) keep_.typedUrls.insert(urls_.At(row).cells[0]);
  }
  return privacy::SaveKeepLists(keep_);
}

void Tfrmoptions::Report(const std::vector<std::wstring>& failed) {
  if (failed.empty()) return;
  std::wstring lines;
  for (const std::wstring& line : failed) lines += L"\n" + line;
  ui::MessageBox(Handle(), Plain(text::NotDeleted, lines), Plain(text::Warning), MB_ICONWARNING);
}

void Tfrmoptions::btnOKClick() {
  if (Status saved = SaveKeepLists(); !saved) {
    Report({std::wstring(kWispen) + L": " + platform::ErrorText(saved)});
    return;
  }
  Close(IDOK);
}

void Tfrmoptions::btndeletecookiesClick() {
  std::vector<std::wstring> failed;
  // Nothing is deleted unless the list of what to keep is safe first.
  if (Status saved = SaveKeepLists(); !saved) {
    Report({std::wstring(kWispen) + L": " + platform::ErrorText(saved)});
    return;
  }
  for (ui::RowId row = 0; row < cookies_.Rows().size(); ++row) {
    if (cookies_.Ticked(row)) continue;
    const std::wstring& source = cookies_.At(row).cells[kSource];
    if (Status deleted = stores_->DeleteCacheEntry(source); !deleted && !deleted.NotFound()) {
      failed.push_back(source + L": " + platform::ErrorText(deleted));
    }
  }
  ListCookies();
  Report(failed);
}

void Tfrmoptions::btndeleteurlsClick() {
  std::vector<std::wstring> failed;
  if (Status saved = SaveKeepLists(); !saved) {
    Report({std::wstring(kWispen) + L": " + platform::ErrorText(saved)});
    return;
  }
  if (auto key = platform::RegKey::Open(HKEY_CURRENT_USER, kTypedUrls, KEY_READ | KEY_WRITE)) {
    for (ui::RowId row = 0; row < urls_.Rows().size(); ++row) {
      if (urls_.Ticked(row)) continue;
      if (Status deleted = key->DeleteValue(urls_.At(row).cells[1]); !deleted && !deleted.NotFound()) {
        failed.push_back(urls_.At(row).cells[0] + L": " + platform::ErrorText(deleted));
      }
    }
  }
  ListAddresses();
  Report(failed);
}

void Tfrmoptions::btnprivacyClick() {
  constexpr std::wstring_view kTitle = L"Wispen";
  Ignore(platform::ShellRun({.file = L"rundll32.exe",
                             .parameters = L"shell32.dll,Control_RunDLL inetcpl.cpl,@0,2",
                             .verb = L"open",
                             .show = SW_SHOWMINIMIZED}));
  const HWND options = WaitForDialog(nullptr, L"Internet Properties");
  if (!options) {
    ui::MessageBox(Handle(),
                   L"Wispen was unable to launch the Privacy dialog. Please launch Internet Options from Control Panel "
                   L"(or from IE's Tools menu), click the Privacy tab, and click the Edit... button.",
                   kTitle, MB_ICONINFORMATION);
    return;
  }
  const HWND page = ::FindWindowExW(options, nullptr, L"#32770", L"Privacy");
  const HWND edit = page ? ::FindWindowExW(page, nullptr, L"Button", L"&Edit...") : nullptr;
  if (!edit) {
    ui::MessageBox(Handle(),
                   L"Wispen was unable to launch the Privacy dialog. The Internet Options dialog should be visible. "
                   L"Please click the Privacy tab, and click the Edit... button.",
                   kTitle, MB_ICONINFORMATION);
    return;
  }
  ::PostMessageW(page, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(edit), BN_CLICKED), reinterpret_cast<LPARAM>(edit));
  const HWND sites = WaitForDialog(nullptr, L"Per Site Privacy Actions");
  if (!sites) return;
  const ui::RowId row = lvCookies_.SelectedRow();
  const std::wstring site = row == ui::kNoRow ? std::wstring() : cookies_.At(row).cells[kSite];
  if (const HWND box = ::FindWindowExW(sites, nullptr, L"Edit", nullptr)) {
    ::SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(site.c_str()));
  }
  // Lists the cookies again once the user has closed the options, as the sites' choices change them.
  StartTimer(1, 200, [this, rounds = 0]() mutable {
    if (::FindWindowW(L"#32770", L"Internet Properties") && ++rounds <= 1001) return;
    StopTimer(1);
    if (rounds > 1001) {
      ::MessageBeep(MB_OK);
    } else {
      ListCookies();
    }
  });
}

}  // namespace dialogs
