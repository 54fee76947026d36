// Rows of texts for the windows' plain lists: the backups, the restore points, the shortcuts, cookies and typed
// addresses. A row may have a check box and an icon; sorting keeps each row's id.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/tree_grid_model.h"

namespace dialogs {

class TableModel : public ui::ListModel {
 public:
  struct Row {
    std::vector<std::wstring> cells;
    int icon = -1;
    ui::Check check = ui::Check::kNone;
  };

  // Replaces the rows; they are shown in this order until the next Sort.
  void Assign(std::vector<Row> rows);
  void Remove(ui::RowId row);
  Row& At(ui::RowId row) { return rows_[row]; }
  const Row& At(ui::RowId row) const { return rows_[row]; }
  const std::vector<Row>& Rows() const { return rows_; }
  bool Ticked(ui::RowId row) const { return rows_[row].check == ui::Check::kChecked; }
  // After each tick or untick, with the row's id.
  std::function<void(ui::RowId, bool ticked)> OnTicked;
  // Orders two rows by a column: below zero when the first comes first. Text without case when not set.
  std::function<int(const Row&, const Row&, int column)> compare;

  std::size_t Count() override { return order_.size(); }
  ui::RowId Child(ui::RowId, std::size_t index) override { return order_[index]; }
  std::wstring Text(ui::RowId row, int column) override;
  int Icon(ui::RowId row) override { return rows_[row].icon; }
  ui::Check CheckOf(ui::RowId row) override { return rows_[row].check; }
  void SetCheck(ui::RowId row, ui::Check check) override;
  void Sort(int column, bool ascending) override;

 private:
  std::vector<Row> rows_;
  std::vector<ui::RowId> order_;
};

}  // namespace dialogs
