// Fenlow's main window: a tab for each kind of add-on and one for the hijacked browser pages.
#pragma once

#include <array>
#include <memory>

#include "addon_page.h"
#include "hijack_page.h"
#include "ui/form.h"
#include "ui/tabs.h"

namespace fenlow {

class Tfrmmain : public ui::Form {
 public:
  Tfrmmain();

  AddonPage& Page(AddonKind kind) { return *pages_[static_cast<size_t>(kind)]; }
  HijackPage& Hijack() { return hijack_; }
  ui::Tabs& Tabs() { return tabs_; }
  // Shows the tab (0 to 6) as a click would.
  void SelectTab(int tab);
  void btnhelpClick();

 private:
  void tabsChange();

  ui::Heading heading_;
  ui::Tabs tabs_;
  std::array<std::unique_ptr<AddonPage>, 6> pages_;
  HijackPage hijack_;
  ui::Button btnhelp_, btnclose_;
};

}  // namespace fenlow
