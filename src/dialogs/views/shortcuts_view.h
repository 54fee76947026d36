// The broken shortcuts and empty menu folders of the last shortcut scan: the user unticks what the clean must
// leave, or points a shortcut at a new target.
#pragma once

#include <functional>
#include <optional>

#include "dialogs/table_model.h"
#include "foundation/result_lists.h"
#include "ui/form.h"
#include "ui/tree_grid.h"

namespace dialogs {

class TfrmShortcuts : public ui::Form {
 public:
  enum Column { kFile, kTarget, kFolder, kDescription };
  // Shows foundation::Results().shortcuts.
  explicit TfrmShortcuts(ui::Window* owner);
  TfrmShortcuts(ui::Window* owner, std::vector<foundation::ShortcutsData>& items);

  void btnOKClick();
  void actchkallExecute();
  void actchknoneExecute();
  void actchkinvertExecute();
  void actfolderExecute();
  void actpropertiesExecute();
  void actfixExecute();

  ui::TreeGrid& List() { return lvShortcuts_; }
  TableModel& Rows() { return rows_; }
  // Asks for the new target of a shortcut; the file dialog unless a test sets another.
  std::function<std::optional<std::wstring>(const std::wstring& shortcut)> chooseTarget;

 private:
  std::wstring PathOf(ui::RowId row) const;
  void SetAll(int how);

  std::vector<foundation::ShortcutsData>& items_;
  TableModel rows_;
  ui::Heading heading_;
  ui::TreeGrid lvShortcuts_;
  ui::Action actfix_, actchkall_, actchknone_, actchkinvert_, actfolder_, actproperties_;
  ui::Button btnfix_, btnchkall_, btnchknone_, btnchkinvert_, btnfolder_, btnproperties_, btnOK_, btnCancel_;
  ui::Menu menu_;
};

}  // namespace dialogs
