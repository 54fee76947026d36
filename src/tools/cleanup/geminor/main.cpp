#include "foundation/file_status.h"
#include "platform/system.h"
#include "results_window.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  if (!foundation::StartProgram()) return 1;
  // The search walks the real system folder, not the view that 32-bit programs are given.
  platform::RedirectionOff redirection;
  geminor::TfrmMain window;
  window.ShowModeless();
  return ui::RunMessageLoop();
}
