#include "schedule_switch.h"

#include "foundation/texts.h"
#include "platform/error.h"
#include "texts.h"
#include "ui/message_box.h"

namespace tasks {
namespace {

// The label takes the hand while a schedule is there to be changed by a click.
void ShowCursorFor(ui::Label& schedule, bool ticked) {
  ::SetPropW(schedule.Handle(), L"TolvaneScheduleHand", reinterpret_cast<HANDLE>(static_cast<INT_PTR>(ticked)));
  const HWND label = schedule.Handle();
  schedule.On(WM_SETCURSOR, [label](WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (!::GetPropW(label, L"TolvaneScheduleHand")) return std::nullopt;
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
  });
}

}  // namespace

void ShowSchedule(ui::CheckBox& box, ui::Label& schedule, std::wstring_view name) {
  const std::wstring text = GetTaskScheduleText(name);
  box.SetChecked(!text.empty());
  schedule.SetText(text);
  ShowCursorFor(schedule, !text.empty());
}

void ToggleSchedule(HWND owner, ui::CheckBox& box, ui::Label& schedule, const TaskDefinition& task) {
  const ToggleOutcome outcome = ToggleTask(task, box.Checked());
  box.SetChecked(outcome.ticked);
  schedule.SetText(outcome.schedule);
  ShowCursorFor(schedule, outcome.ticked);
  if (!outcome.failure) {
    ui::MessageBox(owner, foundation::Text(text::TaskNotWritten, task.name, platform::ErrorText(outcome.failure)),
                   foundation::Text(text::Warning), MB_OK | MB_ICONWARNING);
  }
}

void EditSchedule(HWND owner, ui::Label& schedule, std::wstring_view name) {
  const Status edited = EditTask(owner, name);
  if (edited.NotFound()) return;
  if (!edited) {
    ui::MessageBox(owner, foundation::Text(text::TaskNotOpened, name, platform::ErrorText(edited)),
                   foundation::Text(text::Warning), MB_OK | MB_ICONWARNING);
  }
  schedule.SetText(GetTaskScheduleText(name));
}

}  // namespace tasks
