#include "text_prompt.h"

#include "foundation/language.h"
#include "texts.h"

namespace geminor {

TfrmTextPrompt::TfrmTextPrompt(ui::Window& owner, std::wstring_view caption, std::wstring_view prompt)
    : ui::Form(&owner, caption, Kind::kDialog, false),
      lblPrompt(*this, prompt),
      edText(*this, ui::Edit::kLine, 300),
      btnOk(*this, foundation::Text(text::Ok)),
      btnCancel(*this, foundation::Text(text::Cancel)) {
  btnOk.modalResult = IDOK;
  btnCancel.modalResult = IDCANCEL;
  SetDefaultButton(btnOk);
  SetCancelButton(btnCancel);
  SetLayout(ui::Column({lblPrompt, edText, ui::Space{4}, ui::Row({ui::Gap{}, btnOk, btnCancel})}));
  FitToContent(340);
}

std::optional<std::wstring> TfrmTextPrompt::Ask() {
  edText.Focus();
  if (ShowModal() != IDOK) return std::nullopt;
  std::wstring typed = formats::Trim(edText.Text());
  if (typed.empty()) return std::nullopt;
  return typed;
}

}  // namespace geminor
