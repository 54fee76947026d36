// The disk cleaner's options: the junk file types and which are chosen, the folders never scanned, and the folders
// whose files are all junk.
#pragma once

#include "cleaner_settings.h"
#include "ui/form.h"
#include "ui/tabs.h"
#include "ui/tree_grid.h"

namespace scarrow {

class TfrmOptions : public ui::Form {
 public:
  explicit TfrmOptions(ui::Window* owner);

  CleanerOptions& Options() { return options_; }
  void btnAddClick();
  void btndefaultClick();
  void btnOkClick();
  void Reload();
  void SelectTab(int tab) { tabs_.Select(tab); }

 private:
  // Each list knows its rows from its first moment: the grids ask for them as they are made.
  struct TypeList : ui::ListModel {
    explicit TypeList(std::vector<JunkType>& rows) : types(&rows) {}
    std::vector<JunkType>* types;
    std::vector<int> icons;
    size_t Count() override { return types->size(); }
    std::wstring Text(ui::RowId row, int column) override {
      return column == 0 ? (*types)[row].mask : (*types)[row].description;
    }
    int Icon(ui::RowId row) override { return row < icons.size() ? icons[row] : -1; }
    ui::Check CheckOf(ui::RowId row) override {
      return (*types)[row].chosen ? ui::Check::kChecked : ui::Check::kUnchecked;
    }
    void SetCheck(ui::RowId row, ui::Check state) override { (*types)[row].chosen = state == ui::Check::kChecked; }
  };
  struct FolderList : ui::ListModel {
    explicit FolderList(std::vector<FolderMask>& rows) : folders(&rows) {}
    std::vector<FolderMask>* folders;
    size_t Count() override { return folders->size(); }
    std::wstring Text(ui::RowId row, int) override { return (*folders)[row].folder; }
    ui::Check CheckOf(ui::RowId row) override {
      return (*folders)[row].checked ? ui::Check::kChecked : ui::Check::kUnchecked;
    }
    void SetCheck(ui::RowId row, ui::Check state) override { (*folders)[row].checked = state == ui::Check::kChecked; }
  };
  void AddFolder(bool exclude);
  void RemoveSelected(ui::TreeGrid& grid, bool types, std::vector<FolderMask>* folders);
  void Icons();

  CleanerOptions options_;
  TypeList typeList_;
  FolderList excludeList_, includeList_;
  ui::Tabs tabs_;
  ui::Label lblTypes_, lblExclude_, lblInclude_;
  ui::TreeGrid lvJunktype_, lvExclude_, lvInclude_;
  ui::Button btnAdd_, btnremove_, btndefault_, btnExAdd_, btnExRemove_, btnInAdd_, btnInRemove_;
  ui::Button btnHelp_, btnOk_, btnCancel_;
};

}  // namespace scarrow
