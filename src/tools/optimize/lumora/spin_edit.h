// A number field with up and down arrows, kept within a range.
#pragma once

#include "ui/controls.h"
#include "ui/layout.h"

namespace lumora {

class SpinEdit {
 public:
  SpinEdit(ui::Window& parent, int minimum, int maximum);
  // Within the range; a field that holds no number gives the minimum.
  int Value() const;
  void SetValue(int value);
  void SetRange(int minimum, int maximum);
  ui::Box Layout();
  ui::Edit& Field() { return edit_; }

 private:
  class Arrows : public ui::Control {
   public:
    explicit Arrows(ui::Window& parent);
    SIZE Preferred() const override;
    long height = 0;
  };
  ui::Edit edit_;
  Arrows arrows_;
  int minimum_, maximum_;
};

}  // namespace lumora
