#include "foundation/file_status.h"
#include "ui/app.h"
#include "uninstaller_window.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  if (!foundation::StartProgram()) return 1;
  uninstaller::TfrmUninstaller window;
  window.ShowModeless();
  return ui::RunMessageLoop();
}
