// The ignore list: what the registry scans leave alone. An unticked entry is kept but switched off.
#pragma once

#include "formats/strings.h"
#include "ui/form.h"
#include "ui/tree_grid.h"

namespace corvand {

class Tfrmignorereg : public ui::Form {
 public:
  // `list` holds the entries, a switched-off one with ";" in front; OK writes it back there and to the registry.
  Tfrmignorereg(ui::Window* owner, formats::Strings& list);

  size_t Count() const { return rows_.entries.size(); }
  void SetTicked(size_t row, bool ticked) { rows_.ticked[row] = ticked; }
  void SelectRow(size_t row) { lvIgnore_.Select(static_cast<ui::RowId>(row)); }
  void actremoveExecute();
  void btnokClick();

 private:
  struct EntryList : ui::ListModel {
    formats::Strings entries;
    std::vector<bool> ticked;
    size_t Count() override { return entries.size(); }
    std::wstring Text(ui::RowId row, int) override { return entries[row]; }
    ui::Check CheckOf(ui::RowId row) override { return ticked[row] ? ui::Check::kChecked : ui::Check::kUnchecked; }
    void SetCheck(ui::RowId row, ui::Check state) override { ticked[row] = state == ui::Check::kChecked; }
  };

  formats::Strings& list_;
  EntryList rows_;
  ui::Label lblExplained_;
  ui::TreeGrid lvIgnore_;
  ui::Action actremove_;
  ui::Button btnDelete_, btnok_, btncancel_;
};

}  // namespace corvand
