#include "foundation/globals.h"
#include "integrator/start_up.h"
#include "platform/handle.h"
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

}  // namespace
}  // namespace integrator
