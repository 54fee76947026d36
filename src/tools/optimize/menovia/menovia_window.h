// Menovia's one window: a tab each for the files-and-folders menus, the "New" menu and the Send To menu, whose
// entries are switched by their check boxes.
#pragma once

#include <functional>
#include <vector>

#include "menu_entries.h"
#include "platform/system.h"
#include "ui/form.h"
#include "ui/tabs.h"
#include "ui/tree_grid.h"

namespace menovia {

class Tfrmmain : public ui::Form {
 public:
  Tfrmmain();

  enum Tab { kAllFiles, kNew, kSendTo };
  void SelectTab(Tab tab);
  std::vector<MenuEntry>& MenuEntries() { return allFiles_.rows; }
  std::vector<NewEntry>& NewEntries() { return news_.rows; }
  std::vector<SendToItem>& SendToItems() { return sendTo_.rows; }
  ui::TreeGrid& Grid(Tab tab);
  // Ticks or unticks the row as a click on its box does.
  void Switch(Tab tab, size_t row, bool on);
  void Remove(Tab tab, size_t row);
  const std::vector<std::pair<std::wstring, std::wstring>>& Details() const { return details_.rows; }
  void btnhelpClick();
  // Opens a page of the help; tests see which.
  std::function<void(HWND owner, std::wstring_view page)> showHelp;

 private:
  // A check-box list of one kind of entry; ticking a row asks the window to switch it.
  template <class Row>
  struct Rows : ui::ListModel {
    std::vector<Row> rows;
    std::function<std::wstring(const Row&, int)> text;
    std::function<void(size_t, bool)> wanted;
    std::size_t Count() override { return rows.size(); }
    std::wstring Text(ui::RowId row, int column) override { return text(rows[row], column); }
    int Icon(ui::RowId row) override;
    ui::Check CheckOf(ui::RowId row) override {
      return rows[row].enabled ? ui::Check::kChecked : ui::Check::kUnchecked;
    }
    void SetCheck(ui::RowId row, ui::Check state) override { wanted(row, state == ui::Check::kChecked); }
  };
  struct DetailRows : ui::ListModel {
    std::vector<std::pair<std::wstring, std::wstring>> rows;
    std::size_t Count() override { return rows.size(); }
    std::wstring Text(ui::RowId row, int column) override { return column == 0 ? rows[row].first : rows[row].second; }
  };
  void ShowTab();
  void vstAllfilesChange();
  void SwitchFailed(bool on, std::wstring_view name, Status why);

  // Switched off for the window's life, so that 64-bit programs' files are seen where they are.
  platform::RedirectionOff redirection_;
  ui::Heading heading_;
  ui::Tabs tabs_;
  Rows<MenuEntry> allFiles_;
  Rows<NewEntry> news_;
  Rows<SendToItem> sendTo_;
  DetailRows details_;
  ui::Label lblFilesLine_, lblNewLine_, lblSendtoLine_;
  ui::TreeGrid vstAllfiles_, lvdetails_, vstNew_, vstSendto_;
  ui::Button btnFilesFolders_, btnNewRemove_, btnSendtoRemove_, btnhelp_, btnclose_;
};

}  // namespace menovia
