#include "add_clude.h"

#include "formats/strings.h"
#include "foundation/tool_services.h"
#include "texts.h"
#include "ui/message_box.h"

namespace scarrow {

TfrmAddclude::TfrmAddclude(ui::Window* owner, std::wstring_view caption)
    : ui::Form(owner, ui::PlainText(caption), Kind::kDialog, false),
      hint_(*this, foundation::Text(text::AddFolderHint), 380),
      edtFolder_(*this, ui::Edit::kLine, 300),
      btnBrowse_(*this, foundation::Text(text::Browse)),
      btnOk_(*this, foundation::Text(text::Ok)),
      btnCancel_(*this, foundation::Text(text::Cancel)) {
  btnBrowse_.OnClick = [this] {
    const std::wstring chosen =
        foundation::BrowseForFolder(Handle(), foundation::Text(text::BrowseFolder), Folder(), false);
    if (!chosen.empty()) SetFolder(chosen);
  };
  btnOk_.OnClick = [this] { OkClick(); };
  btnCancel_.modalResult = IDCANCEL;
  SetDefaultButton(btnOk_);
  SetCancelButton(btnCancel_);
  SetLayout(
      ui::Column({hint_, ui::Row({ui::Stretch(edtFolder_), btnBrowse_}), ui::Row({ui::Gap{}, btnOk_, btnCancel_})}));
  FitToContent(400);
}

void TfrmAddclude::OkClick() {
  if (formats::Trim(Folder()).empty()) {
    ui::MessageBox(Handle(), foundation::Text(text::EmptyFolderText), foundation::Text(text::Warning), MB_ICONWARNING);
    edtFolder_.Focus();
    return;
  }
  Close(IDOK);
}

}  // namespace scarrow
