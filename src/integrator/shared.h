// What the dashboard takes from the windows and the task services that it shares with Brisola and the tools: the
// one-click window, the restore centre, the tracks selection and the scheduled tasks. The program binds the suite's
// own (SuiteShared); tests bind stand-ins.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/window.h"

namespace integrator {

enum class ScheduledTask { kOneClick, kUpdate, kInitialize };

class Shared {
 public:
  virtual ~Shared() = default;
  // The trigger text of the task; empty when it does not exist.
  virtual std::wstring ScheduleText(ScheduledTask task) = 0;
  // Writes the task anew; false when it could not be written.
  virtual bool WriteTask(ScheduledTask task) = 0;
  virtual void DeleteTask(ScheduledTask task) = 0;
  // The task's property sheet, when the task exists.
  virtual void EditTask(ScheduledTask task, HWND owner) = 0;

  // The one-click window as a borderless child of `parent`, with its own tray icon off, shown and without caption.
  virtual std::unique_ptr<ui::Window> BuildOneClickPage(ui::Window& parent) = 0;
  virtual void ShowRestoreCentre(ui::Window& owner) = 0;
  // The tracks selection, its memo hidden, storing under `selectionKey` (a path under HKEY_CURRENT_USER).
  virtual void ShowTracksSelection(ui::Window& owner, std::wstring_view selectionKey) = 0;
};

Shared& SuiteShared();

// A schedule box after a click: the box ticked makes sure the task exists, writing it when it does not; unticked
// deletes it. A task that cannot be written leaves the box unticked, and `failed` tells the window to say so.
struct ScheduleBox {
  bool ticked = false;
  std::wstring text;
  bool failed = false;
};
ScheduleBox ToggleSchedule(Shared& shared, ScheduledTask task, bool ticked);
// The box and label as a window shows them when it opens.
ScheduleBox ReadSchedule(Shared& shared, ScheduledTask task);

}  // namespace integrator
