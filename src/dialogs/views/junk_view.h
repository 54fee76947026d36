// The three kinds of junk of the last junk scan with their sizes: the user chooses the kinds that the one-click
// clean empties, and may look into each first.
#pragma once

#include <array>

#include "foundation/result_lists.h"
#include "ui/form.h"

namespace dialogs {

class Tfrmjunk : public ui::Form {
 public:
  // Shows foundation::Results().junk.
  explicit Tfrmjunk(ui::Window* owner);
  Tfrmjunk(ui::Window* owner, std::vector<foundation::JunkData>& items);

  void btnOKClick();
  void btnRecycleBinClick();
  void btnIECacheClick();
  void btnTempClick();

  // The box of the junk item with this index.
  ui::CheckBox& Box(size_t index) { return rows_[index].box; }

 private:
  struct Row {
    ui::Picture icon;
    ui::CheckBox box;
    ui::Label total;
    ui::Button view;
  };

  std::vector<foundation::JunkData>& items_;
  ui::Heading heading_;
  std::array<Row, 3> rows_;
  ui::Button btnOK_, btnCancel_;
};

}  // namespace dialogs
