// The grid draws its rows itself, whole, so that the levels, glyphs, check boxes and the program's own cells look
// the same on every version of the list view.
#include "ui/tree_grid.h"

namespace ui {
namespace {

int Margin() { return Scale(6); }
int Indent() { return Scale(16); }

void FillBox(HDC dc, const RECT& box, COLORREF colour) {
  const COLORREF old = ::SetBkColor(dc, colour);
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);
  ::SetBkColor(dc, old);
}

}  // namespace

TreeGrid::FirstCell TreeGrid::Layout(std::size_t index, const RECT& row, HDC dc) const {
  const Shown& shown = shown_[index];
  FirstCell cell{};
  const int width = viewColumns_.empty() ? 0 : ListView_GetColumnWidth(Handle(), 0);
  int x = row.left + Scale(2);
  const auto part = [&](int partWidth) {
    const RECT box{x, row.top, x + partWidth, row.bottom};
    x += partWidth;
    return box;
  };
  if (options_.tree) {
    x += static_cast<int>(shown.depth) * Indent();
    cell.expander = part(Indent());
  }
  if (model_.CheckOf(shown.id) != Check::kNone) cell.check = part(CheckSize(buttonTheme_, dc).cx + Scale(4));
  if (images_ && model_.Icon(shown.id) >= 0) {
    int iconWidth = 0, iconHeight = 0;
    ImageList_GetIconSize(images_, &iconWidth, &iconHeight);
    cell.icon = part(iconWidth + Scale(3));
  }
  cell.text = {x, row.top, std::max<int>(x, row.left + width), row.bottom};
  // Parts beyond a narrow first column are neither drawn nor hit.
  for (RECT* box : {&cell.expander, &cell.check, &cell.icon}) {
    if (box->right > row.left + width) *box = {};
  }
  return cell;
}

LRESULT TreeGrid::CustomDraw(NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      if (draw.nmcd.dwItemSpec < shown_.size()) PaintRow(draw.nmcd.hdc, draw.nmcd.dwItemSpec);
      return CDRF_SKIPDEFAULT;
  }
  return CDRF_DODEFAULT;
}

void TreeGrid::PaintRow(HDC dc, std::size_t index) {
  const Shown& shown = shown_[index];
  RECT row;
  ListView_GetItemRect(Handle(), static_cast<int>(index), &row, LVIR_BOUNDS);
  RECT clip;
  ::GetClipBox(dc, &clip);
  const UINT state = ListView_GetItemState(Handle(), static_cast<int>(index), LVIS_SELECTED | LVIS_FOCUSED);
  const bool selected = state & LVIS_SELECTED, active = ::GetFocus() == Handle();
  COLORREF background = ::GetSysColor(!selected ? COLOR_WINDOW : active ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
  if (!selected && OnRowBackground) {
    if (const COLORREF own = OnRowBackground(shown.id); own != CLR_INVALID) background = own;
  }
  const COLORREF ink = ::GetSysColor(!selected ? COLOR_WINDOWTEXT : active ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  FillBox(dc, row, background);

  int x = row.left;
  for (std::size_t k = 0; k < viewColumns_.size(); ++k) {
    const int column = viewColumns_[k];
    const int width = ListView_GetColumnWidth(Handle(), static_cast<int>(k));
    RECT bounds{x, row.top, x + width, row.bottom};
    x += width;
    if (bounds.right <= clip.left || bounds.left >= clip.right) continue;
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    int lead = Margin();
    if (k == 0) {
      const FirstCell parts = Layout(index, row, dc);
      if (options_.tree && parts.expander.right > parts.expander.left && model_.HasChildren(shown.id)) {
        DrawExpander(treeTheme_, dc, parts.expander, expanded_.contains(shown.id));
      }
      if (parts.check.right > parts.check.left) DrawCheck(buttonTheme_, dc, parts.check, model_.CheckOf(shown.id));
      if (parts.icon.right > parts.icon.left) {
        int iconWidth = 0, iconHeight = 0;
        ImageList_GetIconSize(images_, &iconWidth, &iconHeight);
        ImageList_Draw(images_, model_.Icon(shown.id), dc, parts.icon.left,
                       parts.icon.top + (parts.icon.bottom - parts.icon.top - iconHeight) / 2, ILD_TRANSPARENT);
      }
      bounds.left = parts.text.left;
      lead = Scale(2);
    }
    TreeGridCell cell{dc,
                      bounds,
                      shown.id,
                      column,
                      selected,
                      model_.Text(shown.id, column),
                      ink,
                      false,
                      GetFont(),
                      boldFont_,
                      columns_[column].align};
    if (!OnPaintCell || !OnPaintCell(cell)) {
      const RECT text{bounds.left + lead, bounds.top, bounds.right - Margin(), bounds.bottom};
      DrawCellText(dc, text, cell.text, cell.colour, cell.bold ? boldFont_ : GetFont(), cell.align);
    }
    ::RestoreDC(dc, saved);
  }
  if ((state & LVIS_FOCUSED) && active) {
    ::SetTextColor(dc, ink);
    ::SetBkColor(dc, background);
    ::DrawFocusRect(dc, &row);
  }
}

void TreeGrid::PaintEmptyText(HDC dc) {
  RECT box = ClientRect();
  if (const HWND header = ListView_GetHeader(Handle()); header && ::IsWindowVisible(header)) {
    RECT bounds;
    ::GetWindowRect(header, &bounds);
    box.top += bounds.bottom - bounds.top;
  }
  box.top += Scale(12);
  ::InflateRect(&box, -Scale(12), 0);
  const HGDIOBJ old = ::SelectObject(dc, GetFont());
  ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
  ::SetBkMode(dc, TRANSPARENT);
  ::DrawTextW(dc, emptyText_.c_str(), static_cast<int>(emptyText_.size()), &box,
              DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
  ::SelectObject(dc, old);
}

}  // namespace ui
