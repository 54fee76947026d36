// The startup manager's main window: the entries that start with Windows above, the delayed-start list below, the
// information panel on the selected entry, and the commands that switch, add, edit, delete and move entries.
#pragma once

#include <memory>
#include <optional>

#include "delay_editor.h"
#include "dialogs/rating/info_panel.h"
#include "engines/backup/catalogue.h"
#include "startup_item.h"
#include "startup_scan.h"
#include "ui/form.h"
#include "ui/splitter.h"
#include "ui/status_bar.h"
#include "ui/toolbar.h"
#include "ui/tree_grid.h"

namespace startup {

// Posted with the row of the delayed list whose delay is to be edited.
inline constexpr UINT WM_STARTUP_EDITDELAY = WM_USER + 778;

// A list that shares the window's height with another one, so it asks for little of it.
class ListGrid : public ui::TreeGrid {
 public:
  using TreeGrid::TreeGrid;
  SIZE Preferred() const override { return {ui::Scale(320), ui::Scale(80)}; }
};

// The bar between the two lists, which tells how much room it shares out.
class ListsSplitter : public ui::Splitter {
 public:
  using Splitter::Splitter;
  long Room() const { return Placed() ? Cell().bottom - Cell().top : 0; }
};

class Tfrmmainstartup : public ui::Form {
 public:
  enum EntryColumn { kName, kRating, kCommand, kStatus, kLocation };
  enum DelayColumn { kDelayName, kDelayDelay, kDelayRating, kDelayCommand, kDelayStatus, kDelayLocation };

  Tfrmmainstartup();
  ~Tfrmmainstartup() override;

  // Empties both lists and starts a scan, unless one is running.
  void actRefreshExecute();
  bool Scanning() const { return scanning_; }
  const StartupLists& Lists() const { return lists_; }

  // The commands, as the buttons, menus and drops run them.
  void actdisableExecute();
  void actdeleteExecute();
  void actAddExecute();
  void acteditExecute();
  void actreportExecute();
  void btnSelClick();
  void btnUnSelClick();
  void btnUpClick();
  void btnDownClick();
  // A row of the delayed list dropped onto another one.
  void DragWithinDelayed(size_t from, size_t to);
  void SetDelay(size_t row, std::wstring_view text);
  void lbcommentClick();

  ui::TreeGrid& EntriesTree() { return vtreeEntries_; }
  ui::TreeGrid& DelayedTree() { return vtreeDelayed_; }
  dialogs::InfoPanel& Panel() { return panel_; }
  ui::StatusBar& StatusLine() { return status_; }
  TPropertyEditLink& DelayEditor() { return editor_; }
  ui::Button& DelayButton() { return btnSel_; }
  ui::Button& UndelayButton() { return btnUnSel_; }
  ui::Button& UpButton() { return btnUp_; }
  ui::Button& DownButton() { return btnDown_; }
  // The backup's name once one was taken in this run.
  const std::wstring& BackupName() const { return backupName_; }
  // Where the report goes instead of asking; tests set it.
  std::optional<std::wstring> reportFile;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  class EntryModel;
  class DelayModel;
  enum class Tree { kEntries, kDelayed };

  void SetUpActions();
  void SetUpMenus();
  void SetUpTrees();
  void ScanDelivered(std::vector<TStartupItem>&& items);
  void ScanEnded();
  void CheckConflicts();
  // The selected item of the tree that was used last, and which tree that is.
  Tree ActiveTree() const { return active_; }
  TStartupItem* Selected();
  std::optional<size_t> SelectedIndex(Tree tree) const;
  void ShowPanel(Tree tree);
  // Takes the backup before the first change; false (after telling the user) when it could not be made whole.
  bool BackupFirst();
  void Failed(const TStartupItem& item, Status why);
  void EntryChecked(size_t row, bool on);
  void DelayChecked(size_t row, bool on);
  void WriteDelayed(size_t first, size_t last);
  // False (after telling the user) when the store could not be written.
  bool SaveDelayList();
  // Before a change that writes single values of the store: saves the whole list when the stored numbers are not the
  // rows' places, so that such a write cannot land on the value of another item.
  bool NumberDelayList();
  void ReloadEntries();
  void ReloadDelayed(std::optional<size_t> select = std::nullopt);
  void UpdateDisableAction();
  void FitDelayHeight();
  void BeginDrag(Tree source);
  void EndDrag(POINT screen);

  StartupLists lists_;
  std::unique_ptr<TStartup> scan_;
  bool scanning_ = false;
  engines::Catalogue catalogue_;
  bool backupPending_ = true;
  std::wstring backupName_;
  Tree active_ = Tree::kEntries;
  // The entry that the information panel shows.
  std::optional<std::pair<Tree, size_t>> shown_;
  std::optional<Tree> dragging_;
  double delayHeight_ = 0.4;

  ui::Action actRefresh_, actAdd_, actedit_, actdelete_, actdisable_, actstart_, actopenfolder_, actproperties_,
      actgoogle_, actdetails_, actreport_, actscheduled_, actlocalservices_, acthelp_, acthomepage_, actrecommend_,
      actexit_;
  ui::Menu menuBar_{true}, menuFile_, menuEntry_, menuView_, menuTools_, menuHelp_, popup_, popupDelayed_;
  std::unique_ptr<EntryModel> entryModel_;
  std::unique_ptr<DelayModel> delayModel_;
  ui::ToolBar tools_;
  ui::Heading heading_;
  ui::Label lblEntries_;
  ListGrid vtreeEntries_;
  ui::Label lblDelayed_;
  ui::Button btnSel_, btnUnSel_, btnUp_, btnDown_;
  ListGrid vtreeDelayed_;
  ListsSplitter split_;
  dialogs::InfoPanel panel_;
  ui::StatusBar status_;
  TPropertyEditLink editor_;
};

}  // namespace startup
