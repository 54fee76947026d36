#include "details.h"

#include "foundation/globals.h"
#include "foundation/result_lists.h"

#if __has_include("dialogs/views/views.h")
#include "dialogs/views/views.h"
#define TOLVANE_RESULT_VIEWS 1
#endif

namespace dialogs {
namespace {

[[maybe_unused]] std::wstring SelectionKey() {
  return std::wstring(foundation::kSettingsRoot) + L"\\OneClick\\Privacy\\Sections";
}

}  // namespace

#ifdef TOLVANE_RESULT_VIEWS

bool HaveResultViews() { return true; }

void ShowAreaDetails(ui::Window& owner, Area area) {
  switch (area) {
    case Area::kRegistry: TfrmRegistry(&owner).ShowModal(); break;
    case Area::kShortcuts: TfrmShortcuts(&owner).ShowModal(); break;
    case Area::kStartup: TfrmStartup(&owner).ShowModal(); break;
    case Area::kJunk: Tfrmjunk(&owner).ShowModal(); break;
    case Area::kPrivacy: {
      TfrmPrivacy view(&owner, SelectionKey());
      view.ShowReport(foundation::Results().privacyReport);
      view.ShowModal();
      break;
    }
    case Area::kSpyware: TfrmSpyware(&owner).ShowModal(); break;
  }
}

void ShowTracksSelection(ui::Window& owner) { TfrmPrivacy(&owner, SelectionKey()).ShowModal(); }
void ShowTracksOptions(ui::Window& owner) { Tfrmoptions(&owner).ShowModal(); }

#else

bool HaveResultViews() { return false; }
void ShowAreaDetails(ui::Window&, Area) {}
void ShowTracksSelection(ui::Window&) {}
void ShowTracksOptions(ui::Window&) {}

#endif

}  // namespace dialogs
