#include "ui/tree_grid.h"

#include <shellapi.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "support/support.h"
#include "ui/form.h"

namespace ui {
namespace {

std::uint32_t Mix(std::uint32_t value) {
  value ^= value >> 16;
  value *= 0x7feb352d;
  value ^= value >> 15;
  value *= 0x846ca68b;
  return value ^ (value >> 16);
}

std::wstring Kilobytes(std::uint64_t bytes) {
  std::wstring digits = std::to_wstring((bytes + 1023) / 1024), text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += L',';
    text += digits[i];
  }
  return text + L" KB";
}

// Folders of files whose names, sizes and ratings are made from their numbers, so that a million rows cost only
// their order and their check states. Folder f is row f; file j of folder f is row folders + f * files + j.
class FilesModel : public TreeGridModel {
 public:
  enum Column { kName, kSize, kRating, kType };

  FilesModel(RowId folders, RowId files)
      : folders_(folders),
        files_(files),
        top_(folders),
        order_(std::size_t{folders} * files),
        checks_(folders + order_.size(), Check::kUnchecked) {
    std::iota(top_.begin(), top_.end(), RowId{0});
    std::iota(order_.begin(), order_.end(), folders);
    SHFILEINFOW info{};
    images =
        reinterpret_cast<HIMAGELIST>(::SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                                                      SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    folderIcon_ = info.iIcon;
    for (std::size_t i = 0; i < kTypes.size(); ++i) {
      ::SHGetFileInfoW((L"x" + std::wstring(kTypes[i].extension)).c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                       SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
      typeIcons_[i] = info.iIcon;
    }
  }

  bool IsFolder(RowId row) const { return row < folders_; }
  RowId FileRow(RowId folder, RowId file) const { return folders_ + folder * files_ + file; }
  std::uint64_t Size(RowId row) const { return IsFolder(row) ? 0 : Mix(row) % 50'000'000; }
  int Rating(RowId row) const { return static_cast<int>(Mix(row * 7 + 1) % 101); }
  Check StateOf(RowId row) const { return checks_[row]; }

  std::size_t ChildCount(RowId parent) override {
    return parent == kNoRow ? top_.size() : IsFolder(parent) ? files_ : 0;
  }
  RowId Child(RowId parent, std::size_t index) override {
    return parent == kNoRow ? top_[index] : order_[std::size_t{parent} * files_ + index];
  }
  RowId Parent(RowId row) override { return IsFolder(row) ? kNoRow : (row - folders_) / files_; }
  std::wstring Text(RowId row, int column) override {
    switch (column) {
      case kName: {
        if (IsFolder(row)) {
          const std::wstring name = kFolders[row % kFolders.size()];
          return row < kFolders.size() ? name : name + L" (" + std::to_wstring(row / kFolders.size() + 1) + L")";
        }
        const std::uint32_t mixed = Mix(row);
        return std::wstring(kStems[mixed % kStems.size()]) + L"-" + std::to_wstring(row - folders_) +
               kTypes[(mixed >> 8) % kTypes.size()].extension;
      }
      case kSize: return IsFolder(row) ? std::wstring() : Kilobytes(Size(row));
      case kRating: return IsFolder(row) ? std::wstring() : std::to_wstring(Rating(row));
      case kType: return IsFolder(row) ? L"File folder" : kTypes[(Mix(row) >> 8) % kTypes.size()].name;
    }
    return {};
  }
  int Icon(RowId row) override { return IsFolder(row) ? folderIcon_ : typeIcons_[(Mix(row) >> 8) % kTypes.size()]; }
  Check CheckOf(RowId row) override { return checks_[row]; }
  void SetCheck(RowId row, Check state) override { checks_[row] = state; }
  void Sort(int column, bool ascending) override {
    const auto before = [&](RowId a, RowId b) {
      const bool less = column == kSize ? Size(a) < Size(b) : column == kRating ? Rating(a) < Rating(b) : a < b;
      const bool greater = column == kSize ? Size(b) < Size(a) : column == kRating ? Rating(b) < Rating(a) : b < a;
      return ascending ? less : greater;
    };
    std::stable_sort(top_.begin(), top_.end(), before);
    for (std::size_t folder = 0; folder < folders_; ++folder) {
      std::stable_sort(order_.begin() + folder * files_, order_.begin() + (folder + 1) * files_, before);
    }
  }

  HIMAGELIST images = nullptr;

 private:
  struct Type {
    const wchar_t *extension, *name;
  };
  static constexpr std::array<const wchar_t*, 8> kFolders{L"Documents", L"Pictures", L"Music", L"Downloads",
                                                          L"Projects",  L"Invoices", L"Games", L"Backups"};
  static constexpr std::array<const wchar_t*, 6> kStems{L"report", L"holiday", L"invoice",
                                                        L"setup",  L"notes",   L"track"};
  static constexpr std::array<Type, 5> kTypes{{{L".docx", L"Document"},
                                               {L".jpg", L"JPEG image"},
                                               {L".mp3", L"MP3 audio"},
                                               {L".exe", L"Application"},
                                               {L".txt", L"Text Document"}}};
  RowId folders_, files_;
  std::vector<RowId> top_, order_;
  std::vector<Check> checks_;
  int folderIcon_ = 0;
  std::array<int, kTypes.size()> typeIcons_{};
};

class GridForm : public Form {
 public:
  explicit GridForm(TreeGridModel& model, TreeGridOptions options = {})
      : Form(nullptr, L"Files"), grid(*this, model, options) {
    grid.SetColumns({{L"Name", 220},
                     {L"Size", 90, Align::kRight},
                     {L"Rating", 80, Align::kLeft, false, true, false, false},
                     {L"Type", 110, Align::kLeft, true, true, true}});
    SetLayout(Column({Stretch(grid)}));
    FitToContent(620, 360);
    ShowModeless();
    test::Pump();
  }
  TreeGrid grid;
};

void Send(TreeGrid& grid, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  ::SendMessageW(grid.Handle(), message, wParam, lParam);
}

void ClickAt(TreeGrid& grid, POINT point, bool twice = false) {
  const LPARAM at = MAKELPARAM(point.x, point.y);
  Send(grid, WM_LBUTTONDOWN, MK_LBUTTON, at);
  Send(grid, WM_LBUTTONUP, 0, at);
  if (twice) {
    Send(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    Send(grid, WM_LBUTTONUP, 0, at);
  }
}

// The middle of a row's glyph and check box: each level and part is 16 pixels wide, after a lead of 2.
POINT Expander(TreeGrid& grid, RowId row, int depth) {
  const RECT bounds = grid.RowBounds(row);
  return {bounds.left + Scale(2) + depth * Scale(16) + Scale(8), (bounds.top + bounds.bottom) / 2};
}
POINT CheckBox(TreeGrid& grid, RowId row, int depth) {
  POINT point = Expander(grid, row, depth);
  point.x += Scale(16);
  return point;
}

void Click(HWND header, int item) {
  RECT bounds;
  Header_GetItemRect(header, item, &bounds);
  const LPARAM at = MAKELPARAM((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
  ::SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageW(header, WM_LBUTTONUP, 0, at);
}

int SortArrow(TreeGrid& grid, int item) {
  HDITEMW header{};
  header.mask = HDI_FORMAT;
  Header_GetItem(ListView_GetHeader(grid.Handle()), item, &header);
  return header.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

TEST(TreeGrid, ShowsAMillionRowsAndOpensThemByGlyphAndKeys) {
  FilesModel model(1000, 1000);
  GridForm form(model);
  TreeGrid& grid = form.grid;
  EXPECT_EQ(grid.ShownCount(), 1000u);

  ClickAt(grid, Expander(grid, 0, 0));
  ASSERT_EQ(grid.ShownCount(), 2000u);
  EXPECT_EQ(grid.ShownRow(1), model.FileRow(0, 0));
  EXPECT_EQ(grid.ShownRow(1001), 1u);

  // Right goes into an open row, Left back to its parent; - and + close and open it.
  grid.Select(0);
  Send(grid, WM_KEYDOWN, VK_RIGHT);
  EXPECT_EQ(grid.FocusedRow(), model.FileRow(0, 0));
  Send(grid, WM_KEYDOWN, VK_LEFT);
  EXPECT_EQ(grid.FocusedRow(), 0u);
  Send(grid, WM_CHAR, L'-');
  EXPECT_EQ(grid.ShownCount(), 1000u);
  EXPECT_FALSE(grid.IsExpanded(0));
  Send(grid, WM_CHAR, L'+');
  EXPECT_EQ(grid.ShownCount(), 2000u);
  Send(grid, WM_KEYDOWN, VK_RIGHT);
  Send(grid, WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(grid.SelectedRow(), model.FileRow(0, 1));

  // Every row open: the list view holds all of them, and the last one can be shown.
  for (RowId folder = 0; folder < 1000; ++folder) grid.Expand(folder);
  EXPECT_EQ(grid.ShownCount(), 1'001'000u);
  EXPECT_EQ(ListView_GetItemCount(grid.Handle()), 1'001'000);
  EXPECT_EQ(grid.SelectedRow(), model.FileRow(0, 1));
  grid.Select(model.FileRow(999, 999));
  EXPECT_EQ(grid.FocusedRow(), model.FileRow(999, 999));
  EXPECT_GT(ListView_GetTopIndex(grid.Handle()), 1'000'000 - 40);
  // A closed row keeps the open state of those below it.
  grid.Expand(999, false);
  EXPECT_EQ(grid.FocusedRow(), 999u) << "the focus moves from a hidden row to the row that was closed";
  EXPECT_EQ(grid.ShownCount(), 1'000'000u);
}

TEST(TreeGrid, TicksReachChildrenAndParentsShowMixed) {
  FilesModel model(1000, 1000);
  GridForm form(model, {.multipleSelection = true});
  TreeGrid& grid = form.grid;
  std::vector<RowId> ticked;
  grid.OnChecked = [&](RowId row) { ticked.push_back(row); };
  grid.Expand(1);
  grid.Select(1);
  Send(grid, WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(model.StateOf(1), Check::kChecked);
  for (RowId file = 0; file < 1000; ++file) ASSERT_EQ(model.StateOf(model.FileRow(1, file)), Check::kChecked);
  EXPECT_EQ(model.StateOf(0), Check::kUnchecked);
  EXPECT_EQ(model.StateOf(model.FileRow(2, 0)), Check::kUnchecked);

  const RowId fifth = model.FileRow(1, 4);
  ClickAt(grid, CheckBox(grid, fifth, 1));
  EXPECT_EQ(model.StateOf(fifth), Check::kUnchecked);
  EXPECT_EQ(model.StateOf(1), Check::kMixed);
  EXPECT_EQ(grid.SelectedRow(), 1u) << "a click on a check box leaves the selection alone";
  ClickAt(grid, CheckBox(grid, fifth, 1));
  EXPECT_EQ(model.StateOf(1), Check::kChecked);
  EXPECT_EQ(ticked, (std::vector<RowId>{1, fifth, fifth}));

  // Space ticks every selected row to the state that the focused one takes.
  const long first = grid.IndexOf(model.FileRow(1, 0));
  ListView_SetItemState(grid.Handle(), first, LVIS_SELECTED, LVIS_SELECTED);
  Send(grid, WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(model.StateOf(1), Check::kUnchecked);
  EXPECT_EQ(model.StateOf(model.FileRow(1, 0)), Check::kUnchecked);
}

// A small tree: top{a{a1, a2}, b (no box){b1}}.
class SmallTree : public TreeGridModel {
 public:
  enum : RowId { kTop, kA, kA1, kA2, kB, kB1 };
  std::vector<Check> checks{Check::kUnchecked, Check::kUnchecked, Check::kUnchecked,
                            Check::kUnchecked, Check::kNone,      Check::kUnchecked};
  std::size_t ChildCount(RowId row) override { return Children(row).size(); }
  RowId Child(RowId row, std::size_t index) override { return Children(row)[index]; }
  RowId Parent(RowId row) override {
    static constexpr std::array<RowId, 6> parents{kNoRow, kTop, kA, kA, kTop, kB};
    return parents[row];
  }
  std::wstring Text(RowId row, int) override { return std::to_wstring(row); }
  Check CheckOf(RowId row) override { return checks[row]; }
  void SetCheck(RowId row, Check state) override { checks[row] = state; }

 private:
  std::vector<RowId> Children(RowId row) {
    switch (row) {
      case kNoRow: return {kTop};
      case kTop: return {kA, kB};
      case kA: return {kA1, kA2};
      case kB: return {kB1};
    }
    return {};
  }
};

TEST(TreeGridChecks, MixedRisesThroughLevelsAndPassesOverRowsWithoutBox) {
  using C = Check;
  struct Step {
    RowId row;
    C state;
    std::vector<C> after;  // top, a, a1, a2, b, b1
  };
  const std::vector<Step> steps{
      {SmallTree::kA1, C::kChecked, {C::kMixed, C::kMixed, C::kChecked, C::kUnchecked, C::kNone, C::kUnchecked}},
      {SmallTree::kA2, C::kChecked, {C::kChecked, C::kChecked, C::kChecked, C::kChecked, C::kNone, C::kUnchecked}},
      {SmallTree::kTop,
       C::kUnchecked,
       {C::kUnchecked, C::kUnchecked, C::kUnchecked, C::kUnchecked, C::kNone, C::kUnchecked}},
      {SmallTree::kTop, C::kChecked, {C::kChecked, C::kChecked, C::kChecked, C::kChecked, C::kNone, C::kChecked}},
      {SmallTree::kB, C::kUnchecked, {C::kChecked, C::kChecked, C::kChecked, C::kChecked, C::kNone, C::kChecked}},
      {SmallTree::kB1, C::kUnchecked, {C::kChecked, C::kChecked, C::kChecked, C::kChecked, C::kNone, C::kUnchecked}},
  };
  SmallTree tree;
  for (const Step& step : steps) {
    CheckRow(tree, step.row, step.state);
    EXPECT_EQ(tree.checks, step.after) << "after row " << step.row;
  }
  EXPECT_EQ(ToggledCheck(C::kMixed), C::kChecked);
}

TEST(TreeGrid, SortsByHeaderClickKeepingOpenRowsAndSelection) {
  FilesModel model(1000, 1000);
  GridForm form(model);
  TreeGrid& grid = form.grid;
  grid.Expand(3);
  const RowId chosen = model.FileRow(3, 500);
  grid.Select(chosen);
  const HWND header = ListView_GetHeader(grid.Handle());

  Click(header, FilesModel::kSize);
  EXPECT_EQ(grid.SortColumn(), FilesModel::kSize);
  EXPECT_TRUE(grid.SortAscending());
  EXPECT_EQ(SortArrow(grid, FilesModel::kSize), HDF_SORTUP);
  EXPECT_EQ(SortArrow(grid, FilesModel::kName), 0);
  EXPECT_TRUE(grid.IsExpanded(3));
  EXPECT_EQ(grid.SelectedRow(), chosen);
  const long folder = grid.IndexOf(3);
  ASSERT_GE(folder, 0);
  for (long i = folder + 2; i <= folder + 1000; ++i) {
    ASSERT_LE(model.Size(grid.ShownRow(i - 1)), model.Size(grid.ShownRow(i)));
  }
  const long index = grid.IndexOf(chosen);
  EXPECT_TRUE(index >= ListView_GetTopIndex(grid.Handle()) &&
              index < ListView_GetTopIndex(grid.Handle()) + ListView_GetCountPerPage(grid.Handle()))
      << "the selected row stays in view";

  Click(header, FilesModel::kSize);
  EXPECT_FALSE(grid.SortAscending());
  EXPECT_EQ(SortArrow(grid, FilesModel::kSize), HDF_SORTDOWN);
  EXPECT_GE(model.Size(grid.ShownRow(folder + 1)), model.Size(grid.ShownRow(folder + 2)));
  // The rating column is not sortable: its header does nothing.
  Click(header, FilesModel::kRating);
  EXPECT_EQ(grid.SortColumn(), FilesModel::kSize);
}

TEST(TreeGrid, ReportsSelectionOnceAndOffersMenuAndDoubleClick) {
  FilesModel model(10, 10);
  GridForm form(model);
  TreeGrid& grid = form.grid;
  int changes = 0;
  std::vector<RowId> doubleClicked;
  std::optional<POINT> menuAt;
  grid.OnSelectionChanged = [&] { ++changes; };
  grid.OnDoubleClick = [&](RowId row) { doubleClicked.push_back(row); };
  grid.OnContextMenu = [&](POINT at) { menuAt = at; };
  grid.Focus();
  grid.Select(0);
  test::Pump();
  changes = 0;
  Send(grid, WM_KEYDOWN, VK_DOWN);
  Send(grid, WM_KEYUP, VK_DOWN);
  test::Pump();
  EXPECT_EQ(grid.SelectedRow(), 1u);
  EXPECT_EQ(changes, 1);

  // A double click on the text of a folder opens it; one on a file only tells.
  const RECT folder = grid.RowBounds(1);
  ClickAt(grid, {folder.left + Scale(120), (folder.top + folder.bottom) / 2}, true);
  EXPECT_TRUE(grid.IsExpanded(1));
  const RECT file = grid.RowBounds(model.FileRow(1, 0));
  ClickAt(grid, {file.left + Scale(120), (file.top + file.bottom) / 2}, true);
  EXPECT_EQ(doubleClicked, (std::vector<RowId>{1, model.FileRow(1, 0)}));

  // Closing the folder of the selected file selects the folder, and says so.
  test::Pump();
  changes = 0;
  grid.Expand(1, false);
  test::Pump();
  EXPECT_EQ(grid.SelectedRow(), 1u);
  EXPECT_EQ(changes, 1);

  Send(grid, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(grid.Handle()), -1);
  ASSERT_TRUE(menuAt.has_value());
  RECT screen;
  ::GetWindowRect(grid.Handle(), &screen);
  EXPECT_TRUE(::PtInRect(&screen, *menuAt));
}

class GrowingList : public ListModel {
 public:
  std::vector<std::wstring> names;
  std::size_t Count() override { return names.size(); }
  std::wstring Text(RowId row, int column) override { return column == 0 ? names[row] : L"-"; }
};

TEST(TreeGrid, BatchesAppendWithoutLosingTheViewAndColumnsHide) {
  GrowingList list;
  GridForm form(list, {.tree = false});
  TreeGrid& grid = form.grid;
  grid.SetEmptyText(L"No files were found.");
  ::UpdateWindow(grid.Handle());
  test::Screenshot(form.Handle(), L"tree-grid-empty");

  for (int batch = 0; batch < 5; ++batch) {
    for (int i = 0; i < 1000; ++i) list.names.push_back(L"file " + std::to_wstring(batch * 1000 + i));
    grid.RowsAppended();
    if (batch == 1) {
      grid.Select(1500);
      ListView_EnsureVisible(grid.Handle(), 1500, FALSE);
    }
  }
  EXPECT_EQ(ListView_GetItemCount(grid.Handle()), 5000);
  EXPECT_EQ(grid.SelectedRow(), 1500u);
  EXPECT_GT(ListView_GetTopIndex(grid.Handle()), 1400);

  // A hidden column takes its cells with it; the one that fills takes the room that is left.
  wchar_t text[64] = {};
  grid.ShowColumn(FilesModel::kSize, false);
  ListView_GetItemText(grid.Handle(), 1500, 1, text, 64);
  EXPECT_STREQ(text, L"-");
  ListView_GetItemText(grid.Handle(), 1500, 0, text, 64);
  EXPECT_STREQ(text, L"file 1500");
  EXPECT_FALSE(grid.ColumnVisible(FilesModel::kSize));
  EXPECT_EQ(
      grid.ColumnWidth(FilesModel::kName) + grid.ColumnWidth(FilesModel::kRating) + grid.ColumnWidth(FilesModel::kType),
      grid.ClientRect().right);
  grid.ShowColumn(FilesModel::kSize, true);
  EXPECT_EQ(grid.ColumnWidth(FilesModel::kSize), Scale(90));

  list.names.clear();
  grid.Reload();
  EXPECT_EQ(grid.ShownCount(), 0u);
  EXPECT_EQ(grid.SelectedRow(), kNoRow);
}

TEST(TreeGrid, DrawsTallRowsAndThePaintersCells) {
  FilesModel model(1000, 1000);
  GridForm form(model, {.multipleSelection = true});
  TreeGrid& grid = form.grid;
  grid.SetImages(model.images);
  grid.SetRowHeight(grid.LineHeight() + Scale(8));
  int painted = 0;
  grid.OnPaintCell = [&](TreeGridCell& cell) {
    if (model.IsFolder(cell.row)) {
      cell.bold = true;
      return false;
    }
    if (cell.column == FilesModel::kSize && model.Size(cell.row) > 40'000'000) cell.colour = RGB(200, 30, 30);
    if (cell.column != FilesModel::kRating) return false;
    ++painted;
    RECT bar = cell.bounds;
    ::InflateRect(&bar, -Scale(4), -Scale(4));
    DrawBar(cell.dc, bar, model.Rating(cell.row), RGB(247, 56, 9), RGB(0, 255, 100), RGB(200, 200, 200));
    return true;
  };
  grid.Expand(0);
  grid.Expand(2);
  grid.SetChecked(model.FileRow(0, 1), true);
  grid.SetChecked(2, true);
  grid.Sort(FilesModel::kName, true);
  grid.Focus();
  grid.Select(model.FileRow(0, 3));
  ListView_SetItemState(grid.Handle(), grid.IndexOf(model.FileRow(0, 4)), LVIS_SELECTED, LVIS_SELECTED);
  grid.Invalidate();
  ::UpdateWindow(grid.Handle());
  EXPECT_GT(painted, 10);
  const RECT row = grid.RowBounds(0);
  EXPECT_EQ(row.bottom - row.top, grid.LineHeight() + Scale(8));
  test::Screenshot(form.Handle(), L"tree-grid");
}

}  // namespace
}  // namespace ui
