#include "foundation/file_status.h"
#include "hollin_window.h"
#include "ui/app.h"

#include <shellapi.h>

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  if (!foundation::StartProgram()) return 1;
  // The first argument is a folder to search; any others are not used.
  int count = 0;
  std::wstring folder;
  if (wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
    if (count > 1) folder = arguments[1];
    ::LocalFree(arguments);
  }
  hollin::Tfrmmain window(folder);
  window.ShowModeless();
  return ui::RunMessageLoop();
}
