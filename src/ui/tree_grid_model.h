// What a tree-grid shows, asked of the program's own data. The grid keeps only which rows are open and in view; the
// records, their order and their check states belong to the model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace ui {

// A model's name for one of its rows, such as an index into its vector of records. It must stay the same while the
// row lives, through sorting and through rows being added.
using RowId = std::uint32_t;
// No row; as a parent, the top of the tree.
inline constexpr RowId kNoRow = ~RowId{0};

enum class Check : std::uint8_t { kNone, kUnchecked, kChecked, kMixed };

class TreeGridModel {
 public:
  virtual ~TreeGridModel() = default;

  // The rows below `parent` (kNoRow: the top rows), in the order shown.
  virtual std::size_t ChildCount(RowId parent) = 0;
  virtual RowId Child(RowId parent, std::size_t index) = 0;
  // kNoRow for a top row.
  virtual RowId Parent(RowId row) = 0;
  // Whether the row can be opened. A model that makes children only when asked answers this without making them,
  // and makes them in Expanding.
  virtual bool HasChildren(RowId row) { return ChildCount(row) > 0; }
  virtual void Expanding(RowId) {}

  virtual std::wstring Text(RowId row, int column) = 0;
  // An index into the grid's image list, or -1 for none.
  virtual int Icon(RowId) { return -1; }
  // kNone: the row has no check box.
  virtual Check CheckOf(RowId) { return Check::kNone; }
  virtual void SetCheck(RowId, Check) {}

  // Puts the rows of every level in the order of a column.
  virtual void Sort(int /*column*/, bool /*ascending*/) {}
  // The rows that are about to be drawn, so that a model can look up what they show in one go.
  virtual void Prefetch(std::span<const RowId>) {}
};

// A model without levels: rows 0 to Count() - 1.
class ListModel : public TreeGridModel {
 public:
  virtual std::size_t Count() = 0;

  std::size_t ChildCount(RowId parent) override { return parent == kNoRow ? Count() : 0; }
  RowId Child(RowId, std::size_t index) override { return static_cast<RowId>(index); }
  RowId Parent(RowId) override { return kNoRow; }
  bool HasChildren(RowId) override { return false; }
};

// Ticking a row ticks all rows below it; every row above it then shows ticked, unticked or, when its children
// differ, mixed. Rows without a check box are passed over. A mixed row becomes ticked.
Check ToggledCheck(Check current);
void CheckRow(TreeGridModel& model, RowId row, Check state);
// The state that a parent shows for its children; kNone when none of them has a check box.
Check ChildrenCheck(TreeGridModel& model, RowId parent);

}  // namespace ui
