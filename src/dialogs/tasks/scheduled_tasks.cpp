#include "scheduled_tasks.h"

#include <array>

#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/system.h"
#include "texts.h"

namespace tasks {
namespace {

constexpr DWORD kRunOnlyIfLoggedOn = 0x2000;

Status FromHresult(HRESULT result) {
  if (SUCCEEDED(result)) return {};
  return Status(HRESULT_FACILITY(result) == FACILITY_WIN32 ? HRESULT_CODE(result) : static_cast<uint32_t>(result));
}

// Every record starts the same: from 1 September 2007, an end date that is not in force, no repetition.
TASK_TRIGGER Record(TASK_TRIGGER_TYPE type, WORD hour) {
  TASK_TRIGGER trigger{};
  trigger.cbTriggerSize = sizeof(TASK_TRIGGER);
  trigger.wBeginYear = 2007;
  trigger.wBeginMonth = 9;
  trigger.wBeginDay = 1;
  trigger.wEndYear = 2050;
  trigger.wEndMonth = 9;
  trigger.wEndDay = 1;
  trigger.wStartHour = hour;
  trigger.TriggerType = type;
  return trigger;
}

platform::ComPtr<ITask> Activate(ITaskScheduler* scheduler, std::wstring_view name) {
  platform::ComPtr<ITask> task;
  if (scheduler) {
    const std::wstring wide(name);
    if (FAILED(scheduler->Activate(wide.c_str(), IID_ITask, reinterpret_cast<IUnknown**>(task.Put())))) task.Reset();
  }
  return task;
}

std::wstring TimeText(WORD hour, WORD minute) {
  SYSTEMTIME time{};
  time.wHour = hour;
  time.wMinute = minute;
  std::array<wchar_t, 64> buffer{};
  if (::GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &time, nullptr, buffer.data(),
                       static_cast<int>(buffer.size())) == 0) {
    return std::to_wstring(hour) + (minute < 10 ? L":0" : L":") + std::to_wstring(minute);
  }
  return buffer.data();
}

std::wstring DateText(WORD year, WORD month, WORD day) {
  SYSTEMTIME date{};
  date.wYear = year;
  date.wMonth = month;
  date.wDay = day;
  std::array<wchar_t, 64> buffer{};
  if (::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, buffer.data(),
                       static_cast<int>(buffer.size())) == 0) {
    return std::to_wstring(year) + L"-" + std::to_wstring(month) + L"-" + std::to_wstring(day);
  }
  return buffer.data();
}

// The days of a weekly trigger, Sunday first as the record has them, in the user's language.
std::wstring DayNames(WORD days) {
  static constexpr LCTYPE kNames[] = {LOCALE_SDAYNAME7, LOCALE_SDAYNAME1, LOCALE_SDAYNAME2, LOCALE_SDAYNAME3,
                                      LOCALE_SDAYNAME4, LOCALE_SDAYNAME5, LOCALE_SDAYNAME6};
  std::wstring names;
  for (int day = 0; day < 7; ++day) {
    if (!(days & (1 << day))) continue;
    std::array<wchar_t, 64> buffer{};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, kNames[day], buffer.data(), static_cast<int>(buffer.size()));
    names += (names.empty() ? L"" : L", ") + std::wstring(buffer.data());
  }
  return names;
}

}  // namespace

TaskDefinition OneClickTask(std::wstring_view programFolder) {
  TaskDefinition task{std::wstring(kOneClickTask), std::wstring(programFolder) + L"Brisola.exe", L"/schedulestart",
                      foundation::Text(text::OneClickScheduled), Record(TASK_TIME_TRIGGER_WEEKLY, 17)};
  task.trigger.Type.Weekly.WeeksInterval = 1;
  task.trigger.Type.Weekly.rgfDaysOfTheWeek = TASK_MONDAY;
  return task;
}

TaskDefinition UpdateTask(std::wstring_view programFolder) {
  TaskDefinition task{std::wstring(kUpdateTask), std::wstring(programFolder) + L"Freshet.exe", L"/schedulestart",
                      foundation::Text(text::AutoUpdate), Record(TASK_TIME_TRIGGER_DAILY, 10)};
  task.trigger.Type.Daily.DaysInterval = 3;
  return task;
}

TaskDefinition InitializeTask(std::wstring_view programFolder) {
  const std::wstring caption = foundation::UnscrambleText(foundation::Special().caption).value_or(L"");
  TaskDefinition task{std::wstring(kInitializeTask), std::wstring(programFolder) + L"Initialize.exe", L"",
                      caption + L" " + foundation::Text(text::InitializeTaskComment),
                      Record(TASK_EVENT_TRIGGER_AT_LOGON, 17)};
  // Not used by this type; kept as the weekly values.
  task.trigger.Type.Weekly.WeeksInterval = 1;
  task.trigger.Type.Weekly.rgfDaysOfTheWeek = TASK_MONDAY;
  return task;
}

platform::ComPtr<ITaskScheduler> CreateTaskScheduler() {
  platform::ComPtr<ITaskScheduler> scheduler;
  if (FAILED(::CoCreateInstance(CLSID_CTaskScheduler, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskScheduler,
                                scheduler.PutVoid()))) {
    scheduler.Reset();
  }
  return scheduler;
}

Status WriteTask(ITaskScheduler* scheduler, const TaskDefinition& definition) {
  if (!scheduler) return error::NotSupported;
  // A task of that name that is not there is no failure.
  scheduler->Delete(definition.name.c_str());
  platform::ComPtr<ITask> task;
  if (const HRESULT made = scheduler->NewWorkItem(definition.name.c_str(), CLSID_CTask, IID_ITask,
                                                  reinterpret_cast<IUnknown**>(task.Put()));
      FAILED(made)) {
    task.Reset();
    return FromHresult(made);
  }
  Status result;
  result.Merge(FromHresult(task->SetApplicationName(definition.program.c_str())));
  result.Merge(FromHresult(task->SetParameters(definition.parameters.c_str())));
  result.Merge(FromHresult(task->SetComment(definition.comment.c_str())));
  WORD index = 0;
  platform::ComPtr<ITaskTrigger> trigger;
  if (const HRESULT made = task->CreateTrigger(&index, trigger.Put()); FAILED(made)) {
    trigger.Reset();
    result.Merge(FromHresult(made));
  } else {
    TASK_TRIGGER record = definition.trigger;
    result.Merge(FromHresult(trigger->SetTrigger(&record)));
  }
  result.Merge(FromHresult(task->SetFlags(kRunOnlyIfLoggedOn)));
  const std::wstring user = platform::CurrentUserName();
  result.Merge(FromHresult(task->SetAccountInformation(user.c_str(), nullptr)));
  platform::ComPtr<IPersistFile> file;
  if (const HRESULT asked = task->QueryInterface(IID_IPersistFile, file.PutVoid()); FAILED(asked)) {
    file.Reset();
    result.Merge(FromHresult(asked));
  } else if (result) {
    result.Merge(FromHresult(file->Save(nullptr, TRUE)));
  }
  if (!result) scheduler->Delete(definition.name.c_str());
  return result;
}

Status WriteOneClickTask(ITaskScheduler* scheduler) {
  return WriteTask(scheduler, OneClickTask(platform::ProgramFolder()));
}
Status WriteUpdateTask(ITaskScheduler* scheduler) {
  return WriteTask(scheduler, UpdateTask(platform::ProgramFolder()));
}
Status WriteInitializeTask(ITaskScheduler* scheduler) {
  return WriteTask(scheduler, InitializeTask(platform::ProgramFolder()));
}

Status SetupInitializeTask() {
  const platform::ComPtr<ITaskScheduler> scheduler = CreateTaskScheduler();
  return WriteInitializeTask(scheduler.Get());
}

std::wstring GetTaskScheduleText(std::wstring_view name) {
  const platform::ComPtr<ITaskScheduler> scheduler = CreateTaskScheduler();
  const platform::ComPtr<ITask> task = Activate(scheduler.Get(), name);
  if (!task) return {};
  LPWSTR words = nullptr;
  if (SUCCEEDED(task->GetTriggerString(0, &words)) && words) {
    std::wstring text(words);
    ::CoTaskMemFree(words);
    if (!text.empty()) return text;
  }
  platform::ComPtr<ITaskTrigger> trigger;
  TASK_TRIGGER record{};
  record.cbTriggerSize = sizeof(record);
  if (FAILED(task->GetTrigger(0, trigger.Put()))) {
    trigger.Reset();
  } else if (SUCCEEDED(trigger->GetTrigger(&record))) {
    return DescribeTrigger(record);
  }
  // A task without a readable trigger still exists, so it is named rather than shown as absent.
  return std::wstring(name);
}

std::wstring DescribeTrigger(const TASK_TRIGGER& trigger) {
  const std::wstring at = TimeText(trigger.wStartHour, trigger.wStartMinute);
  switch (trigger.TriggerType) {
    case TASK_TIME_TRIGGER_ONCE:
      return foundation::Text(text::OnceAt, at, DateText(trigger.wBeginYear, trigger.wBeginMonth, trigger.wBeginDay));
    case TASK_TIME_TRIGGER_DAILY: {
      const WORD days = trigger.Type.Daily.DaysInterval;
      return days <= 1 ? foundation::Text(text::DailyAt, at)
                       : foundation::Text(text::EveryDaysAt, at, std::to_wstring(days));
    }
    case TASK_TIME_TRIGGER_WEEKLY: {
      const WORD weeks = trigger.Type.Weekly.WeeksInterval;
      const std::wstring days = DayNames(trigger.Type.Weekly.rgfDaysOfTheWeek);
      if (weeks <= 1) return foundation::Text(text::WeeklyAt, at, days);
      return foundation::Text(text::EveryWeeksAt, at, std::to_wstring(weeks)) + L", " + days;
    }
    case TASK_EVENT_TRIGGER_AT_LOGON: return foundation::Text(text::AtLogon);
    case TASK_EVENT_TRIGGER_AT_SYSTEMSTART: return foundation::Text(text::AtSystemStart);
    case TASK_EVENT_TRIGGER_ON_IDLE: return foundation::Text(text::WhenIdle);
    default: break;
  }
  // Monthly triggers and any other: when it runs and from when.
  return foundation::Text(text::FromDate, at, DateText(trigger.wBeginYear, trigger.wBeginMonth, trigger.wBeginDay));
}

ToggleOutcome ToggleTask(const TaskDefinition& definition, bool ticked) {
  const platform::ComPtr<ITaskScheduler> scheduler = CreateTaskScheduler();
  ToggleOutcome outcome;
  if (!ticked) {
    if (scheduler) scheduler->Delete(definition.name.c_str());
    return outcome;
  }
  if (!Activate(scheduler.Get(), definition.name)) {
    outcome.failure = WriteTask(scheduler.Get(), definition);
    if (!outcome.failure) return outcome;
  }
  if (!Activate(scheduler.Get(), definition.name)) {
    outcome.failure = error::NotFound;
    return outcome;
  }
  outcome.ticked = true;
  outcome.schedule = GetTaskScheduleText(definition.name);
  return outcome;
}

Status EditTask(HWND owner, std::wstring_view name) {
  const platform::ComPtr<ITaskScheduler> scheduler = CreateTaskScheduler();
  const platform::ComPtr<ITask> task = Activate(scheduler.Get(), name);
  if (!task) return error::NotFound;
  return FromHresult(task->EditWorkItem(owner, 0));
}

}  // namespace tasks
