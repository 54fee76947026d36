// Enters a new junk file type: its mask and a description.
#pragma once

#include "ui/form.h"

namespace scarrow {

class TfrmAddtype : public ui::Form {
 public:
  explicit TfrmAddtype(ui::Window* owner);
  std::wstring Mask() const { return LabeledEdit1_.Text(); }
  std::wstring Description() const { return LabeledEdit2_.Text(); }
  void SetTexts(std::wstring_view mask, std::wstring_view description);
  void BitBtn1Click();

 private:
  ui::Label hint_, lblMask_;
  ui::Edit LabeledEdit1_;
  ui::Label lblDescription_;
  ui::Edit LabeledEdit2_;
  ui::Button BitBtn1_, BitBtn2_;
};

}  // namespace scarrow
