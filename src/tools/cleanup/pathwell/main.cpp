#include "foundation/globals.h"
#include "pathwell_window.h"
#include "platform/handle.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  ui::Initialise();
  if (const foundation::FileStatus started = foundation::InitGlobals(); !started) {
    foundation::ReportStartupFailure(started);
    return 1;
  }
  platform::ComScope com;
  pathwell::Tfrmmain window;
  window.ShowModeless();
  return ui::RunMessageLoop();
}
