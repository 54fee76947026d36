#include "add_type.h"

#include "formats/strings.h"
#include "texts.h"
#include "ui/message_box.h"

namespace scarrow {

TfrmAddtype::TfrmAddtype(ui::Window* owner)
    : ui::Form(owner, foundation::Text(text::AddType), Kind::kDialog, false),
      hint_(*this, foundation::Text(text::AddTypeHint), 320),
      lblMask_(*this, foundation::Text(text::MaskLabel)),
      edtMask_(*this, ui::Edit::kLine, 320),
      lblDescription_(*this, foundation::Text(text::Description)),
      edtDescription_(*this, ui::Edit::kLine, 320),
      btnOk_(*this, foundation::Text(text::Ok)),
      btnCancel_(*this, foundation::Text(text::Cancel)) {
  btnOk_.OnClick = [this] { btnOkClick(); };
  btnCancel_.modalResult = IDCANCEL;
  SetDefaultButton(btnOk_);
  SetCancelButton(btnCancel_);
  SetLayout(ui::Column({hint_, ui::Column({lblMask_, edtMask_}, 3), ui::Column({lblDescription_, edtDescription_}, 3),
                        ui::Row({ui::Gap{}, btnOk_, btnCancel_})}));
  FitToContent(340);
}

void TfrmAddtype::SetTexts(std::wstring_view mask, std::wstring_view description) {
  edtMask_.SetText(mask);
  edtDescription_.SetText(description);
}

void TfrmAddtype::btnOkClick() {
  if (formats::Trim(Mask()).empty()) {
    ui::MessageBox(Handle(), foundation::Text(text::EmptyMask), foundation::Text(text::Warning), MB_ICONWARNING);
    edtMask_.Focus();
    return;
  }
  Close(IDOK);
}

}  // namespace scarrow
