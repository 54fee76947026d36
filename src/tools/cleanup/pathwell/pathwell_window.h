// Pathwell's window: the broken shortcuts and empty folders that the scan found, to fix, open or delete.
#pragma once

#include "shortcut_fixing.h"
#include "ui/form.h"
#include "ui/status_bar.h"
#include "ui/tree_grid.h"

namespace pathwell {

class Tfrmmain : public ui::Form {
 public:
  // Without `scanAtStart` the window waits for its Scan action (tests drive it so).
  explicit Tfrmmain(bool scanAtStart = true);

  std::vector<Finding>& Findings() { return rows_.findings; }
  void Reload();
  // Replaces the rows with a scan's findings: none as it starts, then what it found.
  void ShowFindings(std::vector<Finding> findings);
  void Select(size_t row) { lvFindings_.Select(static_cast<ui::RowId>(row)); }
  void actScanExecute();
  void actfixExecute(std::optional<std::wstring> chosen = std::nullopt);
  void actdeleteExecute();
  void actrestoreExecute();
  std::wstring StatusText() const { return status_.PartText(0); }

 private:
  struct FindingList : ui::ListModel {
    std::vector<Finding> findings;
    size_t Count() override { return findings.size(); }
    std::wstring Text(ui::RowId row, int column) override;
    int Icon(ui::RowId row) override { return findings[row].iconIndex; }
    ui::Check CheckOf(ui::RowId row) override {
      return findings[row].checked ? ui::Check::kChecked : ui::Check::kUnchecked;
    }
    void SetCheck(ui::RowId row, ui::Check state) override { findings[row].checked = state == ui::Check::kChecked; }
  };
  Finding* Current();
  void lvFindingsChange();
  void Each(const std::function<void(Finding&)>& change);

  FindingList rows_;
  ui::Heading heading_;
  ui::TreeGrid lvFindings_;
  ui::StatusBar status_;
  ui::Action actScan_, actfix_, actdelete_, actproperties_, actfolder_, actchkall_, actchknone_, actchkinvert_,
      actrestore_, acthelp_, acthome_, actexit_;
  ui::Menu menuBar_{true}, menuFile_, menuEdit_, menuCheck_, menuHelp_, popup_;
  ui::Button btnScan_, btnFix_, btnRestore_, btnHelp_, btnDelete_, btnExit_;
};

}  // namespace pathwell
