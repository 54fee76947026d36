// The entry of every test program that runs under Wine.
#include <gmock/gmock.h>

#include <set>

#include "formats/strings.h"
#include "platform/thread.h"
#include "support/support.h"
#include "ui/form.h"
#include "ui/message_box.h"

namespace {

// Each form that a test shows is looked at once, when it first becomes active: a window that the keyboard cannot
// work fails the test that showed it, whichever test that is.
std::set<HWND>& Checked() {
  static std::set<HWND> checked;
  return checked;
}

// Whether a shown button of the form closes it with IDOK: its main action, whatever the button says.
bool ClosesWithOk(HWND form) {
  bool found = false;
  ::EnumChildWindows(
      form,
      [](HWND child, LPARAM found) {
        const auto* button = dynamic_cast<ui::Button*>(ui::Window::FromHandle(child));
        if (button && button->modalResult == IDOK && (::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) {
          *reinterpret_cast<bool*>(found) = true;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

LRESULT CALLBACK OnWindowEvent(int code, WPARAM wParam, LPARAM lParam) {
  const HWND window = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_ACTIVATE && !(::GetWindowLongW(window, GWL_STYLE) & WS_CHILD) && !Checked().contains(window) &&
      dynamic_cast<ui::Form*>(ui::Window::FromHandle(window))) {
    Checked().insert(window);
    for (const std::wstring& fault : test::KeyboardFaults(window, ClosesWithOk(window))) {
      ADD_FAILURE() << "the window \"" << formats::ToUtf8(test::TextOf(window)) << "\": " << formats::ToUtf8(fault);
    }
  } else if (code == HCBT_DESTROYWND) {
    Checked().erase(window);
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  platform::GuiQueue::Install();
  // A box that no test expects would wait for a user that is not there.
  ui::SetMessageBoxAnswerer([](std::wstring_view text, std::wstring_view caption, UINT) {
    ADD_FAILURE() << "unexpected message box: " << formats::ToUtf8(caption) << ": " << formats::ToUtf8(text);
    return IDCANCEL;
  });
  const HHOOK hook = ::SetWindowsHookExW(WH_CBT, OnWindowEvent, nullptr, ::GetCurrentThreadId());
  const int result = RUN_ALL_TESTS();
  if (hook) ::UnhookWindowsHookEx(hook);
  return result;
}
