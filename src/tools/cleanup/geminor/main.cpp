#include "foundation/globals.h"
#include "results_window.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  ui::Initialise();
  if (const foundation::FileStatus started = foundation::InitGlobals(); !started) {
    foundation::ReportStartupFailure(started);
    return 1;
  }
  // The search walks the real system folder, not the view that 32-bit programs are given.
  platform::RedirectionOff redirection;
  geminor::TfrmMain window;
  window.ShowModeless();
  return ui::RunMessageLoop();
}
