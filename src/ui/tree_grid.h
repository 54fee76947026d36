// The suite's list and tree of many rows: an owner-data list view that asks a model for what it shows, so that a
// million rows cost no more to show than a thousand. Rows can have children (opened by their glyph or by the
// keyboard), check boxes that follow their children, an icon, and cells that the program paints itself.
#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "ui/app.h"
#include "ui/tree_grid_draw.h"
#include "ui/tree_grid_model.h"
#include "ui/window.h"

namespace ui {

struct TreeGridColumn {
  std::wstring caption;
  int width = 100;  // 96-dpi pixels
  Align align = Align::kLeft;
  bool resizable = true;
  bool visible = true;
  // Takes the width that the other visible columns leave, whenever the grid is resized.
  bool fills = false;
  // A click on its header sorts by it.
  bool sortable = true;
};

struct TreeGridOptions {
  // Rows may have children: the first column shows the levels and their glyphs.
  bool tree = true;
  bool multipleSelection = false;
  bool header = true;
  // Height of a row in screen pixels; 0 for one line of text.
  int rowHeight = 0;
};

// One cell about to be drawn. A painter may change `text`, `colour` and `bold` for the standard drawing, or paint
// the cell itself and return true. The background has been drawn already.
struct TreeGridCell {
  HDC dc;
  // The cell; in the first column, the part right of the glyph, check box and icon.
  RECT bounds;
  RowId row;
  int column;
  bool selected;
  std::wstring text;
  COLORREF colour;
  bool bold = false;
  // The grid's font, and its bold form.
  HFONT font, boldFont;
  Align align;
};

class TreeGrid : public Control {
 public:
  TreeGrid(Window& parent, TreeGridModel& model, TreeGridOptions options = {});
  ~TreeGrid() override;
  SIZE Preferred() const override { return {Scale(320), Scale(200)}; }
  bool FillsWidth() const override { return true; }
  bool FillsHeight() const override { return true; }

  void SetColumns(std::vector<TreeGridColumn> columns);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  void ShowColumn(int column, bool visible);
  bool ColumnVisible(int column) const;
  // In screen pixels, as the user left it.
  int ColumnWidth(int column) const;
  void SetColumnWidth(int column, int pixels);

  // The model's own image list for the icons; the grid does not own it (the shell's list is shared).
  void SetImages(HIMAGELIST images);
  void SetRowHeight(int pixels);
  int RowHeight() const;
  // The height of one line of the grid's font, for rows of several lines.
  int LineHeight() const;
  // Shown in words while there are no rows.
  void SetEmptyText(std::wstring_view text);

  // The model's rows changed in any way: the grid shows them again, keeping open rows, selection and focus.
  void Refresh();
  // The model gained top rows after its last ones, as workers deliver them in batches; only those are added.
  void RowsAppended();
  // The model holds other rows now: all rows are closed and nothing is selected.
  void Reload();

  // Sorts by a column through the model and shows the arrow; -1 for none. A header click toggles the direction
  // of the sorted column and sorts another one ascending.
  void Sort(int column, bool ascending);
  // Only shows the arrow, for a model that keeps its own order.
  void SetSortArrow(int column, bool ascending);
  int SortColumn() const { return sortColumn_; }
  bool SortAscending() const { return sortAscending_; }

  // Rows in view, top to bottom.
  std::size_t ShownCount() const { return shown_.size(); }
  RowId ShownRow(std::size_t index) const { return shown_[index].id; }
  // Its index in view, or -1 when it is not shown (a parent is closed).
  long IndexOf(RowId row) const;

  void Expand(RowId row, bool open = true);
  bool IsExpanded(RowId row) const { return expanded_.contains(row); }
  // Ticks or unticks a row as a click would: children follow and parents show the result.
  void SetChecked(RowId row, bool checked);

  RowId FocusedRow() const;
  // The first selected row, or kNoRow.
  RowId SelectedRow() const;
  std::vector<RowId> Selected() const;
  // Opens its parents, selects and focuses only this row and scrolls it into view.
  void Select(RowId row);
  // Its rectangle in the grid's client area, empty when it is not in view.
  RECT RowBounds(RowId row) const;

  std::function<void()> OnSelectionChanged;
  // After the user ticked or unticked `row` (and the rows that follow it).
  std::function<void(RowId row)> OnChecked;
  std::function<void(RowId row)> OnDoubleClick;
  // At a point of the screen, after the row under it (if any) was selected.
  std::function<void(POINT screen)> OnContextMenu;
  std::function<bool(TreeGridCell& cell)> OnPaintCell;
  // Before `row` is closed; false keeps it open.
  std::function<bool(RowId row)> OnCollapsing;
  // The background of a row that is not selected; CLR_INVALID keeps the window's colour.
  std::function<COLORREF(RowId row)> OnRowBackground;

 protected:
  std::optional<LRESULT> OnNotify(NMHDR& header) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Shown {
    RowId id;
    std::uint32_t depth;
  };
  // Where the parts of a row's first cell lie.
  struct FirstCell {
    RECT expander, check, icon, text;
  };

  void InsertColumns();
  void FitFillingColumn();
  void SetItemCount(bool keepView);
  std::vector<long> SelectedIndexes() const;
  void Deselect(const std::vector<long>& selected);
  // Moves the selection from the rows `before` to rows by their new indexes (-1: gone), telling the program only
  // when `changed`.
  void Reselect(const std::vector<long>& before, const std::vector<long>& after, long focus, bool changed);
  void AppendTree(RowId parent, std::uint32_t depth, std::vector<Shown>& into);
  void Rebuild(bool keepState);
  void Open(std::size_t index);
  void Close(std::size_t index);
  void ToggleChecks(std::size_t index);
  void SelectIndex(long index);
  void SelectionChanged();
  FirstCell Layout(std::size_t index, const RECT& row, HDC dc) const;
  LRESULT CustomDraw(NMLVCUSTOMDRAW& draw);
  void PaintRow(HDC dc, std::size_t index);
  void PaintEmptyText(HDC dc);
  bool OnMouseDown(POINT point, bool doubleClick);
  bool OnKey(WPARAM key);
  void OpenThemes();
  void CloseThemes();

  TreeGridModel& model_;
  TreeGridOptions options_;
  std::vector<TreeGridColumn> columns_;
  // The model columns of the list view's columns, left to right.
  std::vector<int> viewColumns_;
  std::vector<Shown> shown_;
  std::size_t topCount_ = 0;
  std::unordered_set<RowId> expanded_;
  HIMAGELIST images_ = nullptr, rowSizer_ = nullptr;
  HTHEME treeTheme_ = nullptr, buttonTheme_ = nullptr;
  HFONT boldFont_ = nullptr;
  std::wstring emptyText_;
  int sortColumn_ = -1;
  bool sortAscending_ = true;
  bool quiet_ = false, selectionPending_ = false;
};

}  // namespace ui
