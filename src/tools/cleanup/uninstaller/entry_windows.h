// The uninstall manager's smaller windows: Find, the support information, the invalid entries, editing an entry,
// finding a change program, and the backups of the older catalogue.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "entry_files.h"
#include "programs.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/tree_grid.h"

namespace uninstaller {

// The filter of the dialogs that choose a program: "Programs|*.exe;*.com;*.bat|All files|*.*"
std::wstring ProgramFilter();

// Finds programs by a part of their name; the window stays open while the user works in the list.
class TfrmFind : public ui::Form {
 public:
  // `findNext` searches on from where the last search stopped; `restart` starts again at the first row.
  TfrmFind(ui::Window* owner, std::wstring_view typed, std::function<void(const std::wstring&)> findNext,
           std::function<void()> restart);
  void SetSearchText(std::wstring_view text) { edtFind_.SetText(text); }
  std::wstring SearchText() const { return edtFind_.Text(); }
  void btnFindNextClick() { findNext_(edtFind_.Text()); }

 private:
  std::function<void(const std::wstring&)> findNext_;
  std::function<void()> restart_;
  ui::Label lblFind_;
  ui::Edit edtFind_;
  ui::Button btnFindNext_, btnClose_;
};

class Tfrmsupportinfo : public ui::Form {
 public:
  Tfrmsupportinfo(ui::Window* owner, const Program& program);
  const std::vector<SupportRow>& Rows() const { return rows_; }

 private:
  std::vector<SupportRow> rows_;
  ui::Heading heading_;
  ui::Label lblSupport_;
  std::vector<std::unique_ptr<ui::Label>> labels_, values_;
  ui::Button btnClose_;
};

// The entries whose uninstaller is gone, deleted together after a backup of each.
class TfrmAutofix : public ui::Form {
 public:
  TfrmAutofix(ui::Window* owner, std::vector<Program> broken, bool backupAllowed);
  void SetBackup(bool backup) { cbBackup_.SetChecked(backup); }
  void btnDeleteClick();
  // The entries that were deleted, for the list.
  const formats::Strings& Deleted() const { return deleted_; }

 private:
  struct BrokenList : ui::ListModel {
    std::vector<Program> programs;
    size_t Count() override { return programs.size(); }
    std::wstring Text(ui::RowId row, int column) override;
  };
  BrokenList list_;
  formats::Strings deleted_;
  ui::Heading heading_;
  ui::Label lblAutofix_;
  ui::TreeGrid lvEntries_;
  ui::CheckBox cbBackup_;
  ui::Button btnDelete_, btnCancel_;
};

// Edits the name and the uninstall command of an entry.
class TfrmModify : public ui::Form {
 public:
  TfrmModify(ui::Window* owner, const Program& program);
  void SetValues(std::wstring_view name, std::wstring_view command);
  void btnOkClick();
  // What was written, once the window closed with OK.
  const std::wstring& Command() const { return command_; }
  const std::wstring& DisplayName() const { return name_; }

 private:
  std::wstring keyName_, name_, command_;
  ui::Label lblName_, lblCommand_;
  ui::Edit edtName_, edtCommand_;
  ui::Button btnBrowse_, btnOk_, btnCancel_;
};

// Offered when a program's change command cannot be started: the user names the program that changes it.
class Tfrmfindprogram : public ui::Form {
 public:
  Tfrmfindprogram(ui::Window* owner, const Program& program, std::wstring_view why);
  void SetProgram(std::wstring_view file) { edtProgram_.SetText(file); }
  void btnOkClick();

 private:
  ui::Label lblWhy_, lblProgram_;
  ui::Edit edtProgram_;
  ui::Button btnBrowse_, btnOk_, btnCancel_;
};

// The entry backups that earlier versions kept in their own catalogue.
class TfrmRestore : public ui::Form {
 public:
  TfrmRestore(ui::Window* owner, std::wstring folder);
  const std::vector<OlderBackup>& Rows() const { return rows_.rows; }
  void SelectRow(size_t row) { lvBackups_.Select(static_cast<ui::RowId>(row)); }
  void btnRestoreClick();
  void btnDeleteClick();

 private:
  struct BackupList : ui::ListModel {
    std::vector<OlderBackup> rows;
    size_t Count() override { return rows.size(); }
    std::wstring Text(ui::RowId row, int column) override;
  };
  const OlderBackup* Current() const;
  void Load();

  std::wstring folder_;
  BackupList rows_;
  ui::Heading heading_;
  ui::Label lblOlder_;
  ui::TreeGrid lvBackups_;
  ui::Action actDelete_, actRestore_;
  ui::Button btnDelete_, btnRestore_, btnCancel_;
};

// The reason of the first failed line of an import, for a message.
std::wstring ImportFailureText(const Status& status, const std::vector<components::RegLineFailure>& failed);

}  // namespace uninstaller
