// One tab of add-ons of one kind: the list, with blocking, unblocking, removal and the file's properties. Its
// controls belong to the main window, as all controls are children of their form.
#pragma once

#include <vector>

#include "addons.h"
#include "foundation/language.h"
#include "ui/form.h"
#include "ui/tree_grid.h"

namespace fenlow {

class AddonPage {
 public:
  AddonPage(ui::Form& form, AddonKind kind);
  AddonPage(const AddonPage&) = delete;
  ui::Box Layout();
  // Reads the list on first use; the list then follows the actions.
  void Show();
  bool Loaded() const { return loaded_; }

  const std::vector<AddonItem>& Items() const { return list_.items; }
  // The row of the item, as tests and the actions choose it.
  void SelectItem(size_t index);
  void actblockExecute();
  void actdeleteExecute();
  void actpropertiesExecute();
  ui::TreeGrid& Tree() { return vtreeAddons_; }

 private:
  struct AddonList : ui::ListModel {
    std::vector<AddonItem> items;
    bool activeX = false;
    std::size_t Count() override { return items.size(); }
    std::wstring Text(ui::RowId row, int column) override;
  };
  AddonItem* Selected();
  void vtreeAddonsChange();
  bool vtreeAddonsDrawNode(ui::TreeGridCell& cell);
  // Says why the item stays as it is.
  void Report(foundation::TextId what, const AddonItem& item, Status why);

  ui::Form& form_;
  AddonKind kind_;
  bool loaded_ = false;
  AddonList list_;
  ui::Label lblHeading_;
  ui::TreeGrid vtreeAddons_;
  ui::Action actproperties_, actdelete_, actblock_;
  ui::Button btnproperties_, btndelete_, btnblock_;
};

}  // namespace fenlow
