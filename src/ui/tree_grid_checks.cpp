#include <vector>

#include "ui/tree_grid_model.h"

namespace ui {
namespace {

// Every row below `row` takes `state`; an explicit stack, as a tree may be deep.
void CheckBelow(TreeGridModel& model, RowId row, Check state) {
  std::vector<RowId> pending{row};
  while (!pending.empty()) {
    const RowId parent = pending.back();
    pending.pop_back();
    const std::size_t count = model.ChildCount(parent);
    for (std::size_t i = 0; i < count; ++i) {
      const RowId child = model.Child(parent, i);
      if (model.CheckOf(child) != Check::kNone) model.SetCheck(child, state);
      pending.push_back(child);
    }
  }
}

}  // namespace

Check ToggledCheck(Check current) { return current == Check::kChecked ? Check::kUnchecked : Check::kChecked; }

Check ChildrenCheck(TreeGridModel& model, RowId parent) {
  Check result = Check::kNone;
  const std::size_t count = model.ChildCount(parent);
  for (std::size_t i = 0; i < count; ++i) {
    const Check child = model.CheckOf(model.Child(parent, i));
    if (child == Check::kNone) continue;
    if (child == Check::kMixed || (result != Check::kNone && result != child)) return Check::kMixed;
    result = child;
  }
  return result;
}

void CheckRow(TreeGridModel& model, RowId row, Check state) {
  if (state == Check::kNone || state == Check::kMixed || model.CheckOf(row) == Check::kNone) return;
  model.SetCheck(row, state);
  CheckBelow(model, row, state);
  for (RowId parent = model.Parent(row); parent != kNoRow; parent = model.Parent(parent)) {
    if (model.CheckOf(parent) == Check::kNone) continue;
    const Check children = ChildrenCheck(model, parent);
    if (children == Check::kNone || children == model.CheckOf(parent)) break;
    model.SetCheck(parent, children);
  }
}

}  // namespace ui
