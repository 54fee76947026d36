// The in-place editor of a delay in the delayed list: a combo box over the cell that takes digits, offers the usual
// pauses, ends with Enter or when it loses the focus, and is cancelled with Escape.
#pragma once

#include <functional>
#include <string>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/tree_grid.h"

namespace startup {

class TPropertyEditLink {
 public:
  explicit TPropertyEditLink(ui::Form& form);
  ~TPropertyEditLink();

  // Shows the combo over the cell of `column` in the row, with the delay as its text, and focuses it.
  void Begin(ui::TreeGrid& tree, ui::RowId row, int column, int delay);
  bool Editing() const { return tree_ != nullptr; }
  ui::RowId Row() const { return row_; }
  // Accepting hands the text to OnDone; either way the combo goes and the tree gets the focus back.
  void End(bool accept);

  std::function<void(ui::RowId row, const std::wstring& text)> OnDone;
  ui::ComboBox& Combo() { return combo_; }

 private:
  static LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);
  bool Key(UINT message, WPARAM key);

  ui::Form& form_;
  ui::ComboBox combo_;
  HWND edit_ = nullptr;
  ui::TreeGrid* tree_ = nullptr;
  ui::RowId row_ = ui::kNoRow;
  bool ending_ = false;
};

}  // namespace startup
