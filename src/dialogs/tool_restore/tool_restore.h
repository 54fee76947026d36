// The restore window that the disk tools share: it lists the backups of one tool from the catalogue, deletes one,
// and opens the details of one, where the checked items go back where they came from.
#pragma once

#include <stop_token>
#include <string>
#include <vector>

#include "engines/backup/catalogue.h"
#include "engines/backup/restorer.h"
#include "ui/form.h"
#include "ui/tree_grid.h"

namespace dialogs {

// What a tool's backups are, and how its details window shows them.
struct RestoreKind {
  // The catalogue Type: the text id of the tool's name.
  std::wstring type;
  enum class Store { kArchive, kFolderList } store = Store::kArchive;
  enum class Columns {
    kNamePathSizeType,  // the disk cleaner's saved files
    kNamePathType,      // the shortcut fixer's shortcuts and folders
    kPath,              // a folder list
  } columns = Columns::kNamePathSizeType;

  static RestoreKind DiskCleaner();
  static RestoreKind ShortcutFixer();
  static RestoreKind EmptyFolders();
};

// One backup as the list shows it.
struct BackupRow {
  std::wstring section, caption, sizeText;
};
// The backups of the kind's Type, newest first.
Result<std::vector<BackupRow>> ListBackups(const engines::Catalogue& catalogue, const RestoreKind& kind);
// The items of one backup, in the order it lists them.
Result<std::vector<engines::ArchiveItem>> ReadBackupItems(const engines::Catalogue& catalogue, const RestoreKind& kind,
                                                          std::wstring_view section);
// Puts the items back, calling `step` before each.
engines::RestoreReport RestoreBackupItems(const engines::Catalogue& catalogue, const RestoreKind& kind,
                                          std::wstring_view section, const std::vector<engines::ArchiveItem>& items,
                                          std::stop_token stop, const engines::RestoreStep& step);
// The closing message: what was restored, what was left as it was because something of that name is there now,
// what failed and why, and whether the restore was stopped.
std::wstring RestoreSummary(const engines::RestoreReport& report);

// The restore centre is a TfrmRestore of this namespace too; this one has a link name of its own, so that a
// program holding both windows gets each one's own code.
inline namespace tool {

class TfrmRestore : public ui::Form {
 public:
  TfrmRestore(ui::Window* owner, engines::Catalogue catalogue, RestoreKind kind);

  // For tests and the details window.
  const std::vector<BackupRow>& Rows() const { return rows_.rows; }
  void SelectRow(size_t row) { lvBackups_.Select(static_cast<ui::RowId>(row)); }
  void btnDeleteClick();
  void btnRestoreClick();

 private:
  struct BackupList : ui::ListModel {
    std::vector<BackupRow> rows;
    size_t Count() override { return rows.size(); }
    std::wstring Text(ui::RowId row, int column) override;
  };
  void Load();
  bool HasSelection() const;

  engines::Catalogue catalogue_;
  RestoreKind kind_;
  BackupList rows_;
  ui::Heading heading_;
  ui::TreeGrid lvBackups_;
  ui::Action actDelete_, actRestore_;
  ui::Button btnDelete_, btnRestore_, btnCancel_;
};

}  // namespace tool

class Tfrmrestoredetails : public ui::Form {
 public:
  Tfrmrestoredetails(ui::Window* owner, const engines::Catalogue& catalogue, const RestoreKind& kind,
                     std::wstring section);

  size_t ItemCount() const { return items_.items.size(); }
  void SetItemChecked(size_t item, bool checked) { items_.checked[item] = checked; }
  void btnRestoreClick();
  void btnabortClick();
  void actchkallExecute();
  void actchknoneExecute();
  void actchkinvertExecute();
  // Called before each restored item; tests stop a restore there.
  std::function<void(size_t done)> OnStep;
  const engines::RestoreReport& LastReport() const { return report_; }

 private:
  struct ItemList : ui::ListModel {
    RestoreKind::Columns columns;
    std::vector<engines::ArchiveItem> items;
    std::vector<bool> checked;
    std::vector<int> icons;
    size_t Count() override { return items.size(); }
    std::wstring Text(ui::RowId row, int column) override;
    int Icon(ui::RowId row) override { return icons[row]; }
    ui::Check CheckOf(ui::RowId row) override { return checked[row] ? ui::Check::kChecked : ui::Check::kUnchecked; }
    void SetCheck(ui::RowId row, ui::Check state) override { checked[row] = state == ui::Check::kChecked; }
  };
  void SetBusy(bool busy);

  const engines::Catalogue& catalogue_;
  RestoreKind kind_;
  std::wstring section_;
  ItemList items_;
  std::stop_source abort_;
  engines::RestoreReport report_;
  ui::Heading heading_;
  ui::TreeGrid vtreeBackups_;
  ui::Label lblItem_;
  ui::ProgressBar pbar_;
  ui::Action actchkall_, actchknone_, actchkinvert_;
  ui::Menu popup_;
  ui::Button btnabort_, btnRestore_, btnCancel_;
};

}  // namespace dialogs
