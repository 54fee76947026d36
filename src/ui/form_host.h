// A layout cell that holds a whole form: an embedded form (Form::Kind::kEmbedded) made with this host's parent as
// its owner takes the cell's place and size, and is shown and hidden with the host.
#pragma once

#include "ui/cell.h"

namespace ui {

class Form;

class FormHost : public CellControl {
 public:
  // The form's layout must be set; the host wants the size that it asks for.
  FormHost(Window& parent, Form& form);
  // Asks the form again, after its contents changed.
  void Measure();

  SIZE Preferred() const override { return wanted_; }
  bool FillsWidth() const override { return true; }
  bool FillsHeight() const override { return true; }

 protected:
  RECT Claim(const RECT& cell) override { return Nothing(cell); }
  void PlaceContents(const RECT& cell, const RECT&) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  Form& form_;
  SIZE wanted_{0, 0};
};

}  // namespace ui
