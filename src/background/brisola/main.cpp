#include "brisola_window.h"
#include "foundation/file_status.h"
#include "foundation/globals.h"
#include "foundation/result_lists.h"
#include "platform/files.h"
#include "ui/app.h"

int wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  if (!foundation::StartProgram()) return 1;
  if (const foundation::FileStatus listed = foundation::CreateResultLists(platform::ProgramFolder()); !listed) {
    foundation::ReportStartupFailure(listed);
    return 1;
  }
  // No search for a running copy: a scheduled run may meet one that the user started.
  brisola::TfrmBrisola window;
  window.ShowModeless();
  return ui::RunMessageLoop();
}
