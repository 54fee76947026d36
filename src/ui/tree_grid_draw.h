// Drawing of the tree-grid's rows: the parts that every row has, and helpers for cells that a program paints itself.
#pragma once

#include <string_view>

#include "platform/win.h"
#include "ui/tree_grid_model.h"

#include <uxtheme.h>

namespace ui {

enum class Align { kLeft, kRight, kCentre };

// The open/closed glyph of a row with children and the check box, themed when a theme is in use. `tree` and
// `button` are the open theme handles of the "TREEVIEW" and "BUTTON" classes, or null for the classic look.
SIZE ExpanderSize(HTHEME tree, HDC dc);
void DrawExpander(HTHEME tree, HDC dc, const RECT& box, bool open);
SIZE CheckSize(HTHEME button, HDC dc);
void DrawCheck(HTHEME button, HDC dc, const RECT& box, Check state);

// One line of text, centred in the height of `box` and shortened with an ellipsis when it is too wide.
void DrawCellText(HDC dc, const RECT& box, std::wstring_view text, COLORREF colour, HFONT font,
                  Align align = Align::kLeft);
// A bar for a share or a rating: `box` outlined in `border` and filled with `back`, then its first `percent`
// (0..100) filled with `fill`.
void DrawBar(HDC dc, const RECT& box, double percent, COLORREF fill, COLORREF back, COLORREF border);

}  // namespace ui
