#include "ui/tree_grid.h"

#include <windowsx.h>

#include <algorithm>
#include <cwchar>

#include "formats/strings.h"
#include "ui/app.h"

namespace ui {
namespace {

// Posted to itself, so that the many changes of one click or key reach the program as one.
constexpr UINT kSelectionChanged = WM_APP + 0x54;
// The list view adds this to the height of its images to give the height of a row.
constexpr int kRowPadding = 1;

int ListFormat(Align align) {
  return align == Align::kRight ? LVCFMT_RIGHT : align == Align::kCentre ? LVCFMT_CENTER : LVCFMT_LEFT;
}

}  // namespace

TreeGrid::TreeGrid(Window& parent, TreeGridModel& model, TreeGridOptions options)
    : Control(parent), model_(model), options_(options) {
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS |
                      LVS_SHAREIMAGELISTS | (options.multipleSelection ? 0 : LVS_SINGLESEL) |
                      (options.header ? 0 : LVS_NOCOLUMNHEADER);
  CreateSystem(WC_LISTVIEWW, style, WS_EX_CLIENTEDGE, parent.Handle(), {});
  ListView_SetExtendedListViewStyle(Handle(), LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  OpenThemes();
  SetRowHeight(options.rowHeight);
  Rebuild(false);
}

TreeGrid::~TreeGrid() {
  CloseThemes();
  if (Handle()) ListView_SetImageList(Handle(), nullptr, LVSIL_SMALL);
  if (rowSizer_) ImageList_Destroy(rowSizer_);
  if (boldFont_) ::DeleteObject(boldFont_);
}

void TreeGrid::OpenThemes() {
  treeTheme_ = ::OpenThemeData(Handle(), L"TREEVIEW");
  buttonTheme_ = ::OpenThemeData(Handle(), L"BUTTON");
}

void TreeGrid::CloseThemes() {
  if (treeTheme_) ::CloseThemeData(treeTheme_);
  if (buttonTheme_) ::CloseThemeData(buttonTheme_);
  treeTheme_ = buttonTheme_ = nullptr;
}

// Columns

void TreeGrid::SetColumns(std::vector<TreeGridColumn> columns) {
  for (TreeGridColumn& column : columns) column.width = Scale(column.width);
  columns_ = std::move(columns);
  InsertColumns();
}

void TreeGrid::InsertColumns() {
  // Keep what the user did to the widths before the columns are made again.
  for (std::size_t k = 0; k < viewColumns_.size(); ++k) {
    columns_[viewColumns_[k]].width = ListView_GetColumnWidth(Handle(), static_cast<int>(k));
  }
  ::SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
  while (ListView_DeleteColumn(Handle(), 0)) {
  }
  viewColumns_.clear();
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    TreeGridColumn& column = columns_[i];
    if (!column.visible) continue;
    LVCOLUMNW item{};
    item.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    item.fmt = ListFormat(column.align);
    item.cx = column.width;
    item.pszText = column.caption.data();
    item.iSubItem = static_cast<int>(viewColumns_.size());
    ListView_InsertColumn(Handle(), item.iSubItem, &item);
    viewColumns_.push_back(static_cast<int>(i));
  }
  SetSortArrow(sortColumn_, sortAscending_);
  FitFillingColumn();
  ::SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
  Invalidate();
}

void TreeGrid::FitFillingColumn() {
  int filling = -1, others = 0;
  for (std::size_t k = 0; k < viewColumns_.size(); ++k) {
    if (columns_[viewColumns_[k]].fills && filling < 0) {
      filling = static_cast<int>(k);
    } else {
      others += ListView_GetColumnWidth(Handle(), static_cast<int>(k));
    }
  }
  if (filling < 0) return;
  const int width = std::max<int>(Scale(40), ClientRect().right - others);
  ListView_SetColumnWidth(Handle(), filling, width);
  columns_[viewColumns_[filling]].width = width;
}

void TreeGrid::ShowColumn(int column, bool visible) {
  if (column < 0 || column >= ColumnCount() || columns_[column].visible == visible) return;
  InsertColumns();  // takes the current widths
  columns_[column].visible = visible;
  InsertColumns();
}

bool TreeGrid::ColumnVisible(int column) const {
  return column >= 0 && column < ColumnCount() && columns_[column].visible;
}

int TreeGrid::ColumnWidth(int column) const {
  const auto shown = std::find(viewColumns_.begin(), viewColumns_.end(), column);
  if (shown != viewColumns_.end()) {
    return ListView_GetColumnWidth(Handle(), static_cast<int>(shown - viewColumns_.begin()));
  }
  return column >= 0 && column < ColumnCount() ? columns_[column].width : 0;
}

void TreeGrid::SetColumnWidth(int column, int pixels) {
  if (column < 0 || column >= ColumnCount()) return;
  columns_[column].width = pixels;
  const auto shown = std::find(viewColumns_.begin(), viewColumns_.end(), column);
  if (shown != viewColumns_.end()) {
    ListView_SetColumnWidth(Handle(), static_cast<int>(shown - viewColumns_.begin()), pixels);
  }
}

// Looks

void TreeGrid::SetImages(HIMAGELIST images) {
  images_ = images;
  Invalidate();
}

void TreeGrid::SetRowHeight(int pixels) {
  const int iconHeight = images_ ? [this] {
    int width = 0, height = 0;
    ImageList_GetIconSize(images_, &width, &height);
    return height;
  }()
                                 : Scale(16);
  const int height = pixels > 0 ? pixels : std::max(LineHeight(), iconHeight) + Scale(4);
  // The list view sizes its rows by their images; this list has none, it only sets the height.
  HIMAGELIST sizer = ImageList_Create(1, std::max(1, height - kRowPadding), ILC_COLOR32, 0, 1);
  ListView_SetImageList(Handle(), sizer, LVSIL_SMALL);
  if (rowSizer_) ImageList_Destroy(rowSizer_);
  rowSizer_ = sizer;
  Invalidate();
}

int TreeGrid::RowHeight() const {
  int width = 0, height = 0;
  ImageList_GetIconSize(rowSizer_, &width, &height);
  return height + kRowPadding;
}

int TreeGrid::LineHeight() const { return MeasureText(L"", GetFont()).cy; }

void TreeGrid::SetEmptyText(std::wstring_view text) {
  emptyText_ = text;
  if (shown_.empty()) Invalidate();
}

// Rows in view

void TreeGrid::AppendTree(RowId parent, std::uint32_t depth, std::vector<Shown>& into) {
  const std::size_t count = model_.ChildCount(parent);
  into.reserve(into.size() + count);
  for (std::size_t i = 0; i < count; ++i) {
    const RowId row = model_.Child(parent, i);
    into.push_back({row, depth});
    if (!expanded_.empty() && expanded_.contains(row)) AppendTree(row, depth + 1, into);
  }
}

void TreeGrid::SetItemCount(bool keepView) {
  ListView_SetItemCountEx(Handle(), static_cast<int>(shown_.size()), keepView ? LVSICF_NOSCROLL : 0);
  Invalidate();
}

std::vector<long> TreeGrid::SelectedIndexes() const {
  std::vector<long> selected;
  const int count = ListView_GetSelectedCount(Handle());
  if (count <= 0) return selected;
  selected.reserve(count);
  // The list view looks at every row after the last selected one, so stop at the count.
  for (int i = ListView_GetNextItem(Handle(), -1, LVNI_SELECTED); i >= 0 && std::ssize(selected) < count;
       i = static_cast<int>(selected.size()) < count ? ListView_GetNextItem(Handle(), i, LVNI_SELECTED) : -1) {
    selected.push_back(i);
  }
  return selected;
}

void TreeGrid::Deselect(const std::vector<long>& selected) {
  // Changing all rows at once visits each of them, which takes long for a million; few are selected as a rule.
  if (selected.size() > 10'000) {
    ListView_SetItemState(Handle(), -1, 0, LVIS_SELECTED);
  } else {
    for (const long index : selected) ListView_SetItemState(Handle(), index, 0, LVIS_SELECTED);
  }
  const int focus = ListView_GetNextItem(Handle(), -1, LVNI_FOCUSED);
  if (focus >= 0) ListView_SetItemState(Handle(), focus, 0, LVIS_FOCUSED);
}

void TreeGrid::Reselect(const std::vector<long>& before, const std::vector<long>& after, long focus, bool changed) {
  quiet_ = true;
  Deselect(before);
  for (const long index : after) {
    if (index >= 0) ListView_SetItemState(Handle(), index, LVIS_SELECTED, LVIS_SELECTED);
  }
  if (focus >= 0) {
    ListView_SetItemState(Handle(), focus, LVIS_FOCUSED, LVIS_FOCUSED);
    ListView_SetSelectionMark(Handle(), focus);
  }
  quiet_ = false;
  if (changed) SelectionChanged();
}

void TreeGrid::Rebuild(bool keepState) {
  const std::vector<long> before = SelectedIndexes();
  std::unordered_set<RowId> selected;
  RowId focus = kNoRow;
  if (keepState) {
    for (const long index : before) selected.insert(shown_[index].id);
    focus = FocusedRow();
  }
  shown_.clear();
  AppendTree(kNoRow, 0, shown_);
  topCount_ = model_.ChildCount(kNoRow);
  std::vector<long> reselected;
  long focusIndex = -1;
  if (!selected.empty() || focus != kNoRow) {
    for (std::size_t i = 0; i < shown_.size(); ++i) {
      if (selected.contains(shown_[i].id)) reselected.push_back(static_cast<long>(i));
      if (shown_[i].id == focus) focusIndex = static_cast<long>(i);
    }
  }
  quiet_ = true;
  SetItemCount(keepState);
  quiet_ = false;
  Reselect(before, reselected, focusIndex, reselected.size() != selected.size());
}

void TreeGrid::Refresh() { Rebuild(true); }

void TreeGrid::Reload() {
  expanded_.clear();
  const bool hadSelection = ListView_GetSelectedCount(Handle()) > 0;
  Deselect(SelectedIndexes());
  Rebuild(false);
  if (!shown_.empty()) ListView_EnsureVisible(Handle(), 0, FALSE);
  if (hadSelection) SelectionChanged();
}

void TreeGrid::RowsAppended() {
  const std::size_t count = model_.ChildCount(kNoRow);
  if (count < topCount_) return Refresh();
  const bool wasEmpty = shown_.empty();
  shown_.reserve(shown_.size() + count - topCount_);
  for (std::size_t i = topCount_; i < count; ++i) shown_.push_back({model_.Child(kNoRow, i), 0});
  topCount_ = count;
  ListView_SetItemCountEx(Handle(), static_cast<int>(shown_.size()), LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
  // The words that stood in place of the rows must go.
  if (wasEmpty) Invalidate();
}

long TreeGrid::IndexOf(RowId row) const {
  const auto found = std::find_if(shown_.begin(), shown_.end(), [row](const Shown& shown) { return shown.id == row; });
  return found == shown_.end() ? -1 : static_cast<long>(found - shown_.begin());
}

void TreeGrid::Open(std::size_t index) {
  const RowId row = shown_[index].id;
  if (expanded_.contains(row)) return;
  model_.Expanding(row);
  expanded_.insert(row);
  std::vector<Shown> children;
  AppendTree(row, shown_[index].depth + 1, children);
  const long from = static_cast<long>(index) + 1, added = static_cast<long>(children.size());
  const std::vector<long> before = SelectedIndexes();
  std::vector<long> selected = before;
  long focus = ListView_GetNextItem(Handle(), -1, LVNI_FOCUSED);
  for (long& i : selected) i += i >= from ? added : 0;
  if (focus >= from) focus += added;
  shown_.insert(shown_.begin() + from, children.begin(), children.end());
  quiet_ = true;
  SetItemCount(true);
  quiet_ = false;
  Reselect(before, selected, focus, false);
}

void TreeGrid::Close(std::size_t index) {
  const RowId row = shown_[index].id;
  if (!expanded_.contains(row) || (OnCollapsing && !OnCollapsing(row))) return;
  expanded_.erase(row);
  const std::uint32_t depth = shown_[index].depth;
  std::size_t end = index + 1;
  while (end < shown_.size() && shown_[end].depth > depth) ++end;
  const long from = static_cast<long>(index) + 1, to = static_cast<long>(end), removed = to - from;
  const std::vector<long> before = SelectedIndexes();
  std::vector<long> selected = before;
  long focus = ListView_GetNextItem(Handle(), -1, LVNI_FOCUSED);
  bool changed = false;
  for (long& i : selected) {
    if (i >= to) {
      i -= removed;
    } else if (i >= from) {
      i = -1;
      changed = true;
    }
  }
  // A focus that disappears moves to the row that was closed, as in a tree view.
  if (focus >= to) {
    focus -= removed;
  } else if (focus >= from) {
    focus = static_cast<long>(index);
    if (changed) selected.push_back(focus);
  }
  shown_.erase(shown_.begin() + from, shown_.begin() + to);
  quiet_ = true;
  SetItemCount(true);
  quiet_ = false;
  Reselect(before, selected, focus, changed);
}

void TreeGrid::Expand(RowId row, bool open) {
  const long index = IndexOf(row);
  if (index < 0) {
    // A hidden row only remembers the wish; it shows open when its parents do.
    if (open) {
      expanded_.insert(row);
    } else {
      expanded_.erase(row);
    }
    return;
  }
  if (open) {
    Open(index);
  } else {
    Close(index);
  }
}

// Sorting

void TreeGrid::Sort(int column, bool ascending) {
  if (column >= 0) model_.Sort(column, ascending);
  SetSortArrow(column, ascending);
  Refresh();
  const int focus = ListView_GetNextItem(Handle(), -1, LVNI_FOCUSED);
  if (focus >= 0) ListView_EnsureVisible(Handle(), focus, FALSE);
}

void TreeGrid::SetSortArrow(int column, bool ascending) {
  sortColumn_ = column;
  sortAscending_ = ascending;
  const HWND header = ListView_GetHeader(Handle());
  if (!header) return;
  for (std::size_t k = 0; k < viewColumns_.size(); ++k) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    Header_GetItem(header, static_cast<int>(k), &item);
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (viewColumns_[k] == column) item.fmt |= ascending ? HDF_SORTUP : HDF_SORTDOWN;
    Header_SetItem(header, static_cast<int>(k), &item);
  }
}

// Checks

void TreeGrid::SetChecked(RowId row, bool checked) {
  CheckRow(model_, row, checked ? Check::kChecked : Check::kUnchecked);
  Invalidate();
}

void TreeGrid::ToggleChecks(std::size_t index) {
  const RowId row = shown_[index].id;
  const Check current = model_.CheckOf(row);
  if (current == Check::kNone) return;
  const Check next = ToggledCheck(current);
  CheckRow(model_, row, next);
  Invalidate();
  if (OnChecked) OnChecked(row);
}

// Selection

RowId TreeGrid::FocusedRow() const {
  const int index = ListView_GetNextItem(Handle(), -1, LVNI_FOCUSED);
  return index >= 0 && static_cast<std::size_t>(index) < shown_.size() ? shown_[index].id : kNoRow;
}

RowId TreeGrid::SelectedRow() const {
  // With nothing selected the list view would look at every row.
  if (ListView_GetSelectedCount(Handle()) <= 0) return kNoRow;
  const int index = ListView_GetNextItem(Handle(), -1, LVNI_SELECTED);
  return index >= 0 && static_cast<std::size_t>(index) < shown_.size() ? shown_[index].id : kNoRow;
}

std::vector<RowId> TreeGrid::Selected() const {
  std::vector<RowId> rows;
  for (const long index : SelectedIndexes()) rows.push_back(shown_[index].id);
  return rows;
}

void TreeGrid::SelectIndex(long index) {
  if (index < 0 || static_cast<std::size_t>(index) >= shown_.size()) return;
  Deselect(SelectedIndexes());
  ListView_SetItemState(Handle(), index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetSelectionMark(Handle(), index);
  ListView_EnsureVisible(Handle(), index, FALSE);
}

void TreeGrid::Select(RowId row) {
  std::vector<RowId> parents;
  for (RowId parent = model_.Parent(row); parent != kNoRow; parent = model_.Parent(parent)) parents.push_back(parent);
  for (auto parent = parents.rbegin(); parent != parents.rend(); ++parent) Expand(*parent);
  SelectIndex(IndexOf(row));
}

RECT TreeGrid::RowBounds(RowId row) const {
  RECT bounds{};
  const long index = IndexOf(row);
  if (index >= 0) ListView_GetItemRect(Handle(), index, &bounds, LVIR_BOUNDS);
  return bounds;
}

void TreeGrid::SelectionChanged() {
  if (quiet_ || selectionPending_) return;
  selectionPending_ = true;
  ::PostMessageW(Handle(), kSelectionChanged, 0, 0);
}

// Mouse and keyboard

bool TreeGrid::OnMouseDown(POINT point, bool doubleClick) {
  LVHITTESTINFO hit{};
  hit.pt = point;
  const int index = ListView_HitTest(Handle(), &hit);
  if (index < 0 || static_cast<std::size_t>(index) >= shown_.size()) return false;
  RECT row;
  ListView_GetItemRect(Handle(), index, &row, LVIR_BOUNDS);
  HDC dc = ::GetDC(Handle());
  const FirstCell cell = Layout(index, row, dc);
  ::ReleaseDC(Handle(), dc);
  const RowId id = shown_[index].id;
  if (::PtInRect(&cell.expander, point) && model_.HasChildren(id)) {
    Focus();
    Expand(id, !IsExpanded(id));
    return true;
  }
  if (::PtInRect(&cell.check, point)) {
    Focus();
    ToggleChecks(index);
    return true;
  }
  if (doubleClick) {
    Default(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    if (options_.tree && model_.HasChildren(id)) Expand(id, !IsExpanded(id));
    if (OnDoubleClick) OnDoubleClick(id);
    return true;
  }
  return false;
}

bool TreeGrid::OnKey(WPARAM key) {
  const long focus = ListView_GetNextItem(Handle(), -1, LVNI_FOCUSED);
  if (focus < 0 || static_cast<std::size_t>(focus) >= shown_.size()) return false;
  const RowId row = shown_[focus].id;
  switch (key) {
    case VK_SPACE: {
      const Check current = model_.CheckOf(row);
      if (current == Check::kNone) return true;
      const Check next = ToggledCheck(current);
      std::vector<RowId> rows = Selected();
      if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
      for (const RowId each : rows) {
        if (model_.CheckOf(each) == Check::kNone) continue;
        CheckRow(model_, each, next);
        if (OnChecked) OnChecked(each);
      }
      Invalidate();
      return true;
    }
    case L'+': Expand(row); return true;
    case L'-': Expand(row, false); return true;
    case VK_RIGHT:
      if (!options_.tree) return false;
      if (!IsExpanded(row)) {
        if (model_.HasChildren(row)) Expand(row);
      } else if (static_cast<std::size_t>(focus) + 1 < shown_.size() && shown_[focus + 1].depth > shown_[focus].depth) {
        SelectIndex(focus + 1);
      }
      return true;
    case VK_LEFT:
      if (!options_.tree) return false;
      if (IsExpanded(row) && model_.HasChildren(row)) {
        Expand(row, false);
      } else if (const RowId parent = model_.Parent(row); parent != kNoRow) {
        SelectIndex(IndexOf(parent));
      }
      return true;
  }
  return false;
}

LRESULT TreeGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kSelectionChanged:
      selectionPending_ = false;
      if (OnSelectionChanged) OnSelectionChanged();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (OnMouseDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, message == WM_LBUTTONDBLCLK)) return 0;
      break;
    case WM_KEYDOWN:
      if ((wParam == VK_SPACE || wParam == VK_LEFT || wParam == VK_RIGHT) && OnKey(wParam)) return 0;
      break;
    case WM_CHAR:
      // Space ticks and +/- open and close; none of them may start a search for a row.
      if (wParam == L' ') return 0;
      if ((wParam == L'+' || wParam == L'-') && options_.tree) {
        OnKey(wParam);
        return 0;
      }
      break;
    case WM_CONTEXTMENU: {
      if (!OnContextMenu) break;
      POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (lParam == -1) {
        // From the keyboard: below the focused row, or at the top of the list.
        RECT row{0, 0, Scale(20), 0};
        const int focus = ListView_GetNextItem(Handle(), -1, LVNI_FOCUSED);
        if (focus >= 0) ListView_GetItemRect(Handle(), focus, &row, LVIR_LABEL);
        screen = {row.left + Scale(20), row.bottom};
        ::ClientToScreen(Handle(), &screen);
      } else if (const HWND header = ListView_GetHeader(Handle())) {
        RECT bounds;
        ::GetWindowRect(header, &bounds);
        if (::IsWindowVisible(header) && ::PtInRect(&bounds, screen)) break;
      }
      OnContextMenu(screen);
      return 0;
    }
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<NMHDR*>(lParam);
      if (header.hwndFrom != ListView_GetHeader(Handle())) break;
      if (header.code == HDN_BEGINTRACKW || header.code == HDN_BEGINTRACKA || header.code == HDN_DIVIDERDBLCLICKW ||
          header.code == HDN_DIVIDERDBLCLICKA) {
        const int k = reinterpret_cast<const NMHEADERW&>(header).iItem;
        if (k >= 0 && static_cast<std::size_t>(k) < viewColumns_.size() && !columns_[viewColumns_[k]].resizable) {
          return TRUE;
        }
      }
      break;
    }
    case WM_SIZE: {
      const LRESULT result = Default(message, wParam, lParam);
      FitFillingColumn();
      if (shown_.empty()) Invalidate();
      return result;
    }
    case WM_SETFONT: {
      const LRESULT result = Default(message, wParam, lParam);
      if (boldFont_) ::DeleteObject(boldFont_);
      LOGFONTW font{};
      ::GetObjectW(reinterpret_cast<HFONT>(wParam), sizeof font, &font);
      font.lfWeight = FW_BOLD;
      boldFont_ = ::CreateFontIndirectW(&font);
      return result;
    }
    case WM_THEMECHANGED:
      CloseThemes();
      OpenThemes();
      break;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      if (shown_.empty() && !emptyText_.empty()) {
        const LRESULT result = Default(message, wParam, lParam);
        HDC dc = message == WM_PRINTCLIENT ? reinterpret_cast<HDC>(wParam) : ::GetDC(Handle());
        PaintEmptyText(dc);
        if (message == WM_PAINT) ::ReleaseDC(Handle(), dc);
        return result;
      }
      break;
  }
  return Control::WindowProc(message, wParam, lParam);
}

// Notifications that the list view sends its parent

std::optional<LRESULT> TreeGrid::OnNotify(NMHDR& header) {
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(header).item;
      if (item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= shown_.size()) return 0;
      if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        const int column = item.iSubItem < static_cast<int>(viewColumns_.size()) ? viewColumns_[item.iSubItem] : -1;
        const std::wstring text = column >= 0 ? model_.Text(shown_[item.iItem].id, column) : std::wstring();
        const std::size_t length = std::min<std::size_t>(text.size(), item.cchTextMax - 1);
        std::wmemcpy(item.pszText, text.data(), length);
        item.pszText[length] = L'\0';
      }
      if (item.mask & LVIF_IMAGE) item.iImage = I_IMAGENONE;
      if (item.mask & LVIF_INDENT) item.iIndent = 0;
      return 0;
    }
    case LVN_ODCACHEHINT: {
      const auto& hint = reinterpret_cast<NMLVCACHEHINT&>(header);
      std::vector<RowId> rows;
      for (int i = std::max(0, hint.iFrom); i <= hint.iTo && static_cast<std::size_t>(i) < shown_.size(); ++i) {
        rows.push_back(shown_[i].id);
      }
      if (!rows.empty()) model_.Prefetch(rows);
      return 0;
    }
    case LVN_ODFINDITEMW: {
      // Typing finds the next row whose first column begins with what was typed.
      const auto& find = reinterpret_cast<NMLVFINDITEMW&>(header);
      if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz || viewColumns_.empty()) return -1;
      const std::size_t count = shown_.size();
      const std::size_t start = find.iStart >= 0 ? static_cast<std::size_t>(find.iStart) : 0;
      for (std::size_t n = 0; n < count; ++n) {
        const std::size_t i = (start + n) % count;
        if (formats::StartsText(model_.Text(shown_[i].id, viewColumns_[0]), find.lvfi.psz)) {
          return static_cast<LRESULT>(i);
        }
      }
      return -1;
    }
    case LVN_COLUMNCLICK: {
      const int k = reinterpret_cast<NMLISTVIEW&>(header).iSubItem;
      if (k < 0 || static_cast<std::size_t>(k) >= viewColumns_.size()) return 0;
      const int column = viewColumns_[k];
      if (!columns_[column].sortable) return 0;
      Sort(column, column == sortColumn_ ? !sortAscending_ : true);
      return 0;
    }
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<NMLISTVIEW&>(header);
      if ((change.uChanged & LVIF_STATE) && ((change.uNewState ^ change.uOldState) & (LVIS_SELECTED | LVIS_FOCUSED))) {
        SelectionChanged();
      }
      return 0;
    }
    case LVN_ODSTATECHANGED: SelectionChanged(); return 0;
    case NM_CUSTOMDRAW: return CustomDraw(reinterpret_cast<NMLVCUSTOMDRAW&>(header));
  }
  return std::nullopt;
}

}  // namespace ui
