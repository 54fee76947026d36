#include "foundation/globals.h"
#include "logon.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  // The hand-over queue of this thread is what lets the tracks clean report while the pass waits for it.
  ui::Initialise();
  // It runs unattended at logon, so language files that cannot be read are told nowhere here (the dashboard tells
  // the user); the duties that show nothing, the delayed programs among them, are done all the same.
  const bool texts = static_cast<bool>(foundation::InitGlobals());
  initialize::LogonSystem system = initialize::LogonSystem::System();
  system.texts = texts;
  initialize::RunLogon(initialize::IsSetupSchedule(__argc, __wargv), system);
  return texts ? 0 : 1;
}
