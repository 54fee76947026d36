#include "dromil_window.h"
#include "foundation/file_status.h"
#include "foundation/globals.h"
#include "foundation/texts.h"
#include "texts.h"
#include "ui/app.h"
#include "ui/message_box.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  if (!foundation::StartProgram()) return 1;
  if (foundation::Globals().osMajor <= 4) {
    ui::MessageBox(
        nullptr, ui::PlainText(foundation::Text(text::Dromil)) + L" must be run under Windows 2000/XP/Vista or higher",
        foundation::Text(text::Warning), MB_ICONWARNING);
    return 1;
  }
  dromil::TfrmDromil window;
  window.ShowModeless();
  return ui::RunMessageLoop();
}
