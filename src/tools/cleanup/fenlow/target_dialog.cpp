#include "target_dialog.h"

#include "texts.h"

namespace fenlow {

TargetDialog::TargetDialog(Window& owner, std::wstring_view caption, std::wstring_view prompt, std::wstring_view preset)
    : ui::Form(&owner, caption, Kind::kDialog, false),
      preset_(preset),
      prompt_(*this, prompt, 380),
      edit_(*this, ui::Edit::kLine, 380),
      btnOk_(*this, foundation::Text(text::Ok)),
      btnCancel_(*this, foundation::Text(text::Cancel)) {
  edit_.SetText(preset_);
  btnOk_.OnClick = [this] { Close(IDOK); };
  btnCancel_.OnClick = [this] { Close(IDCANCEL); };
  SetDefaultButton(btnOk_);
  SetCancelButton(btnCancel_);
  SetLayout(ui::Column({prompt_, edit_, ui::Row({ui::Gap{}, btnOk_, btnCancel_})}));
  FitToContent(400);
}

std::wstring TargetDialog::Ask() { return ShowModal() == IDOK ? edit_.Text() : preset_; }

}  // namespace fenlow
