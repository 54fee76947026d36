#include "ui/cell.h"

#include "ui/app.h"

namespace ui {

void CellControl::WithParts(Control& control, const std::function<void(Control&)>& visit) {
  visit(control);
  if (const auto* cell = dynamic_cast<const CellControl*>(&control)) {
    cell->ForEachPart([&](Control& part) { WithParts(part, visit); });
  }
}

void CellControl::Replace() {
  if (!placed_) return;
  const RECT kept = Claim(cell_);
  moving_ = true;
  ::SetWindowPos(Handle(), nullptr, kept.left, kept.top, kept.right - kept.left, kept.bottom - kept.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  moving_ = false;
  PlaceContents(cell_, kept);
}

RECT CellControl::OntoEdges(const RECT& cell, bool top, bool bottom) const {
  RECT client{};
  ::GetClientRect(Parent().Handle(), &client);
  const int reach = Scale(12);
  RECT moved = cell;
  if (cell.left <= reach) moved.left = 0;
  if (client.right - cell.right <= reach) moved.right = client.right;
  // Bars keep their height: they move to the edge rather than grow into the margin.
  if (top && cell.top <= reach) moved.top = 0, moved.bottom = cell.bottom - cell.top;
  if (bottom && client.bottom - cell.bottom <= reach) {
    moved.top = client.bottom - (cell.bottom - cell.top), moved.bottom = client.bottom;
  }
  return moved;
}

LRESULT CellControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGING && !moving_) {
    auto& position = *reinterpret_cast<WINDOWPOS*>(lParam);
    // Only the layout moves and sizes a control at once; showing, hiding and z-order changes keep the cell.
    if (!(position.flags & (SWP_NOMOVE | SWP_NOSIZE))) {
      cell_ = {position.x, position.y, position.x + position.cx, position.y + position.cy};
      placed_ = true;
      const RECT kept = Claim(cell_);
      position.x = kept.left;
      position.y = kept.top;
      position.cx = kept.right - kept.left;
      position.cy = kept.bottom - kept.top;
      PlaceContents(cell_, kept);
    }
  }
  return Control::WindowProc(message, wParam, lParam);
}

}  // namespace ui
