#include "cleanup_window.h"
#include "foundation/globals.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  ui::Initialise();
  if (const foundation::FileStatus started = foundation::InitGlobals(); !started) {
    foundation::ReportStartupFailure(started);
    return 1;
  }
  scarrow::TfrmMainCleanup window;
  window.ShowModeless();
  return ui::RunMessageLoop();
}
