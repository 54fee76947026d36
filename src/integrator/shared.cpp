#include "shared.h"

namespace integrator {

ScheduleBox ToggleSchedule(Shared& shared, ScheduledTask task, bool ticked) {
  if (!ticked) {
    shared.DeleteTask(task);
    return {};
  }
  ScheduleBox box{true, shared.ScheduleText(task)};
  // A task that exists is kept as the user may have changed it in its property sheet.
  if (box.text.empty() && shared.WriteTask(task)) box.text = shared.ScheduleText(task);
  if (box.text.empty()) return {false, {}, true};
  return box;
}

ScheduleBox ReadSchedule(Shared& shared, ScheduledTask task) {
  std::wstring text = shared.ScheduleText(task);
  return {!text.empty(), std::move(text)};
}

}  // namespace integrator
