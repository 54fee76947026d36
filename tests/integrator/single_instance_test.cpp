#include "dialogs/tasks/scheduled_tasks.h"
#include "formats/strings.h"
#include "foundation/globals.h"
#include "foundation/texts.h"
#include "integrator/start_up.h"
#include "integrator/texts.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "support/support.h"

namespace integrator {
namespace {

platform::Handle Start(std::wstring commandLine) {
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, L"C:\\Tolvane", &startup,
                        &process)) {
    return platform::Handle();
  }
  ::CloseHandle(process.hThread);
  return platform::Handle(process.hProcess);
}

TEST(SingleInstance, ASecondDashboardShowsTheFirstAndEnds) {
  ASSERT_TRUE(foundation::InitGlobals());
  const std::wstring className = MainWindowClass(foundation::Special().appName);
  // The first lives in the tray.
  platform::Handle first = Start(L"C:\\Tolvane\\Integrator.exe /autostart");
  ASSERT_TRUE(first);
  HWND window = nullptr;
  ASSERT_TRUE(test::PumpUntil([&] { return (window = ::FindWindowW(className.c_str(), nullptr)) != nullptr; }));
  EXPECT_FALSE(::IsWindowVisible(window));

  platform::Handle second = Start(L"C:\\Tolvane\\Integrator.exe");
  ASSERT_TRUE(second);
  ASSERT_EQ(::WaitForSingleObject(second.Get(), 20000), WAIT_OBJECT_0);
  DWORD code = 1;
  ::GetExitCodeProcess(second.Get(), &code);
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(test::PumpUntil([&] { return ::IsWindowVisible(window); }));
  // Only one window of the class: the second made none.
  int windows = 0;
  ::EnumWindows(
      [](HWND each, LPARAM count) {
        wchar_t name[64] = {};
        ::GetClassNameW(each, name, 64);
        if (std::wstring_view(name) == L"Tolvane-Utilities") ++*reinterpret_cast<int*>(count);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  EXPECT_EQ(windows, 1);

  ::PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(::WaitForSingleObject(first.Get(), 20000), WAIT_OBJECT_0);
}

// A visible top-level window of that process with that caption.
HWND WindowOf(DWORD process, const std::wstring& caption) {
  struct Search {
    DWORD process;
    const std::wstring& caption;
    HWND found = nullptr;
  } search{process, caption};
  ::EnumWindows(
      [](HWND each, LPARAM data) {
        auto& search = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(each, &owner);
        if (owner == search.process && ::IsWindowVisible(each) && test::TextOf(each) == search.caption) {
          search.found = each;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The dashboard itself, not this test program, must make its thread ready for the Task Scheduler: the logon task is
// written through the real program's Settings dialog, driven from outside as a user would.
TEST(SingleInstance, TheDashboardWritesTheLogonTaskThroughItsSettings) {
  ASSERT_TRUE(foundation::InitGlobals());
  const std::wstring task(tasks::kInitializeTask);
  // This process's own view of the Task Scheduler, to look at what the dashboard left.
  const platform::ComScope com;
  const auto scheduler = tasks::CreateTaskScheduler();
  ASSERT_TRUE(scheduler) << "the Task Scheduler is missing";
  scheduler->Delete(task.c_str());
  const std::wstring settings = std::wstring(foundation::kSettingsRoot) + L"\\Settings";
  ASSERT_TRUE(platform::RegKey::Create(HKEY_CURRENT_USER, settings)->WriteBool(L"AutoLoad", true));

  platform::Handle dashboard = Start(L"C:\\Tolvane\\Integrator.exe");
  ASSERT_TRUE(dashboard);
  const DWORD id = ::GetProcessId(dashboard.Get());
  const std::wstring className = MainWindowClass(foundation::Special().appName);
  HWND window = nullptr;
  ASSERT_TRUE(test::PumpUntil([&] { return (window = ::FindWindowW(className.c_str(), nullptr)) != nullptr; }));
  ASSERT_TRUE(test::PumpUntil([&] { return ::IsWindowVisible(window); }));
  test::Click(test::FindChild(window, foundation::Text(text::HintSettings)));
  HWND dialog = nullptr;
  ASSERT_TRUE(test::PumpUntil([&] { return (dialog = WindowOf(id, foundation::Text(text::Settings))) != nullptr; }));
  test::Screenshot(dialog, L"integrator_settings_real");
  test::Click(test::FindChild(dialog, foundation::Text(text::Ok)));

  platform::ComPtr<ITask> written;
  EXPECT_TRUE(test::PumpUntil([&] {
    return SUCCEEDED(scheduler->Activate(task.c_str(), IID_ITask, reinterpret_cast<IUnknown**>(written.Put())));
  })) << "no logon task was written";
  // No box said the task could not be written.
  EXPECT_EQ(WindowOf(id, foundation::Text(text::Error)), nullptr);
  if (written) {
    LPWSTR program = nullptr;
    ASSERT_TRUE(SUCCEEDED(written->GetApplicationName(&program)));
    EXPECT_TRUE(formats::SameText(program, L"C:\\Tolvane\\Initialize.exe"));
    ::CoTaskMemFree(program);
  }

  ::PostMessageW(window, WM_CLOSE, 0, 0);
  if (::WaitForSingleObject(dashboard.Get(), 20000) != WAIT_OBJECT_0) ::TerminateProcess(dashboard.Get(), 1);
  scheduler->Delete(task.c_str());
  Ignore(platform::RegKey::Create(HKEY_CURRENT_USER, settings)->DeleteValue(L"AutoLoad"));
}

}  // namespace
}  // namespace integrator
