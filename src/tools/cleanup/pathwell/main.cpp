#include "foundation/file_status.h"
#include "pathwell_window.h"
#include "platform/handle.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  if (!foundation::StartProgram()) return 1;
  platform::ComScope com;
  pathwell::Tfrmmain window;
  window.ShowModeless();
  return ui::RunMessageLoop();
}
