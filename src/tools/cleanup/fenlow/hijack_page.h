// The tab that puts the browser's start, search and error pages back to chosen targets.
#pragma once

#include <functional>
#include <vector>

#include "hijack.h"
#include "ui/form.h"
#include "ui/tree_grid.h"

namespace fenlow {

class HijackPage {
 public:
  explicit HijackPage(ui::Form& form);
  HijackPage(const HijackPage&) = delete;
  ui::Box Layout();
  void Show();
  bool Loaded() const { return loaded_; }

  std::vector<HijackItem>& Items() { return list_.items; }
  ui::TreeGrid& Tree() { return vtreeSettings_; }
  void btnrestoreClick();
  void lbchangeClick();
  void cbCheckAllClick();
  ui::CheckBox& CheckAll() { return cbCheckAll_; }
  // Asks for a new target given the caption, prompt and preset; tests answer it themselves.
  std::function<std::wstring(std::wstring_view, std::wstring_view, std::wstring_view)> askTarget;

 private:
  struct HijackList : ui::ListModel {
    std::vector<HijackItem> items;
    std::size_t Count() override { return items.size(); }
    std::wstring Text(ui::RowId row, int column) override;
    ui::Check CheckOf(ui::RowId row) override {
      return items[row].checked ? ui::Check::kChecked : ui::Check::kUnchecked;
    }
    void SetCheck(ui::RowId row, ui::Check state) override { items[row].checked = state == ui::Check::kChecked; }
  };
  void vtreeSettingsChange();

  ui::Form& form_;
  bool loaded_ = false;
  HijackList list_;
  ui::TreeGrid vtreeSettings_;
  ui::GroupBox gbDetails_;
  ui::Edit mmDetails_;
  ui::Button lbchange_;
  ui::CheckBox cbCheckAll_;
  ui::Button btnrestore_;
};

}  // namespace fenlow
