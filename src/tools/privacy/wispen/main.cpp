#include "foundation/file_status.h"
#include "ui/app.h"
#include "wispen_window.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  if (!foundation::StartProgram()) return 1;
  wispen::Tfrmmain window;
  window.ShowModeless();
  return ui::RunMessageLoop();
}
