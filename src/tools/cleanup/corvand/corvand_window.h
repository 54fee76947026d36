// Corvand's main window: the sections to scan, the problems found by section, and what to do with each.
#pragma once

#include <optional>
#include <vector>

#include "repair.h"
#include "sections.h"
#include "threads.h"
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
  // 0 repair, 1 leave, 2 ignore, as the list offers them.
  void cbofixChoose(int choice);
  std::wstring Summary() const { return Label6_.Text(); }
  const RepairReport& LastRepair() const { return lastRepair_; }
  void Reload() {
    vTree1_.Reload();
    UpdateSummary();
  }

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
  };
  Item* Current();
  void vTree1Change();
  void vTree1Checked(ui::RowId row);
  bool PaintResult(ui::TreeGridCell& cell);
  void UpdateSummary();
  void StoreSelection();
  void ApplyFix(Item& item, FixAction fix);

  SectionModel sections_;
  ResultModel results_;
  formats::Strings ignoreList_;
  RepairReport lastRepair_;
  TPrepare prepare_;
  ui::Heading heading_;
  ui::Label lblSections_;
  ui::TreeGrid ctSections_;
  ui::Label Label6_;
  ui::TreeGrid vTree1_;
  ui::Label lblfix_;
  ui::ComboBox cbofix_;
  ui::Button btnRegedit_;
  ui::StatusBar StatusBar1_;
  ui::Action actscan_, actRepair_, actRestore_, actoptions_, actExport_, actHelp_, actexit_;
  ui::Button btnScan_, btnRepair_, btnRestore_, btnOptions_, btnExport_, btnHelp_, btnExit_;
};

}  // namespace corvand
