// The three tasks of the Windows Task Scheduler that the suite keeps: the weekly one-click run, the update check
// and the logon duties. The dashboard's windows switch them on and off; Initialize writes the logon task itself.
#pragma once

#include <string>
#include <string_view>

#include "formats/result.h"
#include "platform/handle.h"
#include "platform/win.h"

// After <windows.h>.
#include <mstask.h>

namespace tasks {

inline constexpr std::wstring_view kOneClickTask = L"PylartBrisola", kUpdateTask = L"PylartUpdate",
                                   kInitializeTask = L"PylartInitialize";

struct TaskDefinition {
  std::wstring name;
  // The full path of the program, its parameters and the comment that the task shows.
  std::wstring program, parameters, comment;
  TASK_TRIGGER trigger;
};

// Weekly on Monday at 17:00; every three days at 10:00; at logon. `programFolder` with a trailing backslash.
TaskDefinition OneClickTask(std::wstring_view programFolder);
TaskDefinition UpdateTask(std::wstring_view programFolder);
TaskDefinition InitializeTask(std::wstring_view programFolder);

// The Task Scheduler, in this process; empty when the service is missing.
platform::ComPtr<ITaskScheduler> CreateTaskScheduler();

// Deletes the task of that name and writes it anew. Every step that fails is the result, and a task that could not
// be saved whole is deleted again, so that no half-made task remains.
Status WriteTask(ITaskScheduler* scheduler, const TaskDefinition& task);
Status WriteOneClickTask(ITaskScheduler* scheduler);
Status WriteUpdateTask(ITaskScheduler* scheduler);
Status WriteInitializeTask(ITaskScheduler* scheduler);
// Creates its own Task Scheduler, for Initialize's "/setupschedule".
Status SetupInitializeTask();

// The trigger of an existing task in words: the system's own text, or, where the system gives none, one made from the
// trigger record, so that a task that exists never reads as absent. Empty when the task does not exist.
std::wstring GetTaskScheduleText(std::wstring_view name);
std::wstring DescribeTrigger(const TASK_TRIGGER& trigger);

// What a "scheduled" check box does when clicked: ticked, an existing task is kept as it is (the user may have
// changed it), a missing one is written; unticked, the task is deleted.
struct ToggleOutcome {
  // The state that the box must show: a task that could not be written leaves it unticked.
  bool ticked = false;
  std::wstring schedule;
  Status failure;
};
ToggleOutcome ToggleTask(const TaskDefinition& task, bool ticked);

// Opens the task's property sheet. error::NotFound when the task does not exist.
Status EditTask(HWND owner, std::wstring_view name);

}  // namespace tasks
