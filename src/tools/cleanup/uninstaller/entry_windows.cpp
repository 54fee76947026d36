#include "entry_windows.h"

#include <commdlg.h>

#include <thread>

#include "actions.h"
#include "engines/backup/catalogue.h"
#include "foundation/commands.h"
#include "foundation/globals.h"
#include "platform/error.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "texts.h"
#include "ui/message_box.h"

namespace uninstaller {
namespace {

std::wstring T(foundation::TextId id) { return foundation::Text(id); }

}  // namespace

std::wstring ProgramFilter() {
  return T(text::ProgramsFilter) + L"|*.exe;*.com;*.bat|" + T(text::AllFilesFilter) + L"|*.*";
}

std::wstring ImportFailureText(const Status& status, const std::vector<components::RegLineFailure>& failed) {
  if (failed.empty()) return platform::ErrorText(status);
  return foundation::Text(text::ImportFailed, std::to_wstring(failed.size()),
                          failed.front().text + L" (" + platform::ErrorText(failed.front().reason) + L")");
}

// Find

TfrmFind::TfrmFind(ui::Window* owner, std::wstring_view typed, std::function<void(const std::wstring&)> findNext,
                   std::function<void()> restart)
    : ui::Form(owner, T(text::FindCaption), Kind::kDialog, false),
      findNext_(std::move(findNext)),
      restart_(std::move(restart)),
      lblFind_(*this, T(text::FindLabel)),
      edtFind_(*this, ui::Edit::kLine, 220),
      btnFindNext_(*this, T(text::FindNext)),
      btnClose_(*this, T(text::Close)) {
  edtFind_.SetText(typed);
  edtFind_.OnChange = [this] { restart_(); };
  btnFindNext_.OnClick = [this] { btnFindNextClick(); };
  btnClose_.OnClick = [this] { Close(); };
  SetDefaultButton(btnFindNext_);
  SetCancelButton(btnClose_);
  SetLayout(ui::Column({ui::Row({lblFind_, ui::Stretch(edtFind_)}), ui::Row({ui::Gap{}, btnFindNext_, btnClose_})}));
  FitToContent(320, 0);
  // The caret after what was typed, so that the next key adds to it.
  ::SendMessageW(edtFind_.Handle(), EM_SETSEL, typed.size(), typed.size());
}

// Support information

Tfrmsupportinfo::Tfrmsupportinfo(ui::Window* owner, const Program& program)
    : ui::Form(owner, T(text::SupportCaption), Kind::kDialog, false),
      rows_(SupportRows(program.keyName, program.installFolder)),
      heading_(*this, ui::NamedIcon(L"help", 32), program.displayName, T(text::SupportLabel), 380),
      lblSupport_(*this, T(text::SupportLabel)),
      btnClose_(*this, T(text::Close)) {
  lblSupport_.Show(false);
  std::vector<ui::Item> labelColumn, valueColumn;
  for (const SupportRow& row : rows_) {
    if (row.gapBefore && !labels_.empty()) {
      labelColumn.push_back(ui::Space{8});
      valueColumn.push_back(ui::Space{8});
    }
    labels_.push_back(std::make_unique<ui::Label>(*this, T(row.label)));
    values_.push_back(std::make_unique<ui::Label>(*this, row.value));
    if (IsLinkTarget(row.target)) {
      const std::wstring target = formats::Trim(row.target);
      values_.back()->MakeLink(
          [this, target] { Ignore(platform::ShellRun({.file = target, .verb = L"open", .owner = Handle()})); });
    }
    labelColumn.push_back(*labels_.back());
    valueColumn.push_back(*values_.back());
  }
  btnClose_.modalResult = IDOK;
  btnClose_.OnClick = [this] { Close(IDOK); };
  SetDefaultButton(btnClose_);
  SetCancelButton(btnClose_);
  SetLayout(ui::Column(
      {heading_.Layout(),
       ui::Row({ui::Column(std::move(labelColumn), 4), ui::Column(std::move(valueColumn), 4), ui::Gap{}}, 12),
       ui::Row({ui::Gap{}, btnClose_})}));
  // A little wider than the widest row, so that no value touches the edge.
  FitToContent(420, 0);
}

// Invalid entries

std::wstring TfrmAutofix::BrokenList::Text(ui::RowId row, int column) {
  return column == 0 ? programs[row].displayName : programs[row].uninstallCommand;
}

TfrmAutofix::TfrmAutofix(ui::Window* owner, std::vector<Program> broken, bool backupAllowed)
    : ui::Form(owner, T(text::AutofixCaption)),
      heading_(*this, ui::NamedIcon(L"delete", 32), T(text::AutofixCaption), T(text::AutofixLabel), 460),
      lblAutofix_(*this),
      lvEntries_(*this, list_, {.tree = false}),
      cbBackup_(*this, T(text::AutofixBackup)),
      btnDelete_(*this, T(text::Delete)),
      btnCancel_(*this, T(text::Cancel)) {
  list_.programs = std::move(broken);
  lblAutofix_.Show(false);
  lvEntries_.SetColumns({{.caption = T(text::AutofixCaption), .width = 220, .sortable = false},
                         {.caption = T(text::CommandLine), .width = 300, .fills = true, .sortable = false}});
  lvEntries_.Reload();
  cbBackup_.SetChecked(backupAllowed);
  cbBackup_.Enable(backupAllowed);
  btnDelete_.SetIcon(ui::NamedIcon(L"delete", 16));
  btnDelete_.OnClick = [this] { btnDeleteClick(); };
  btnCancel_.modalResult = IDCANCEL;
  SetDefaultButton(btnDelete_);
  SetCancelButton(btnCancel_);
  SetLayout(ui::Column(
      {heading_.Layout(), ui::Stretch(lvEntries_), cbBackup_, ui::Row({ui::Gap{}, btnDelete_, btnCancel_})}));
  FitToContent(560, 340);
}

void TfrmAutofix::btnDeleteClick() {
  if (cbBackup_.Checked()) {
    const engines::Catalogue catalogue(foundation::Globals().backupsDir);
    for (const Program& program : list_.programs) {
      // Each entry its own backup, so that each can be restored alone.
      if (const auto saved = BackupEntries(catalogue, {program.keyName}); !saved) {
        ui::MessageBox(Handle(), foundation::Text(text::EntryBackupFailed, platform::ErrorText(saved.Error())),
                       T(text::Warning), MB_ICONWARNING);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  std::wstring failed;
  for (const Program& program : list_.programs) {
    if (program.keyName.empty()) continue;
    const Status deleted = DeleteEntry(program.keyName);
    if (deleted || deleted.NotFound()) {
      deleted_.push_back(program.keyName);
    } else {
      failed += L"\n" + program.displayName + L": " + platform::ErrorText(deleted);
    }
  }
  if (!failed.empty()) {
    ui::MessageBox(Handle(), foundation::Text(text::AutofixNotDeleted, failed), T(text::Warning), MB_ICONWARNING);
  }
  Close(IDOK);
}

// Editing an entry

TfrmModify::TfrmModify(ui::Window* owner, const Program& program)
    : ui::Form(owner, T(text::Properties), Kind::kDialog, false),
      keyName_(program.keyName),
      lblName_(*this, T(text::Name)),
      lblCommand_(*this, T(text::CommandLine)),
      edtName_(*this, ui::Edit::kLine, 380),
      edtCommand_(*this, ui::Edit::kLine, 380),
      btnBrowse_(*this, T(text::Browse)),
      btnOk_(*this, T(text::Ok)),
      btnCancel_(*this, T(text::Cancel)) {
  // What the key holds now, which may differ from what the list read.
  if (const auto key = platform::RegKey::Open(HKEY_LOCAL_MACHINE, program.EntryKey())) {
    edtName_.SetText(key->ReadString(L"DisplayName").value_or(L""));
    edtCommand_.SetText(key->ReadString(L"UninstallString").value_or(L""));
  }
  btnBrowse_.OnClick = [this] {
    if (const auto file = platform::ChooseFile(Handle(), ProgramFilter(), {})) edtCommand_.SetText(*file);
  };
  btnOk_.OnClick = [this] { btnOkClick(); };
  btnCancel_.modalResult = IDCANCEL;
  SetDefaultButton(btnOk_);
  SetCancelButton(btnCancel_);
  SetLayout(ui::Column({lblName_, edtName_, lblCommand_, ui::Row({ui::Stretch(edtCommand_), btnBrowse_}),
                        ui::Row({ui::Gap{}, btnOk_, btnCancel_})}));
  FitToContent(460, 0);
}

void TfrmModify::SetValues(std::wstring_view name, std::wstring_view command) {
  edtName_.SetText(name);
  edtCommand_.SetText(command);
}

void TfrmModify::btnOkClick() {
  const std::wstring name = formats::Trim(edtName_.Text()), command = formats::Trim(edtCommand_.Text());
  if (!foundation::CommandFileExists(command, true) &&
      ui::MessageBox(Handle(), T(text::AskMissingCommand), T(text::Warning), MB_ICONWARNING | MB_OKCANCEL) ==
          IDCANCEL) {
    return;
  }
  if (const Status written = WriteEntryValues(keyName_, name, command); !written) {
    ui::MessageBox(Handle(), foundation::Text(text::ModifyFailed, platform::ErrorText(written)), T(text::Warning),
                   MB_ICONWARNING);
    return;
  }
  name_ = name;
  command_ = command;
  Close(IDOK);
}

// Finding a change program

Tfrmfindprogram::Tfrmfindprogram(ui::Window* owner, const Program& program, std::wstring_view why)
    : ui::Form(owner, T(text::FindProgramCaption), Kind::kDialog, false),
      lblWhy_(*this,
              foundation::Text(text::ChangeNotStarted, program.displayName, program.modifyCommand) + L"\n" +
                  std::wstring(why) + L"\n" + T(text::ChooseChangeProgram),
              420),
      lblProgram_(*this, T(text::FindProgramLabel)),
      edtProgram_(*this, ui::Edit::kLine, 320),
      btnBrowse_(*this, T(text::Browse)),
      btnOk_(*this, T(text::Ok)),
      btnCancel_(*this, T(text::Cancel)) {
  btnBrowse_.OnClick = [this] {
    if (const auto file = platform::ChooseFile(Handle(), ProgramFilter(), {})) edtProgram_.SetText(*file);
  };
  btnOk_.OnClick = [this] { btnOkClick(); };
  btnCancel_.modalResult = IDCANCEL;
  SetDefaultButton(btnOk_);
  SetCancelButton(btnCancel_);
  SetLayout(ui::Column({lblWhy_, ui::Row({lblProgram_, ui::Stretch(edtProgram_), btnBrowse_}),
                        ui::Row({ui::Gap{}, btnOk_, btnCancel_})}));
  FitToContent(460, 0);
}

void Tfrmfindprogram::btnOkClick() {
  const std::wstring file = formats::Trim(edtProgram_.Text());
  if (!file.empty()) {
    if (const auto started = platform::ShellRun({.file = file, .verb = L"open", .owner = Handle()}); !started) {
      ui::MessageBox(Handle(), foundation::Text(text::StartFailed, file, platform::ErrorText(started.Error())),
                     T(text::Warning), MB_ICONWARNING);
      return;
    }
  }
  Close(IDOK);
}

// Older backups

std::wstring TfrmRestore::BackupList::Text(ui::RowId row, int column) {
  return column == 0 ? rows[row].caption : rows[row].dateText;
}

TfrmRestore::TfrmRestore(ui::Window* owner, std::wstring folder)
    : ui::Form(owner, T(text::OlderRestore)),
      folder_(std::move(folder)),
      heading_(*this, ui::NamedIcon(L"restore", 32), T(text::OlderRestore), T(text::OlderLabel), 400),
      lblOlder_(*this),
      lvBackups_(*this, rows_, {.tree = false}),
      actDelete_(T(text::Delete)),
      actRestore_(T(text::OlderRestore)),
      btnDelete_(*this),
      btnRestore_(*this),
      btnCancel_(*this, T(text::Cancel)) {
  lblOlder_.Show(false);
  lvBackups_.SetColumns({{.caption = T(text::OlderNameColumn), .width = 240, .fills = true, .sortable = false},
                         {.caption = T(text::OlderDateColumn), .width = 160, .sortable = false}});
  actDelete_.EnabledWhile([this] { return Current() != nullptr; });
  actDelete_.OnExecute([this] { btnDeleteClick(); });
  actRestore_.EnabledWhile([this] { return Current() != nullptr; });
  actRestore_.OnExecute([this] { btnRestoreClick(); });
  btnDelete_.SetAction(actDelete_);
  btnDelete_.SetIcon(ui::NamedIcon(L"delete", 16));
  btnRestore_.SetAction(actRestore_);
  btnRestore_.SetIcon(ui::NamedIcon(L"restore", 16));
  btnCancel_.modalResult = IDCANCEL;
  lvBackups_.OnDoubleClick = [this](ui::RowId) { actRestore_.Execute(); };
  AddAction(actDelete_);
  AddAction(actRestore_);
  SetDefaultButton(btnRestore_);
  SetCancelButton(btnCancel_);
  SetLayout(ui::Column(
      {heading_.Layout(), ui::Stretch(lvBackups_), ui::Row({btnDelete_, ui::Gap{}, btnRestore_, btnCancel_})}));
  FitToContent(500, 320);
  Load();
}

void TfrmRestore::Load() {
  auto rows = ReadOlderBackups(folder_);
  if (!rows) {
    ui::MessageBox(Handle(), platform::ErrorText(rows.Error()), T(text::Error), MB_ICONERROR);
  }
  rows_.rows = std::move(rows).Or({});
  lvBackups_.Reload();
  if (!rows_.rows.empty()) lvBackups_.Select(0);
  UpdateActions();
}

const OlderBackup* TfrmRestore::Current() const {
  const ui::RowId row = lvBackups_.SelectedRow();
  return row == ui::kNoRow || row >= rows_.rows.size() ? nullptr : &rows_.rows[row];
}

void TfrmRestore::btnRestoreClick() {
  const OlderBackup* backup = Current();
  if (!backup) return;
  if (ui::MessageBox(Handle(), foundation::Text(text::AskOlderRestore, backup->caption), T(text::Warning),
                     MB_ICONWARNING | MB_YESNO) == IDNO) {
    return;
  }
  std::vector<components::RegLineFailure> failed;
  if (const Status restored = RestoreOlderBackup(folder_, backup->section, failed); !restored) {
    ui::MessageBox(Handle(), ImportFailureText(restored, failed), T(text::Warning), MB_ICONWARNING);
    return;
  }
  Close(IDOK);
}

void TfrmRestore::btnDeleteClick() {
  const OlderBackup* backup = Current();
  if (!backup) return;
  if (const Status deleted = DeleteOlderBackup(folder_, backup->section); !deleted) {
    ui::MessageBox(Handle(), foundation::Text(text::BackupDeleteFailed, platform::ErrorText(deleted)), T(text::Warning),
                   MB_ICONWARNING);
  }
  Load();
}

}  // namespace uninstaller
