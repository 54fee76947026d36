#include "corvand_window.h"
#include "engines/backup/prepare.h"
#include "foundation/file_status.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  if (!foundation::StartProgram()) return 1;
  corvand::TfrmRegMain window;
  window.ShowModeless();
  return ui::RunMessageLoop();
}
