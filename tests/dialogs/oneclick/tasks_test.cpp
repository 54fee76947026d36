#include "dialogs/tasks/scheduled_tasks.h"
#include "dialogs/tasks/texts.h"
#include "formats/strings.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "support/support.h"
#include "ui/app.h"

namespace tasks {
namespace {

using foundation::Text;

platform::ComPtr<ITask> Activated(std::wstring_view name) {
  const auto scheduler = CreateTaskScheduler();
  platform::ComPtr<ITask> task;
  const std::wstring wide(name);
  if (!scheduler || FAILED(scheduler->Activate(wide.c_str(), IID_ITask, reinterpret_cast<IUnknown**>(task.Put())))) {
    task.Reset();
  }
  return task;
}

TASK_TRIGGER StoredTrigger(std::wstring_view name) {
  TASK_TRIGGER record{};
  record.cbTriggerSize = sizeof(record);
  const auto task = Activated(name);
  platform::ComPtr<ITaskTrigger> trigger;
  if (task && SUCCEEDED(task->GetTrigger(0, trigger.Put()))) trigger->GetTrigger(&record);
  return record;
}

class ScheduledTasks : public testing::Test {
 protected:
  void SetUp() override {
    // The switches run on a program's window thread, which its start readies for COM.
    ui::Initialise();
    ASSERT_TRUE(foundation::InitGlobals());
    ASSERT_TRUE(CreateTaskScheduler()) << "the Task Scheduler is missing";
    Ignore(ToggleTask(OneClickTask(platform::ProgramFolder()), false));
  }
};

TEST_F(ScheduledTasks, TickingWritesTheWeeklyTaskAndTheScheduleReadsFromItsRecord) {
  const TaskDefinition definition = OneClickTask(platform::ProgramFolder());
  EXPECT_EQ(GetTaskScheduleText(kOneClickTask), L"");
  const ToggleOutcome ticked = ToggleTask(definition, true);
  ASSERT_TRUE(ticked.failure);
  EXPECT_TRUE(ticked.ticked);
  // Wine gives no trigger text of its own; the record's words stand in, so the task does not look absent.
  EXPECT_EQ(ticked.schedule, DescribeTrigger(definition.trigger));
  // "17:00" or "5:00 PM", as the locale writes times.
  EXPECT_TRUE(formats::ContainsText(ticked.schedule, L"5:00")) << formats::ToUtf8(ticked.schedule);
  EXPECT_TRUE(formats::ContainsText(ticked.schedule, L"Monday")) << formats::ToUtf8(ticked.schedule);

  const TASK_TRIGGER stored = StoredTrigger(kOneClickTask);
  EXPECT_EQ(stored.TriggerType, TASK_TIME_TRIGGER_WEEKLY);
  EXPECT_EQ(stored.wStartHour, 17);
  EXPECT_EQ(stored.Type.Weekly.WeeksInterval, 1);
  EXPECT_EQ(stored.Type.Weekly.rgfDaysOfTheWeek, TASK_MONDAY);
  EXPECT_EQ(stored.wBeginYear, 2007);
  const auto task = Activated(kOneClickTask);
  ASSERT_TRUE(task);
  LPWSTR text = nullptr;
  ASSERT_TRUE(SUCCEEDED(task->GetParameters(&text)));
  EXPECT_STREQ(text, L"/schedulestart");
  ::CoTaskMemFree(text);
  ASSERT_TRUE(SUCCEEDED(task->GetApplicationName(&text)));
  EXPECT_EQ(std::wstring(text), platform::ProgramFolder() + L"Brisola.exe");
  ::CoTaskMemFree(text);
  DWORD flags = 0;
  ASSERT_TRUE(SUCCEEDED(task->GetFlags(&flags)));
  EXPECT_EQ(flags & 0x2000, 0x2000u);
}

TEST_F(ScheduledTasks, AnExistingTaskIsKeptAsTheUserChangedItAndUntickingDeletesIt) {
  const TaskDefinition definition = OneClickTask(platform::ProgramFolder());
  ASSERT_TRUE(WriteTask(CreateTaskScheduler().Get(), definition));
  // The user moves it to Tuesdays at nine.
  {
    const auto task = Activated(kOneClickTask);
    ASSERT_TRUE(task);
    platform::ComPtr<ITaskTrigger> trigger;
    ASSERT_TRUE(SUCCEEDED(task->GetTrigger(0, trigger.Put())));
    TASK_TRIGGER changed = definition.trigger;
    changed.wStartHour = 9;
    changed.Type.Weekly.rgfDaysOfTheWeek = TASK_TUESDAY;
    ASSERT_TRUE(SUCCEEDED(trigger->SetTrigger(&changed)));
    platform::ComPtr<IPersistFile> file;
    ASSERT_TRUE(SUCCEEDED(task->QueryInterface(IID_IPersistFile, file.PutVoid())));
    ASSERT_TRUE(SUCCEEDED(file->Save(nullptr, TRUE)));
  }
  const ToggleOutcome kept = ToggleTask(definition, true);
  EXPECT_TRUE(kept.ticked);
  EXPECT_EQ(StoredTrigger(kOneClickTask).wStartHour, 9);
  EXPECT_TRUE(formats::ContainsText(kept.schedule, L"Tuesday")) << formats::ToUtf8(kept.schedule);

  const ToggleOutcome off = ToggleTask(definition, false);
  EXPECT_FALSE(off.ticked);
  EXPECT_EQ(off.schedule, L"");
  EXPECT_FALSE(Activated(kOneClickTask));
  EXPECT_EQ(GetTaskScheduleText(kOneClickTask), L"");
  // Ticked again, it is written anew, with the Monday of the definition.
  EXPECT_TRUE(ToggleTask(definition, true).ticked);
  EXPECT_EQ(StoredTrigger(kOneClickTask).wStartHour, 17);
}

TEST_F(ScheduledTasks, ATaskThatCannotBeWrittenLeavesItsBoxUntickedAndNothingBehind) {
  TaskDefinition broken = OneClickTask(platform::ProgramFolder());
  // A name that no task file can have.
  broken.name = L"missing\\folder\\PylartBrisola";
  const ToggleOutcome outcome = ToggleTask(broken, true);
  EXPECT_FALSE(outcome.failure);
  EXPECT_FALSE(outcome.ticked);
  EXPECT_EQ(outcome.schedule, L"");
  EXPECT_FALSE(Activated(broken.name));
  EXPECT_FALSE(WriteTask(nullptr, broken));
}

TEST(TaskTriggers, EachKindIsDescribedFromItsRecord) {
  ASSERT_TRUE(foundation::InitGlobals());
  const TaskDefinition update = UpdateTask(L"C:\\Suite\\");
  EXPECT_EQ(update.program, L"C:\\Suite\\Freshet.exe");
  EXPECT_EQ(update.trigger.TriggerType, TASK_TIME_TRIGGER_DAILY);
  EXPECT_EQ(update.trigger.Type.Daily.DaysInterval, 3);
  EXPECT_EQ(update.trigger.wStartHour, 10);
  const TaskDefinition logon = InitializeTask(L"C:\\Suite\\");
  EXPECT_EQ(logon.parameters, L"");
  EXPECT_TRUE(formats::EndsText(logon.comment, L" " + Text(text::InitializeTaskComment)));

  TASK_TRIGGER twoWeeks = OneClickTask(L"").trigger;
  twoWeeks.Type.Weekly.WeeksInterval = 2;
  twoWeeks.Type.Weekly.rgfDaysOfTheWeek = TASK_MONDAY | TASK_FRIDAY;
  TASK_TRIGGER daily = update.trigger;
  daily.Type.Daily.DaysInterval = 1;
  const struct {
    TASK_TRIGGER trigger;
    std::vector<std::wstring> words;
  } cases[] = {
      {update.trigger, {L"10:00", L"3 days"}},
      {daily, {L"10:00", L"every day"}},
      {twoWeeks, {L"5:00", L"2 weeks", L"Monday", L"Friday"}},
      {logon.trigger, {Text(text::AtLogon)}},
  };
  for (const auto& c : cases) {
    const std::wstring described = DescribeTrigger(c.trigger);
    for (const std::wstring& word : c.words) {
      EXPECT_TRUE(formats::ContainsText(described, word)) << formats::ToUtf8(described);
    }
  }
}

}  // namespace
}  // namespace tasks
