#include "platform/win.h"

#include <shellapi.h>

#include "formats/strings.h"
#include "foundation/file_status.h"
#include "platform/files.h"
#include "slivary_window.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  if (!foundation::StartProgram()) return 1;
  slivary::TfrmMain window;
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (arguments && count > 1) {
    if (formats::SameText(arguments[1], L"-j")) {
      if (count > 2) window.ChoosePiece(platform::FullPath(arguments[2]));
    } else {
      window.ChooseSource(platform::FullPath(arguments[1]));
    }
  }
  ::LocalFree(arguments);
  window.ShowModeless();
  return ui::RunMessageLoop();
}
