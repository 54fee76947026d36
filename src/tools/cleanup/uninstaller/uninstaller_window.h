// The uninstall manager's window: the programs that can be removed, and removing one with what it leaves behind.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "actions.h"
#include "entry_windows.h"
#include "platform/handle.h"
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
  void Select(size_t row) { vtreePrograms_.Select(static_cast<ui::RowId>(row)); }
  // Selects the program of that key; false when it is not listed.
  bool SelectKey(std::wstring_view keyName);
  std::optional<size_t> SelectedRow() const;
  void actRefreshExecute();
  // `fromRowButton`: the button of the selected row, which handles that row even in batch mode.
  void actUninstallExecute(bool fromRowButton = false);
  void actRemoveentryExecute();
  void actbackupExecute();
  void actBatchExecute();
  bool BatchMode() const { return list_.batch; }
  void SetTicked(size_t row, bool ticked) { vtreePrograms_.SetChecked(static_cast<ui::RowId>(row), ticked); }
  bool UninstallEnabled() const { return actUninstall_.Enabled(); }
  const std::wstring& UninstallCaption() const { return actUninstall_.Caption(); }
  void actAutofixExecute();
  void actModifyExecute();
  void btnChangeClick();
  // Without a file name the user is asked for one.
  void actbackallExecute(std::optional<std::wstring> file = {});
  void actrestoreallExecute(std::optional<std::wstring> file = {});
  void actExportListExecute(std::optional<std::wstring> file = {});
  void actRestoreExecute();
  void actSupportInfoExecute();
  void actshowupdatesExecute();
  bool ShowingUpdates() const { return showUpdates_; }
  void actShowCmdExecute();
  // 0: by name, 1: by install date.
  void cboSortClick(int choice);
  // Opens Find with what was typed.
  void actSearchExecute(std::wstring_view typed = {});
  TfrmFind* FindWindow() const { return find_.get(); }
  HWND ListHandle() const { return vtreePrograms_.Handle(); }
  void FindNext(const std::wstring& text);
  // The folder left from an earlier run, tried again once the list is whole: while it loads, when it ends.
  void RetryPendingFolder();
  // How the size of a program's folder is found; a test puts a slow one in.
  void SizeFoldersWith(TGetSize::FolderSizer sizeOf) { sizeOf_ = std::move(sizeOf); }
  // Whether any size walk is still under way, wanted or not.
  bool Sizing() const;
  std::wstring StatusText() const { return sbStatus_.PartText(0); }
  size_t LastShortcutsRemoved() const { return shortcutsRemoved_; }
  // The programs that each uninstall pass handled, in the order it handled them.
  const formats::Strings& LastHandled() const { return handled_; }

 private:
  struct ProgramList : ui::ListModel {
    std::vector<Program> programs;
    bool batch = false;
    size_t Count() override { return programs.size(); }
    std::wstring Text(ui::RowId row, int column) override;
    int Icon(ui::RowId row) override { return programs[row].iconIndex; }
    ui::Check CheckOf(ui::RowId row) override;
    void SetCheck(ui::RowId row, ui::Check state) override;
    void Sort(int column, bool ascending) override;
  };
  Program* Current();
  bool PaintName(ui::TreeGridCell& cell);
  void vtreeProgramsChange();
  void ShowRowControls(const Program* program);
  void LoadFinished();
  // Stops the list load, if one runs, without its end being reported.
  void DropFinder();
  void SizeFinished(const TGetSize& sizer);
  // Asks every size walk to stop; those that have ended go.
  void StopSizing();
  // False when the list was loaded again instead, so the rows that the caller knew are gone.
  bool UninstallOne(size_t row, bool fromRowButton);
  void HandleLeftovers(const Program& program);
  bool BackUp(const Program& program);
  void RemoveRow(size_t row);
  void RowsChanged();
  formats::Strings OtherFolders(const Program& except) const;
  void StartSibling(std::wstring_view program);

  ProgramList list_;
  std::unique_ptr<TFindIcon> finder_;
  // The size walks, the wanted one last; the others have been asked to stop and go once they have.
  std::vector<std::unique_ptr<TGetSize>> sizers_;
  // The request whose size is wanted; 0 for none. Numbers are never reused.
  uint64_t sizeWanted_ = 0, lastSizeRequest_ = 0;
  TGetSize::FolderSizer sizeOf_ = FolderSize;
  bool retryPending_ = false;
  // Outlives nothing posted to this window: a load's end that arrives after the window has gone is dropped.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::unique_ptr<TfrmFind> find_;
  size_t findFrom_ = 0;
  size_t shortcutsRemoved_ = 0;
  formats::Strings handled_;
  platform::GdiObject newMarkFont_;
  bool showUpdates_ = false, showCmd_ = false;
  // The row whose controls are shown ("." + key), and whether they are being laid out.
  std::wstring rowControlsKey_ = L"-";
  bool arranging_ = false;
  ui::Heading heading_;
  ui::Label lblPrograms_, lblSort_;
  ui::ComboBox cboSort_;
  ui::TreeGrid vtreePrograms_;
  ui::Label lblAdvice_, lbSupportInfo_;
  ui::Label lblCommand_;
  ui::Edit edtCommand_;
  ui::ProgressBar pbar_;
  ui::StatusBar sbStatus_;
  ui::Action actUninstall_, actRemoveentry_, actbackup_, actRefresh_, actHelp_, actexit_, actBatch_, actAutofix_,
      actModify_, actbackall_, actrestoreall_, actExportList_, actRestore_, actSearch_, actshowupdates_, actShowCmd_,
      actHomepage_, actDiskCleanup_, actStartupManager_, actRegistryCleaner_, actProcessManager_, actRowUninstall_,
      actChange_;
  ui::Button btnChange_, btnRowUninstall_;
  ui::Button btnUninstall_, btnbatch_, btnAutofix_, btnRemove_, btnBackup_, btnRefresh_, btnExit_;
  ui::Menu menuBar_{true}, menuFile_, menuEdit_, menuView_, menuTools_, menuHelp_;
};

}  // namespace uninstaller
