#include "compacta_window.h"
#include "foundation/file_status.h"
#include "foundation/globals.h"
#include "foundation/texts.h"
#include "platform/files.h"
#include "texts.h"
#include "ui/app.h"
#include "ui/message_box.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  if (!foundation::StartProgram()) return 1;
  // The hives and the calls that save them came with the systems of the NT line.
  if (foundation::Globals().osMajor <= 4) {
    ui::MessageBox(
        nullptr,
        ui::PlainText(foundation::Text(text::Compacta)) + L" must be run under Windows 2000/XP/Vista or higher",
        foundation::Text(text::Warning), MB_ICONWARNING);
    return 0;
  }
  compacta::TfrmCompacta window(compacta::WindowsHives(), platform::ProgramFolder(), foundation::Globals().tempDir);
  window.ShowModeless();
  return ui::RunMessageLoop();
}
