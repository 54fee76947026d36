// The uninstall manager's window: the programs that can be removed, and removing one with what it leaves behind.
#pragma once

#include <memory>
#include <vector>

#include "actions.h"
#include "threads.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/status_bar.h"
#include "ui/tree_grid.h"

namespace uninstaller {

class TfrmUninstaller : public ui::Form {
 public:
  // Without `loadAtStart` the list waits for Refresh (tests load it so).
  explicit TfrmUninstaller(bool loadAtStart = true);
  ~TfrmUninstaller() override;

  std::vector<Program>& Programs() { return list_.programs; }
  bool Loading() const { return static_cast<bool>(finder_); }
  void Select(size_t row) { vTree1_.Select(static_cast<ui::RowId>(row)); }
  // Selects the program of that key; false when it is not listed.
  bool SelectKey(std::wstring_view keyName);
  void actRefreshExecute();
  void actUninstallExecute();
  void actRemoveentryExecute();
  void actbackupExecute();
  // The folder left from an earlier run, tried again.
  void RetryPendingFolder();
  std::wstring StatusText() const { return StatusBar1_.PartText(0); }
  size_t LastShortcutsRemoved() const { return shortcutsRemoved_; }

 private:
  struct ProgramList : ui::ListModel {
    std::vector<Program> programs;
    size_t Count() override { return programs.size(); }
    std::wstring Text(ui::RowId row, int column) override;
    int Icon(ui::RowId row) override { return programs[row].iconIndex; }
    void Sort(int column, bool ascending) override;
  };
  Program* Current();
  void vTree1Change();
  void LoadFinished();
  void SizeFinished();
  void UninstallOne(size_t row);
  void HandleLeftovers(const Program& program);
  bool BackUp(const Program& program);
  void RemoveRow(size_t row);
  formats::Strings OtherFolders(const Program& except) const;

  ProgramList list_;
  std::unique_ptr<TFindIcon> finder_;
  std::unique_ptr<TGetSize> sizer_;
  unsigned generation_ = 0;
  size_t shortcutsRemoved_ = 0;
  ui::Heading heading_;
  ui::Label Label6_;
  ui::TreeGrid vTree1_;
  ui::Label Label2_;
  ui::Edit Edit1_;
  ui::ProgressBar pbar_;
  ui::StatusBar StatusBar1_;
  ui::Action actUninstall_, actRemoveentry_, actbackup_, actRefresh_, actHelp_, actexit_;
  ui::Button btnUninstall_, btnRemove_, btnBackup_, btnRefresh_, btnHelp_, btnExit_;
};

}  // namespace uninstaller
