// A track bar: a thumb that the user moves over a range of whole numbers.
#pragma once

#include <functional>

#include "ui/app.h"
#include "ui/window.h"

namespace ui {

class TrackBar : public Control {
 public:
  explicit TrackBar(Window& parent, bool vertical = false);
  void SetRange(int minimum, int maximum);
  int Minimum() const;
  int Maximum() const;
  // Kept within the range.
  void SetPosition(int position);
  int Position() const;
  // A tick every `frequency` steps; 0 for none.
  void SetTickFrequency(int frequency);
  // After every change of the position, by the user or by the program.
  std::function<void()> OnChange;
  // After a change that the user made, by mouse, keyboard or wheel.
  std::function<void()> OnMoved;

  SIZE Preferred() const override;
  bool FillsWidth() const override { return !vertical_; }
  bool FillsHeight() const override { return vertical_; }

 protected:
  // Told of every change of the position; a variant that draws its own may want more.
  virtual void Changed(bool byUser);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool vertical_;
  int last_ = 0;
};

}  // namespace ui
