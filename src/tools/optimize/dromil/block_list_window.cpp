#include "block_list_window.h"

#include "texts.h"
#include "ui/message_box.h"

namespace dromil {

TfrmBlockList::TfrmBlockList(ui::Window& owner, BlockList& blocked)
    : ui::Form(&owner, ui::PlainText(foundation::Text(text::BlockList)), Kind::kDialog, true),
      blocked_(blocked),
      lbEmpty_(*this, foundation::Text(text::NoBlocked)),
      lbBlocked_(*this),
      btnRemove_(*this),
      btnClose_(*this, foundation::Text(text::Close)) {
  actRemove_.SetCaption(foundation::Text(text::Remove));
  actRemove_.OnExecute([this] { btnRemoveClick(); });
  actRemove_.EnabledWhile([this] { return lbBlocked_.Selected() >= 0; });
  AddAction(actRemove_);
  btnRemove_.SetAction(actRemove_);
  btnClose_.modalResult = IDOK;
  SetCancelButton(btnClose_);
  SetDefaultButton(btnClose_);
  SetLayout(ui::Column({lbEmpty_, ui::Stretch(lbBlocked_), ui::Row({btnRemove_, ui::Gap{}, btnClose_})}));
  Fill();
  FitToContent(320, 280);
}

void TfrmBlockList::Fill() {
  lbBlocked_.SetItems(blocked_.Names());
  lbEmpty_.Show(blocked_.Names().empty());
  Arrange();
}

void TfrmBlockList::btnRemoveClick() {
  const int selected = lbBlocked_.Selected();
  if (selected < 0) return;
  blocked_.Remove(lbBlocked_.Item(selected));
  Fill();
  if (lbBlocked_.Count() > 0) lbBlocked_.Select(std::min(selected, lbBlocked_.Count() - 1));
}

}  // namespace dromil
