// The dialog that adds an entry to Windows' start-up, or edits one: its name, its command line and the place that
// Windows starts it from.
#pragma once

#include <optional>

#include "startup_item.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace startup {

class TfrmAddentry : public ui::Form {
 public:
  // Without an entry it adds one.
  TfrmAddentry(ui::Window* owner, const TStartupItem* editing);

  void btnOKClick();
  void btnBrowseClick();
  // The entry as it was written, after OK.
  const std::optional<TStartupItem>& Placed() const { return placed_; }

  ui::Edit& NameEdit() { return edtName_; }
  ui::Edit& CommandEdit() { return edtCommand_; }
  ui::ComboBox& Places() { return cboPlace_; }
  ui::Button& OkButton() { return btnOK_; }

 private:
  const TStartupItem* editing_;
  std::optional<TStartupItem> placed_;
  ui::Label lblLine_, lblName_, lblCommand_, lblPlace_;
  ui::Edit edtName_, edtCommand_;
  ui::Button btnBrowse_;
  ui::ComboBox cboPlace_;
  ui::Button btnOK_, btnCancel_;
};

}  // namespace startup
