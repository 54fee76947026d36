// The suite's bindings of the shared windows and task services. The one-click window, the restore centre, the
// tracks selection and the task library are built beside the dashboard; until a build holds them, each entry says
// so rather than pretending to work.
#include "foundation/texts.h"
#include "shared.h"
#include "texts.h"
#include "ui/message_box.h"

namespace integrator {
namespace {

class SuiteBindings : public Shared {
 public:
  std::wstring ScheduleText(ScheduledTask) override { return {}; }
  bool WriteTask(ScheduledTask) override { return false; }
  void DeleteTask(ScheduledTask) override {}
  void EditTask(ScheduledTask, HWND) override {}
  std::unique_ptr<ui::Window> BuildOneClickPage(ui::Window&) override { return nullptr; }
  void ShowRestoreCentre(ui::Window& owner) override { Unavailable(owner); }
  void ShowTracksSelection(ui::Window& owner, std::wstring_view) override { Unavailable(owner); }

 private:
  static void Unavailable(ui::Window& owner) {
    ui::MessageBox(owner.Handle(), foundation::Text(text::UnavailableHere), foundation::Text(text::Information),
                   MB_ICONINFORMATION);
  }
};

}  // namespace

Shared& SuiteShared() {
  static SuiteBindings bindings;
  return bindings;
}

}  // namespace integrator
