#include "foundation/file_status.h"
#include "main_window.h"
#include "platform/files.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  if (!foundation::StartProgram()) return 1;
  // The engine keeps its log in memory only; a file of it left by an older version goes.
  ::DeleteFileW((platform::ProgramFolder() + L"debug.log").c_str());
  undelete::TfrmMain window;
  window.ShowModeless();
  return ui::RunMessageLoop();
}
