// The two keep-lists of the track cleaning: the cookies and the typed addresses that it leaves. Unticked ones can
// be deleted at once.
#pragma once

#include <memory>

#include "dialogs/table_model.h"
#include "engines/privacy/sections.h"
#include "engines/privacy/stores.h"
#include "ui/form.h"
#include "ui/tabs.h"
#include "ui/tree_grid.h"

namespace dialogs {

class Tfrmoptions : public ui::Form {
 public:
  enum CookieColumn { kSite, kHits, kModified, kExpires, kSource };
  // `stores` null: the system's URL cache.
  explicit Tfrmoptions(ui::Window* owner, std::shared_ptr<engines::privacy::TrackStores> stores = nullptr);

  void btnOKClick();
  void btndeletecookiesClick();
  void btndeleteurlsClick();
  void btnprivacyClick();

  ui::TreeGrid& Cookies() { return lvCookies_; }
  ui::TreeGrid& Addresses() { return lvUrls_; }
  TableModel& CookieRows() { return cookies_; }
  TableModel& AddressRows() { return urls_; }

 private:
  void ListCookies();
  void ListAddresses();
  Status SaveKeepLists();
  void Report(const std::vector<std::wstring>& failed);

  std::shared_ptr<engines::privacy::TrackStores> stores_;
  engines::privacy::KeepLists keep_;
  ui::Tabs pages_;
  ui::Label lblCookies_, lblAddresses_;
  TableModel cookies_, urls_;
  ui::TreeGrid lvCookies_, lvUrls_;
  ui::Button btndeletecookies_, btnprivacy_, btndeleteurls_, btnOK_, btnCancel_;
};

}  // namespace dialogs
