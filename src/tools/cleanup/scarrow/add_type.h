// Enters a new junk file type: its mask and a description.
#pragma once

#include "ui/form.h"

namespace scarrow {

class TfrmAddtype : public ui::Form {
 public:
  explicit TfrmAddtype(ui::Window* owner);
  std::wstring Mask() const { return edtMask_.Text(); }
  std::wstring Description() const { return edtDescription_.Text(); }
  void SetTexts(std::wstring_view mask, std::wstring_view description);
  void btnOkClick();

 private:
  ui::Label hint_, lblMask_;
  ui::Edit edtMask_;
  ui::Label lblDescription_;
  ui::Edit edtDescription_;
  ui::Button btnOk_, btnCancel_;
};

}  // namespace scarrow
