#include "remove_entry_dialog.h"

#include "platform/shell.h"
#include "texts.h"

namespace uninstaller {

TfrmRemoveEntry::TfrmRemoveEntry(ui::Window* owner, Mode mode, std::wstring_view displayName, std::wstring_view folder,
                                 bool backupAllowed)
    : ui::Form(owner, foundation::Text(text::RemoveEntryAction), Kind::kDialog, false),
      folder_(folder),
      heading_(*this, ui::ProgramIcon(32), foundation::Text(text::RemoveEntryAction), displayName, 380),
      Label1_(*this,
              mode == Mode::kOrphan ? foundation::Text(text::OrphanEntry, displayName, displayName)
                                    : foundation::Text(text::LeftoverFolder, folder),
              400),
      CheckBox1_(*this, foundation::Text(text::BackupEntryFirst)),
      BitBtn3_(*this, foundation::Text(text::OpenLeftoverFolder)),
      BitBtn1_(*this, foundation::Text(mode == Mode::kOrphan ? text::RemoveEntryAction : text::DeleteLeftoverFolder)),
      BitBtn2_(*this, foundation::Text(text::Cancel)) {
  CheckBox1_.SetChecked(backupAllowed);
  CheckBox1_.Enable(backupAllowed);
  CheckBox1_.Show(mode == Mode::kOrphan);
  BitBtn3_.Show(mode == Mode::kLeftover);
  BitBtn3_.OnClick = [this] { Ignore(platform::ShellRun({.file = folder_, .verb = L"open", .owner = Handle()})); };
  BitBtn1_.OnClick = [this] { Close(IDOK); };
  BitBtn2_.OnClick = [this] { Close(IDCANCEL); };
  SetCancelButton(BitBtn2_);
  SetLayout(ui::Column({heading_.Layout(), Label1_, CheckBox1_, ui::Row({BitBtn3_, ui::Gap{}, BitBtn1_, BitBtn2_})}));
  FitToContent(440, 0);
}

}  // namespace uninstaller
