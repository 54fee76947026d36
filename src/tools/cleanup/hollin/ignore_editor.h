// The folders that Hollin never reports, to look at and to remove from the list.
#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace hollin {

class Tfrmignore : public ui::Form {
 public:
  explicit Tfrmignore(ui::Window* owner);
  void RemoveSelected();
  void OkClick();
  int Count() const { return lbIgnore_.Count(); }

 private:
  ui::Label lblLine_;
  ui::ListBox lbIgnore_;
  ui::Button btnRemove_, btnOk_, btnCancel_;
};

}  // namespace hollin
