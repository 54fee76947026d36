// Controls that the layout places on a whole cell but whose own window keeps only a part of it (or none): the rest
// holds other controls of the form, which they place themselves, such as a splitter's two sides or a shown page.
#pragma once

#include <functional>

#include "ui/window.h"

namespace ui {

class CellControl : public Control {
 public:
  // The controls that it places and that are shown and hidden with it; pages visit them with their own.
  virtual void ForEachPart(const std::function<void(Control&)>& /*visit*/) const {}
  // The control, and the parts of it and of its parts.
  static void WithParts(Control& control, const std::function<void(Control&)>& visit);

 protected:
  using Control::Control;
  // The part of the cell, in the parent's coordinates, that the window itself keeps.
  virtual RECT Claim(const RECT& cell) { return cell; }
  // Places what the control holds; called on each placement of the cell and by Replace.
  virtual void PlaceContents(const RECT& /*cell*/, const RECT& /*kept*/) {}
  // Places the window and its contents in the same cell again, after a change inside it.
  void Replace();
  const RECT& Cell() const { return cell_; }
  bool Placed() const { return placed_; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Empty, at the cell's corner: for controls that only place others.
  static RECT Nothing(const RECT& cell) { return {cell.left, cell.top, cell.left, cell.top}; }
  // The cell moved onto those edges of the parent that it lies within the form's margin of; bars sit there.
  RECT OntoEdges(const RECT& cell, bool top, bool bottom) const;

 private:
  RECT cell_{};
  bool placed_ = false, moving_ = false;
};

}  // namespace ui
