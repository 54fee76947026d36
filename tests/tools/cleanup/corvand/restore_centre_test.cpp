// The restore centre's side of Corvand's test: it cannot share a file with Corvand's own restore window, which bears
// the same name in the same namespace.
#include "dialogs/restore/restore_centre.h"
#include "support/support.h"

namespace corvand {

bool RestoreFromCentre(const std::wstring& backupsDir, const std::wstring& section) {
  dialogs::TfrmRestore centre(nullptr, {.backupsDir = backupsDir});
  centre.ShowModeless();
  test::Pump();
  for (size_t i = 0; i < centre.Backups().ShownCount(); ++i) {
    const ui::RowId shown = centre.Backups().ShownRow(i);
    if (centre.BackupRows().At(shown).cells[dialogs::TfrmRestore::kSection] == section) centre.Backups().Select(shown);
  }
  if (centre.Backups().SelectedRow() == ui::kNoRow) {
    ADD_FAILURE() << "the restore centre does not list the backup";
    return false;
  }
  test::Screenshot(centre.Handle(), L"corvand_restore_centre");
  test::MessageBoxes boxes({IDYES, IDOK});
  centre.btnRestoreClick();
  return !boxes.shown().empty() && (boxes.shown().back().flags & MB_ICONINFORMATION) == MB_ICONINFORMATION;
}

}  // namespace corvand
