#include "foundation/file_status.h"
#include "main_window.h"
#include "ui/app.h"
// After the headers that bring <windows.h>.
#include <shellapi.h>

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  if (!foundation::StartProgram()) return 1;
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::wstring roots = count > 1 ? arguments[1] : L"";
  ::LocalFree(arguments);
  orvane::TfrmMain window(roots);
  window.ShowModeless();
  if (roots.empty()) window.actScan.Execute();
  return ui::RunMessageLoop();
}
