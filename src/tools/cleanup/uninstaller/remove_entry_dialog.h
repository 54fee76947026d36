// Asks what to do with an entry whose uninstaller cannot be started, or with the folder a removed program left.
#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace uninstaller {

class TfrmRemoveEntry : public ui::Form {
 public:
  enum class Mode { kOrphan = 0, kLeftover = 2 };
  // `backupAllowed` false when the module's backup is switched off: the box is cleared and disabled.
  TfrmRemoveEntry(ui::Window* owner, Mode mode, std::wstring_view displayName, std::wstring_view folder,
                  bool backupAllowed);
  bool BackupFirst() const { return cbBackup_.Checked(); }

 private:
  std::wstring folder_;
  ui::Heading heading_;
  ui::Label lblQuestion_;
  ui::CheckBox cbBackup_;
  ui::Button btnOpenFolder_, btnRemove_, btnCancel_;
};

}  // namespace uninstaller
