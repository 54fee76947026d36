#include "restore_window.h"

#include "backup_view.h"
#include "platform/error.h"
#include "texts.h"
#include "ui/message_box.h"

namespace corvand {

std::wstring TfrmRestore::BackupList::Text(ui::RowId row, int column) {
  const dialogs::BackupRow& backup = rows[row];
  switch (column) {
    case 0: {
      // The shared caption names the backup in general; this list names the repair and its time.
      std::wstring_view when = backup.caption;
      if (when.starts_with(L"Backup - ")) when.remove_prefix(9);
      return foundation::Text(text::RepairBackup) + L" - " + std::wstring(when);
    }
    case 1: return backup.sizeText;
    default: return backup.section;
  }
}

TfrmRestore::TfrmRestore(ui::Window* owner, engines::Catalogue catalogue)
    : ui::Form(owner, foundation::Text(text::RestoreRepairs), Kind::kDialog),
      catalogue_(std::move(catalogue)),
      lblBackups_(*this, foundation::Text(text::BackupsLabel), 520),
      lvBackups_(*this, rows_, {.tree = false}),
      actrestore_(foundation::Text(text::RestoreButton)),
      actremove_(foundation::Text(text::Delete)),
      actview_(foundation::Text(text::ViewAction)),
      btnDelete_(*this),
      btnview_(*this),
      btnrestore_(*this),
      btncancel_(*this, foundation::Text(text::Cancel)) {
  lvBackups_.SetColumns(
      {{.caption = foundation::Text(text::Date), .width = 300, .fills = true, .sortable = false},
       {.caption = foundation::Text(text::Size), .width = 90, .align = ui::Align::kRight, .sortable = false}});
  const auto selected = [this] { return Current() != nullptr; };
  actrestore_.EnabledWhile(selected);
  actrestore_.OnExecute([this] { actrestoreExecute(); });
  actremove_.EnabledWhile(selected);
  actremove_.OnExecute([this] { actremoveExecute(); });
  actview_.EnabledWhile(selected);
  actview_.OnExecute([this] { actviewExecute(); });
  for (ui::Action* action : {&actrestore_, &actremove_, &actview_}) AddAction(*action);
  lvBackups_.OnSelectionChanged = [this] { UpdateActions(); };
  btnDelete_.SetAction(actremove_);
  btnDelete_.SetIcon(ui::NamedIcon(L"delete", 16));
  btnview_.SetAction(actview_);
  btnrestore_.SetAction(actrestore_);
  btnrestore_.SetIcon(ui::NamedIcon(L"restore", 16));
  btncancel_.OnClick = [this] { Close(IDCANCEL); };
  SetDefaultButton(btnrestore_);
  SetCancelButton(btncancel_);
  SetLayout(ui::Column(
      {lblBackups_, ui::Stretch(lvBackups_), ui::Row({btnDelete_, btnview_, ui::Gap{}, btnrestore_, btncancel_})}));
  FitToContent(560, 360);
  Load();
}

void TfrmRestore::Load() {
  auto rows = dialogs::ListBackups(catalogue_, {.type = std::wstring(engines::backup_type::kRegistryCleaner)});
  if (!rows) {
    ui::MessageBox(Handle(), platform::ErrorText(rows.Error()), foundation::Text(text::Error), MB_ICONERROR);
  }
  rows_.rows = std::move(rows).Or({});
  lvBackups_.Reload();
  UpdateActions();
}

const dialogs::BackupRow* TfrmRestore::Current() const {
  const ui::RowId row = lvBackups_.SelectedRow();
  return row == ui::kNoRow ? nullptr : &rows_.rows[row];
}

void TfrmRestore::actrestoreExecute() {
  const dialogs::BackupRow* backup = Current();
  if (!backup) return;
  const std::wstring caption = rows_.Text(lvBackups_.SelectedRow(), 0);
  if (ui::MessageBox(Handle(), foundation::Text(text::AskRestore, caption), foundation::Text(text::Warning),
                     MB_ICONWARNING | MB_YESNO) == IDNO) {
    return;
  }
  report_ = engines::RestoreEntry(catalogue_, backup->section);
  if (report_.Complete()) {
    ui::MessageBox(Handle(), foundation::Text(text::RestoredRepair, caption), foundation::Text(text::Information),
                   MB_ICONINFORMATION);
    return;
  }
  std::wstring lines = foundation::Text(text::RestoreFailed, caption, std::to_wstring(report_.failed.size()));
  for (size_t i = 0; i < report_.failed.size() && i < 5; ++i) {
    lines += L"\n" + report_.failed[i].item + L": " + platform::ErrorText(report_.failed[i].why);
  }
  ui::MessageBox(Handle(), lines, foundation::Text(text::Warning), MB_ICONWARNING);
}

void TfrmRestore::actremoveExecute() {
  const dialogs::BackupRow* backup = Current();
  if (!backup) return;
  const engines::RestoreReport deleted = engines::DeleteEntry(catalogue_, backup->section);
  if (!deleted.Complete() && !deleted.failed.empty()) {
    ui::MessageBox(Handle(), deleted.failed.front().item + L": " + platform::ErrorText(deleted.failed.front().why),
                   foundation::Text(text::Warning), MB_ICONWARNING);
  }
  Load();
}

void TfrmRestore::actviewExecute() {
  const dialogs::BackupRow* backup = Current();
  if (!backup) return;
  const auto file = catalogue_.FileOf(backup->section);
  if (!file) return;
  Tfrmbackupview view(this, rows_.Text(lvBackups_.SelectedRow(), 0), *file);
  Ignore(view.ShowModal());
}

}  // namespace corvand
