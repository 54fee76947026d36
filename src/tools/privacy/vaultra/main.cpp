#include "platform/win.h"

#include <shellapi.h>

#include "formats/strings.h"
#include "foundation/file_status.h"
#include "platform/files.h"
#include "ui/app.h"
#include "vaultra_window.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  if (!foundation::StartProgram()) return 1;
  vaultra::TfrmMain window;
  window.ShowModeless();
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (arguments && count > 1) {
    const std::wstring first = arguments[1];
    if (formats::SameText(first, L"-d")) {
      // "-d" alone still opens the decrypting page, with no file chosen yet.
      window.ChooseEncrypted(count > 2 ? platform::FullPath(arguments[2]) : std::wstring());
    } else if (formats::SameText(platform::ExtensionOf(first), L".tfe")) {
      window.ChooseEncrypted(platform::FullPath(first));
    } else {
      window.ChooseSource(platform::FullPath(first));
    }
  }
  ::LocalFree(arguments);
  return ui::RunMessageLoop();
}
