#include "foundation/file_status.h"
#include "foundation/globals.h"
#include "freshet_window.h"
#include "platform/files.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  if (!foundation::StartProgram()) return 1;
  const freshet::StartMode mode = freshet::StartModeOf(__argc, __wargv);
  freshet::TfrmMain window(mode, freshet::ReadUpdateSetup(platform::ProgramFolder(), foundation::Globals().tempDir));
  // Started by the scheduled task or at logon, it works unseen and shows at most its tray icon.
  if (mode == freshet::StartMode::kVisible) window.ShowModeless();
  return ui::RunMessageLoop();
}
