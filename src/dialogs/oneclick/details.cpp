#include "details.h"

#include "dialogs/tracks/tracks_options.h"
#include "dialogs/tracks/tracks_window.h"
#include "dialogs/views/issue_views.h"
#include "dialogs/views/junk_view.h"
#include "dialogs/views/shortcuts_view.h"
#include "dialogs/views/startup_view.h"
#include "formats/strings.h"
#include "foundation/result_lists.h"

namespace dialogs {

void ShowAreaDetails(ui::Window& owner, Area area) {
  auto& lists = foundation::Results();
  switch (area) {
    case Area::kRegistry: TfrmRegistry(&owner, lists.registry).ShowModal(); break;
    case Area::kShortcuts: TfrmShortcuts(&owner, lists.shortcuts).ShowModal(); break;
    case Area::kStartup: TfrmStartup(&owner, lists.startup).ShowModal(); break;
    case Area::kJunk: Tfrmjunk(&owner, lists.junk).ShowModal(); break;
    case Area::kPrivacy:
      // The one-click selection, beside the report of the last scan.
      TfrmPrivacy(&owner, engines::privacy::SelectionStore::kOneClick, formats::Join(lists.privacyReport, L"\r\n"))
          .ShowModal();
      break;
    case Area::kSpyware: TfrmSpyware(&owner, lists.spyware).ShowModal(); break;
  }
}

void ShowTracksSelection(ui::Window& owner) {
  TfrmPrivacy(&owner, engines::privacy::SelectionStore::kOneClick).ShowModal();
}

void ShowTracksOptions(ui::Window& owner) { Tfrmoptions(&owner).ShowModal(); }

}  // namespace dialogs
