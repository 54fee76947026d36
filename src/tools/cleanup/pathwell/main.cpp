#include "foundation/file_status.h"
#include "pathwell_window.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  if (!foundation::StartProgram()) return 1;
  pathwell::Tfrmmain window;
  window.ShowModeless();
  return ui::RunMessageLoop();
}
