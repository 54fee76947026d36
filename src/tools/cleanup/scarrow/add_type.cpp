#include "add_type.h"

#include "formats/strings.h"
#include "texts.h"
#include "ui/message_box.h"

namespace scarrow {

TfrmAddtype::TfrmAddtype(ui::Window* owner)
    : ui::Form(owner, foundation::Text(text::AddType), Kind::kDialog, false),
      hint_(*this, foundation::Text(text::AddTypeHint), 320),
      lblMask_(*this, foundation::Text(text::MaskLabel)),
      LabeledEdit1_(*this, ui::Edit::kLine, 320),
      lblDescription_(*this, foundation::Text(text::Description)),
      LabeledEdit2_(*this, ui::Edit::kLine, 320),
      BitBtn1_(*this, foundation::Text(text::Ok)),
      BitBtn2_(*this, foundation::Text(text::Cancel)) {
  BitBtn1_.OnClick = [this] { BitBtn1Click(); };
  BitBtn2_.modalResult = IDCANCEL;
  SetDefaultButton(BitBtn1_);
  SetCancelButton(BitBtn2_);
  SetLayout(ui::Column({hint_, ui::Column({lblMask_, LabeledEdit1_}, 3),
                        ui::Column({lblDescription_, LabeledEdit2_}, 3), ui::Row({ui::Gap{}, BitBtn1_, BitBtn2_})}));
  FitToContent(340);
}

void TfrmAddtype::SetTexts(std::wstring_view mask, std::wstring_view description) {
  LabeledEdit1_.SetText(mask);
  LabeledEdit2_.SetText(description);
}

void TfrmAddtype::BitBtn1Click() {
  if (formats::Trim(Mask()).empty()) {
    ui::MessageBox(Handle(), foundation::Text(text::EmptyMask), foundation::Text(text::Warning), MB_ICONWARNING);
    LabeledEdit1_.Focus();
    return;
  }
  Close(IDOK);
}

}  // namespace scarrow
