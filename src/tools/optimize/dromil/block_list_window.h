// The programs that Dromil ends whenever they run; the user can take them off the list.
#pragma once

#include "rules.h"
#include "ui/form.h"

namespace dromil {

class TfrmBlockList : public ui::Form {
 public:
  TfrmBlockList(ui::Window& owner, BlockList& blocked);
  void btnRemoveClick();
  ui::ListBox& List() { return lbBlocked_; }

 private:
  void Fill();

  BlockList& blocked_;
  ui::Action actRemove_;
  ui::Label lbEmpty_;
  ui::ListBox lbBlocked_;
  ui::Button btnRemove_, btnClose_;
};

}  // namespace dromil
