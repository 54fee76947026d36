#include "ignore_editor.h"

#include "empty_folders.h"
#include "platform/error.h"
#include "texts.h"
#include "ui/message_box.h"

namespace hollin {

Tfrmignore::Tfrmignore(ui::Window* owner)
    : ui::Form(owner, foundation::Text(text::IgnoreTitle)),
      lblLine_(*this, foundation::Text(text::IgnoreTitle)),
      lbIgnore_(*this),
      btnRemove_(*this, foundation::Text(text::RemoveEntry)),
      btnOk_(*this, foundation::Text(text::Ok)),
      btnCancel_(*this, foundation::Text(text::Cancel)) {
  lbIgnore_.SetItems(ReadIgnoreList());
  btnRemove_.OnClick = [this] { RemoveSelected(); };
  btnRemove_.SetIcon(ui::NamedIcon(L"remove", 16));
  btnOk_.OnClick = [this] { OkClick(); };
  btnCancel_.modalResult = IDCANCEL;
  SetDefaultButton(btnOk_);
  SetCancelButton(btnCancel_);
  SetLayout(ui::Column({lblLine_, ui::Stretch(lbIgnore_), ui::Row({btnRemove_, ui::Gap{}, btnOk_, btnCancel_})}));
  FitToContent(420, 300);
}

void Tfrmignore::RemoveSelected() {
  if (const int selected = lbIgnore_.Selected(); selected >= 0) lbIgnore_.Remove(selected);
}

void Tfrmignore::OkClick() {
  formats::Strings kept;
  for (int i = 0; i < lbIgnore_.Count(); ++i) kept.push_back(lbIgnore_.Item(i));
  if (Status written = WriteIgnoreList(kept); !written) {
    ui::MessageBox(Handle(), foundation::Text(text::IgnoreNotWritten, platform::ErrorText(written)),
                   foundation::Text(text::Error), MB_ICONERROR);
    return;
  }
  Close(IDOK);
}

}  // namespace hollin
