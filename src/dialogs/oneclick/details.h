// The result views that the "Show Details" labels and the tracks menu open. They belong to the shared views; the
// calls stand here together so that the one-click window does not depend on how those are put together.
#pragma once

#include "oneclick_pass.h"
#include "ui/window.h"

namespace dialogs {

// Shows the area's findings modally; the user may untick some before a repair.
void ShowAreaDetails(ui::Window& owner, Area area);
// The privacy tracks selection of the one-click pass, and the keep-lists.
void ShowTracksSelection(ui::Window& owner);
void ShowTracksOptions(ui::Window& owner);
// Whether this build holds the views; without them the labels are not offered.
bool HaveResultViews();

}  // namespace dialogs
