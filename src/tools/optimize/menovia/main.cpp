#include "foundation/globals.h"
#include "menovia_window.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  ui::Initialise();
  if (const foundation::FileStatus started = foundation::InitGlobals(); !started) {
    foundation::ReportStartupFailure(started);
    return 1;
  }
  menovia::Tfrmmain window;
  window.ShowModeless();
  return ui::RunMessageLoop();
}
