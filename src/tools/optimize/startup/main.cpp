#include "delay_start.h"
#include "engines/startup/delay_items.h"
#include "foundation/file_status.h"
#include "startup_window.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  // The delayed run comes before anything that could show a window, and it ends normally whatever it met.
  wchar_t windows[MAX_PATH] = {};
  ::GetWindowsDirectoryW(windows, MAX_PATH);
  if (startup::ShouldRunDelayed({__wargv, static_cast<size_t>(__argc)}, windows)) {
    engines::RunDelayItems(engines::DelayRunner::System());
    return 0;
  }
  if (!foundation::StartProgram()) return 1;
  startup::Tfrmmainstartup window;
  window.ShowModeless();
  return ui::RunMessageLoop();
}
