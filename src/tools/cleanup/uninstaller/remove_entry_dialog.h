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
  bool BackupFirst() const { return CheckBox1_.Checked(); }

 private:
  std::wstring folder_;
  ui::Heading heading_;
  ui::Label Label1_;
  ui::CheckBox CheckBox1_;
  ui::Button BitBtn3_, BitBtn1_, BitBtn2_;
};

}  // namespace uninstaller
