// Vaultra's window: a page to encrypt a file, one to decrypt it, and one that shows the work going on. The work runs
// on this thread and serves the window's messages after every chunk, so that Cancel stops it promptly.
#pragma once

#include "encrypting.h"
#include "foundation/language.h"
#include "ui/form.h"
#include "ui/tabs.h"
#include "ui/work_page.h"

namespace vaultra {

class TfrmMain : public ui::Form {
 public:
  TfrmMain();

  // As the command line asks: a file to encrypt, or one to decrypt.
  void ChooseSource(std::wstring_view path);
  void ChooseEncrypted(std::wstring_view path);
  bool Busy() const { return work_.Busy(); }

 private:
  enum Page { kEncryptPage, kDecryptPage };

  void SetCaptions();
  void btnBrowseSourceClick();
  void btnBrowseEncryptedClick();
  void btnBrowseFolderClick();
  void btnPasswordHintClick();
  void btnEncryptClick();
  void btnDecryptClick();

  void Warn(std::wstring_view text, ui::Control* focus = nullptr);
  void Inform(std::wstring_view text);
  std::wstring FailureText(const Outcome& outcome) const;

  ui::Heading heading_;
  ui::Tabs tabs_;

  ui::Label lblSource_;
  ui::Edit edSource_;
  ui::Button btnBrowseSource_;
  ui::Label lblPassword_;
  ui::Edit edPassword_;
  ui::Label lblConfirm_;
  ui::Edit edConfirm_;
  ui::Label lblHint_;
  ui::Edit edHint_;
  ui::CheckBox cbDeleteSource_, cbMakeProgram_;
  ui::Button btnEncrypt_;

  ui::Label lblEncrypted_;
  ui::Edit edEncrypted_;
  ui::Button btnBrowseEncrypted_;
  ui::Label lblDecryptPassword_;
  ui::Edit edDecryptPassword_;
  ui::Button btnPasswordHint_;
  ui::Label lblFolder_;
  ui::Edit edFolder_;
  ui::Button btnBrowseFolder_;
  ui::CheckBox cbOpenFolder_;
  ui::Button btnDecrypt_;

  ui::WorkPage work_;

  ui::Button btnHelp_, btnClose_;
};

}  // namespace vaultra
