#include "corvand_window.h"
#include "engines/backup/prepare.h"
#include "foundation/globals.h"
#include "platform/handle.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  ui::Initialise();
  if (const foundation::FileStatus started = foundation::InitGlobals(); !started) {
    foundation::ReportStartupFailure(started);
    return 1;
  }
  platform::ComScope com;
  corvand::TfrmRegMain window;
  window.ShowModeless();
  return ui::RunMessageLoop();
}
