// Asks for the address that a browser page is put back to.
#pragma once

#include <string>

#include "ui/form.h"

namespace fenlow {

class TargetDialog : public ui::Form {
 public:
  // The box shows `preset`; OK returns what the user typed, Cancel the preset.
  TargetDialog(Window& owner, std::wstring_view caption, std::wstring_view prompt, std::wstring_view preset);
  std::wstring Ask();
  ui::Edit& Entry() { return edit_; }

 private:
  std::wstring preset_;
  ui::Label prompt_;
  ui::Edit edit_;
  ui::Button btnOk_, btnCancel_;
};

}  // namespace fenlow
