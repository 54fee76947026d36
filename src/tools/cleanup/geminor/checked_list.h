// A list of names with a check box each, and the shell's type name and icon where they are wanted: the wizard's
// file types and excluded folders.
#pragma once

#include <string>
#include <vector>

#include "settings.h"
#include "ui/tree_grid.h"

namespace geminor {

class CheckedList : public ui::ListModel {
 public:
  // With `types`, a second column shows each name's file type and the first its icon.
  CheckedList(ui::Window& form, std::vector<ui::TreeGridColumn> columns, bool types);

  void SetNames(const CheckedNames& names);
  CheckedNames Names() const;
  formats::Strings Ticked() const;
  void Add(std::wstring_view name);
  void RemoveSelected();
  bool Contains(std::wstring_view name) const;

  size_t Count() override { return rows_.size(); }
  std::wstring Text(ui::RowId row, int column) override;
  int Icon(ui::RowId row) override;
  ui::Check CheckOf(ui::RowId row) override { return rows_[row].checked ? ui::Check::kChecked : ui::Check::kUnchecked; }
  void SetCheck(ui::RowId row, ui::Check state) override { rows_[row].checked = state == ui::Check::kChecked; }

 private:
  struct Row {
    std::wstring name, type;
    int icon = -2;
    bool checked = true;
  };
  bool types_;
  std::vector<Row> rows_;

 public:
  // After the rows, which it asks for as it is made.
  ui::TreeGrid grid;
};

}  // namespace geminor
