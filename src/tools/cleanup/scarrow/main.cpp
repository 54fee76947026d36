#include "cleanup_window.h"
#include "foundation/file_status.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  if (!foundation::StartProgram()) return 1;
  scarrow::TfrmMainCleanup window;
  window.ShowModeless();
  return ui::RunMessageLoop();
}
