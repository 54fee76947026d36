#include "formats/strings.h"
#include "foundation/file_status.h"
#include "instance.h"
#include "lumora_window.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  // A second start only brings the first one's window up.
  if (lumora::HandOverToRunningInstance()) return 0;
  if (!foundation::StartProgram()) return 1;
  const bool hidden = __argc > 1 && formats::SameText(__wargv[1], L"/autostart");
  lumora::TfrmLumora window;
  // Started with Windows, it shows only its icon in the notification area.
  if (!hidden) window.ShowModeless();
  return ui::RunMessageLoop();
}
