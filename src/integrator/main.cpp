#include <string>
#include <vector>

#include "foundation/file_status.h"
#include "foundation/globals.h"
#include "foundation/result_lists.h"
#include "main_window.h"
#include "platform/files.h"
#include "start_up.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  if (!foundation::StartProgram()) return 1;
  if (integrator::ShowRunningDashboard(integrator::MainWindowClass(foundation::Special().appName))) return 0;
  if (const foundation::FileStatus listed = foundation::CreateResultLists(platform::ProgramFolder()); !listed) {
    foundation::ReportStartupFailure(listed);
    return 1;
  }
  if (!foundation::Globals().portableMode) Ignore(integrator::UndoPortableSwap());

  std::vector<std::wstring> arguments;
  for (int i = 1; i < __argc; ++i) arguments.emplace_back(__wargv[i]);
  integrator::Tfrmmain window({});
  if (!integrator::IsAutostart(arguments)) window.ShowModeless();
  return ui::RunMessageLoop();
}
