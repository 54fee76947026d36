#include "foundation/globals.h"
#include "logon.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  // The hand-over queue of this thread is what lets the tracks clean report while the pass waits for it.
  ui::Initialise();
  // It runs unattended at logon, so a suite that cannot start says nothing here; the dashboard tells the user.
  if (!foundation::InitGlobals()) return 1;
  initialize::RunLogon(initialize::IsSetupSchedule(__argc, __wargv), initialize::LogonSystem::System());
  return 0;
}
