// A "scheduled" check box with its schedule label, as the dashboard's pages and the settings dialog show them.
#pragma once

#include "scheduled_tasks.h"
#include "ui/controls.h"

namespace tasks {

// Shows whether the task exists and when it runs.
void ShowSchedule(ui::CheckBox& box, ui::Label& schedule, std::wstring_view name);
// The box was clicked: writes or deletes the task. A task that could not be written is reported and the box is
// unticked again, so that it never claims a schedule that is not there.
void ToggleSchedule(HWND owner, ui::CheckBox& box, ui::Label& schedule, const TaskDefinition& task);
// Opens the task's property sheet and shows the schedule afterwards; says so when the sheet cannot be opened.
void EditSchedule(HWND owner, ui::Label& schedule, std::wstring_view name);

}  // namespace tasks
