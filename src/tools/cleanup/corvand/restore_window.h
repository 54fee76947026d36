// The backups of Corvand's repairs: each can be put back, looked at as text, or deleted.
#pragma once

#include <vector>

#include "dialogs/tool_restore/tool_restore.h"
#include "engines/backup/restorer.h"
#include "ui/form.h"
#include "ui/tree_grid.h"

namespace corvand {

class TfrmRestore : public ui::Form {
 public:
  TfrmRestore(ui::Window* owner, engines::Catalogue catalogue);

  const std::vector<dialogs::BackupRow>& Rows() const { return rows_.rows; }
  void SelectRow(size_t row) { lvBackups_.Select(static_cast<ui::RowId>(row)); }
  void actrestoreExecute();
  void actremoveExecute();
  void actviewExecute();
  const engines::RestoreReport& LastReport() const { return report_; }

 private:
  struct BackupList : ui::ListModel {
    std::vector<dialogs::BackupRow> rows;
    size_t Count() override { return rows.size(); }
    std::wstring Text(ui::RowId row, int column) override;
  };
  void Load();
  const dialogs::BackupRow* Current() const;

  engines::Catalogue catalogue_;
  BackupList rows_;
  engines::RestoreReport report_;
  ui::Label lblBackups_;
  ui::TreeGrid lvBackups_;
  ui::Action actrestore_, actremove_, actview_;
  ui::Button btnDelete_, btnview_, btnrestore_, btncancel_;
};

}  // namespace corvand
