// A bar between two items of a row or a column that the user drags to share the room between them.
#pragma once

#include <functional>

#include "ui/cell.h"
#include "ui/layout.h"

namespace ui {

// The layout places the splitter on the whole cell of the pair; the bar keeps its strip and places the two sides.
class Splitter : public CellControl {
 public:
  enum class Side { kFirst, kSecond };
  // `sideBySide`: the items stand left and right of an upright bar, else above and below a level one. The `sized`
  // side keeps `size` (96-dpi pixels) when the cell grows; the other takes the rest. Neither gets less than its
  // minimum while the cell has room for both.
  Splitter(Window& parent, bool sideBySide, Item first, Item second, Side sized = Side::kFirst, int size = 200,
           int minimumFirst = 40, int minimumSecond = 40);

  int Size() const;
  void SetSize(int size);
  // After the user dropped the bar.
  std::function<void()> OnMoved;

  void ForEachPart(const std::function<void(Control&)>& visit) const override {
    first_.ForEachControl(visit);
    second_.ForEachControl(visit);
  }
  SIZE Preferred() const override;
  bool FillsWidth() const override { return true; }
  bool FillsHeight() const override { return true; }

 protected:
  RECT Claim(const RECT& cell) override;
  void PlaceContents(const RECT& cell, const RECT& kept) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Split {
    long first, second;  // lengths of the sides; the bar lies between them
    bool bar;
  };
  Split Share(const RECT& cell) const;
  bool Hidden(const Item& item) const;
  long Along(const RECT& rect) const;
  void Paint();

  bool sideBySide_;
  Item first_, second_;
  Side sized_;
  int size_;  // screen pixels
  int minimum_[2];
  bool dragging_ = false;
  long grab_ = 0;
};

}  // namespace ui
