#include "remove_entry_dialog.h"

#include "platform/shell.h"
#include "texts.h"

namespace uninstaller {

TfrmRemoveEntry::TfrmRemoveEntry(ui::Window* owner, Mode mode, std::wstring_view displayName, std::wstring_view folder,
                                 bool backupAllowed)
    : ui::Form(owner, foundation::Text(text::RemoveEntryAction), Kind::kDialog, false),
      folder_(folder),
      heading_(*this, ui::ProgramIcon(32), foundation::Text(text::RemoveEntryAction), displayName, 380),
      lblQuestion_(*this,
                   mode == Mode::kOrphan ? foundation::Text(text::OrphanEntry, displayName, displayName)
                                         : foundation::Text(text::LeftoverFolder, folder),
                   400),
      cbBackup_(*this, foundation::Text(text::BackupEntryFirst)),
      btnOpenFolder_(*this, foundation::Text(text::OpenLeftoverFolder)),
      btnRemove_(*this, foundation::Text(mode == Mode::kOrphan ? text::RemoveEntryAction : text::DeleteLeftoverFolder)),
      btnCancel_(*this, foundation::Text(text::Cancel)) {
  cbBackup_.SetChecked(backupAllowed);
  cbBackup_.Enable(backupAllowed);
  cbBackup_.Show(mode == Mode::kOrphan);
  btnOpenFolder_.Show(mode == Mode::kLeftover);
  btnOpenFolder_.OnClick = [this] {
    Ignore(platform::ShellRun({.file = folder_, .verb = L"open", .owner = Handle()}));
  };
  btnRemove_.OnClick = [this] { Close(IDOK); };
  btnCancel_.OnClick = [this] { Close(IDCANCEL); };
  // The leftover folder is asked about unbidden, just after another program's uninstaller, which is often finished
  // with Enter, and its files go without a backup: there Enter keeps them. A removed entry can have its backup.
  SetDefaultButton(mode == Mode::kOrphan ? btnRemove_ : btnCancel_);
  SetCancelButton(btnCancel_);
  SetLayout(ui::Column(
      {heading_.Layout(), lblQuestion_, cbBackup_, ui::Row({btnOpenFolder_, ui::Gap{}, btnRemove_, btnCancel_})}));
  FitToContent(440, 0);
}

}  // namespace uninstaller
