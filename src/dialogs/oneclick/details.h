// The result views that the "Show Details" labels and the tracks menu open, all in one place.
#pragma once

#include "oneclick_pass.h"
#include "ui/window.h"

namespace dialogs {

// Shows the area's findings modally; the user may untick some before a repair.
void ShowAreaDetails(ui::Window& owner, Area area);
// The privacy tracks selection of the one-click pass, and the keep-lists.
void ShowTracksSelection(ui::Window& owner);
void ShowTracksOptions(ui::Window& owner);

}  // namespace dialogs
