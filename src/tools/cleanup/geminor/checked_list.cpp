#include "checked_list.h"

#include "foundation/tool_services.h"
#include "platform/shell.h"

namespace geminor {

CheckedList::CheckedList(ui::Window& form, std::vector<ui::TreeGridColumn> columns, bool types)
    : types_(types), grid(form, *this, {.tree = false}) {
  grid.SetColumns(std::move(columns));
  if (types_) grid.SetImages(platform::SystemImageList(true));
}

void CheckedList::SetNames(const CheckedNames& names) {
  rows_.clear();
  for (const auto& [name, checked] : names) rows_.push_back({.name = name, .checked = checked});
  grid.Reload();
}

CheckedNames CheckedList::Names() const {
  CheckedNames names;
  for (const Row& row : rows_) names.emplace_back(row.name, row.checked);
  return names;
}

formats::Strings CheckedList::Ticked() const {
  formats::Strings ticked;
  for (const Row& row : rows_) {
    if (row.checked) ticked.push_back(row.name);
  }
  return ticked;
}

void CheckedList::Add(std::wstring_view name) {
  rows_.push_back({.name = std::wstring(name)});
  grid.Refresh();
  grid.Select(static_cast<ui::RowId>(rows_.size() - 1));
}

void CheckedList::RemoveSelected() {
  const ui::RowId row = grid.SelectedRow();
  if (row == ui::kNoRow || row >= rows_.size()) return;
  rows_.erase(rows_.begin() + row);
  grid.Reload();
}

bool CheckedList::Contains(std::wstring_view name) const {
  for (const Row& row : rows_) {
    if (formats::SameText(row.name, name)) return true;
  }
  return false;
}

std::wstring CheckedList::Text(ui::RowId row, int column) {
  Row& entry = rows_[row];
  if (column == 0) return entry.name;
  // Looked up when first shown: the shell is slow to name many types.
  if (entry.type.empty()) entry.type = foundation::GetFileTypeName(entry.name);
  return entry.type;
}

int CheckedList::Icon(ui::RowId row) {
  if (!types_) return -1;
  Row& entry = rows_[row];
  if (entry.icon == -2) entry.icon = platform::TypeIconIndex(entry.name);
  return entry.icon;
}

}  // namespace geminor
