#include "dialogs/table_model.h"

#include <algorithm>
#include <numeric>

#include "formats/strings.h"

namespace dialogs {

void TableModel::Assign(std::vector<Row> rows) {
  rows_ = std::move(rows);
  order_.resize(rows_.size());
  std::iota(order_.begin(), order_.end(), ui::RowId{0});
}

void TableModel::Remove(ui::RowId row) {
  // Ids stay those of the vector, so the rows after it move down by one.
  rows_.erase(rows_.begin() + row);
  std::erase(order_, row);
  for (ui::RowId& id : order_) {
    if (id > row) --id;
  }
}

std::wstring TableModel::Text(ui::RowId row, int column) {
  const auto& cells = rows_[row].cells;
  return column >= 0 && static_cast<size_t>(column) < cells.size() ? cells[column] : std::wstring();
}

void TableModel::SetCheck(ui::RowId row, ui::Check check) {
  if (rows_[row].check == ui::Check::kNone) return;
  rows_[row].check = check;
  if (OnTicked) OnTicked(row, check == ui::Check::kChecked);
}

void TableModel::Sort(int column, bool ascending) {
  std::ranges::stable_sort(order_, [&](ui::RowId a, ui::RowId b) {
    const int order =
        compare ? compare(rows_[a], rows_[b], column) : formats::CompareText(Text(a, column), Text(b, column));
    return ascending ? order < 0 : order > 0;
  });
}

}  // namespace dialogs
