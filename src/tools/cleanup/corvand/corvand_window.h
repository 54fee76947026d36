// Corvand's main window: the sections to scan, the problems found by section, and what to do with each.
#pragma once

#include <optional>
#include <vector>

#include "repair.h"
#include "sections.h"
#include "settings.h"
#include "threads.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/status_bar.h"
#include "ui/tree_grid.h"

namespace corvand {

class TfrmRegMain : public ui::Form {
 public:
  TfrmRegMain();
  ~TfrmRegMain() override;

  // For tests and the repair.
  std::vector<Group>& Groups() { return results_.groups; }
  void SetSectionTicked(int id, bool ticked);
  bool SectionTicked(int id);
  std::wstring Selection();
  void SelectItem(size_t group, size_t item);
  void actscanExecute();
  void actRepairExecute();
  void actRestoreExecute();
  void actoptionsExecute();
  void actExportExecute(std::optional<std::wstring> chosen = std::nullopt);
  void actOpeninregeditExecute();
  // Starts a sibling program that lies beside Corvand; one that is missing fails silently.
  void StartSibling(std::wstring_view file);
  // 0 repair, 1 leave, 2 ignore, as the list offers them.
  void cbofixChoose(int choice);
  std::wstring Summary() const { return lblResults_.Text(); }
  const RepairReport& LastRepair() const { return lastRepair_; }
  void Reload() {
    vtreeResults_.Reload();
    UpdateSummary();
  }
  // The choice list and the registry editor button, on the selected item's row; off the window otherwise.
  HWND FixList() const { return cbofix_.Handle(); }
  HWND RegeditButton() const { return btnRegedit_.Handle(); }
  ui::TreeGrid& ResultTree() { return vtreeResults_; }
  ui::TreeGrid& SectionsTree() { return ctSections_; }
  const CorvandSettings& Settings() const { return settings_; }

 private:
  struct SectionModel : ui::TreeGridModel {
    std::vector<ui::Check> ticks;
    size_t ChildCount(ui::RowId parent) override;
    ui::RowId Child(ui::RowId parent, size_t index) override;
    ui::RowId Parent(ui::RowId row) override;
    std::wstring Text(ui::RowId row, int column) override;
    ui::Check CheckOf(ui::RowId row) override;
    void SetCheck(ui::RowId row, ui::Check state) override { ticks[row] = state; }
  };
  struct ResultModel : ui::TreeGridModel {
    std::vector<Group> groups;
    size_t ChildCount(ui::RowId parent) override;
    ui::RowId Child(ui::RowId parent, size_t index) override;
    ui::RowId Parent(ui::RowId row) override;
    std::wstring Text(ui::RowId row, int column) override;
    ui::Check CheckOf(ui::RowId row) override;
    void SetCheck(ui::RowId row, ui::Check state) override;
    // Groups show the registry's glyph; items none.
    int Icon(ui::RowId row) override;
  };
  Item* Current();
  void vtreeResultsChange();
  void vtreeResultsChecked(ui::RowId row);
  bool PaintResult(ui::TreeGridCell& cell);
  void UpdateSummary();
  void StoreSelection();
  void ApplyFix(Item& item, FixAction fix);
  void PlaceRowControls();
  void ReloadResults();
  void SetUpMenus();

  // The navigation bar's buttons take its whole width, and its section tree no more than it needs.
  class TaskButton : public ui::Button {
   public:
    using ui::Button::Button;
    bool FillsWidth() const override { return true; }
  };
  class SectionGrid : public ui::TreeGrid {
   public:
    using ui::TreeGrid::TreeGrid;
    SIZE Preferred() const override { return {ui::Scale(230), ui::Scale(200)}; }
  };

  SectionModel sections_;
  ResultModel results_;
  formats::Strings ignoreList_;
  // The shipped exclusions, read once at start; a scan reads them again only when that failed.
  formats::Strings excludedIssues_;
  bool exclusionsRead_ = false;
  RepairReport lastRepair_;
  CorvandSettings settings_;
  TPrepare prepare_;
  // One line of a result row: 1.7 times the height of the tree's text.
  int base_ = 0;
  // Where the choice list begins on the selected row, in the tree's own coordinates.
  int fixLeft_ = 0;
  HIMAGELIST groupImages_ = nullptr;
  ui::Heading heading_;
  ui::GroupBox grpTasks_, grpsections_;
  TaskButton btnScan_, btnRepair_, btnRestore_, btnOptions_;
  SectionGrid ctSections_;
  ui::Label lblResults_;
  ui::TreeGrid vtreeResults_;
  ui::ComboBox cbofix_;
  ui::Button btnRegedit_;
  ui::StatusBar sbStatus_;
  ui::Action actscan_, actRepair_, actRestore_, actoptions_, actExport_, actOpeninregedit_, actHelp_, actHomepage_,
      actrecommend_, actstartup_, actdiskclean_, actuninstall_, actprocess_, actexit_;
  ui::Menu menuBar_{true}, menuFile_, menuActions_, menuTools_, menuHelp_;
};

}  // namespace corvand
