#include "uninstaller_window.h"

#include <thread>

#include "engines/backup/catalogue.h"
#include "foundation/globals.h"
#include "foundation/paths.h"
#include "foundation/tool_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "remove_entry_dialog.h"
#include "texts.h"
#include "ui/message_box.h"

namespace uninstaller {
namespace {

constexpr UINT kStartTimer = 0x7A41;

double Today() {
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  FILETIME local;
  ::FileTimeToLocalFileTime(&now, &local);
  const uint64_t ticks = (uint64_t{local.dwHighDateTime} << 32) | local.dwLowDateTime;
  return static_cast<double>(ticks) / 864e9 - 109205;
}

std::wstring LastSeenFile() { return foundation::Globals().dataDir + L"Quorra\\Last.txt"; }

bool ShowUpdates() {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kSettingsKey);
  if (!key) return false;
  if (!key->HasValue(L"ShowUpdates")) Ignore(key->WriteBool(L"ShowUpdates", false));
  return key->ReadBool(L"ShowUpdates").value_or(false);
}

}  // namespace

std::wstring TfrmUninstaller::ProgramList::Text(ui::RowId row, int column) {
  const Program& program = programs[row];
  switch (column) {
    case 0:
      return program.isNew ? program.displayName + L"  (" + foundation::Text(text::NewMark) + L")"
                           : program.displayName;
    case 1: return program.publisher;
    case 2: return program.installDateText;
    default: return program.sizeText;
  }
}

void TfrmUninstaller::ProgramList::Sort(int column, bool ascending) {
  const auto order = [column](const Program& a, const Program& b) {
    if (column == 2) return a.installDate < b.installDate;
    if (column == 1)
      return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.publisher.c_str(), -1, b.publisher.c_str(), -1) ==
             CSTR_LESS_THAN;
    return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.displayName.c_str(), -1, b.displayName.c_str(),
                            -1) == CSTR_LESS_THAN;
  };
  std::stable_sort(programs.begin(), programs.end(),
                   [&](const Program& a, const Program& b) { return ascending ? order(a, b) : order(b, a); });
}

TfrmUninstaller::TfrmUninstaller(bool loadAtStart)
    : ui::Form(nullptr, foundation::Text(text::Uninstaller), Kind::kMain),
      heading_(*this, ui::ProgramIcon(32), foundation::Text(text::Uninstaller), foundation::Text(text::UninstallerLine),
               560),
      Label6_(*this, foundation::Text(text::ProgramsLabel)),
      vTree1_(*this, list_, {.tree = false}),
      Label2_(*this, foundation::Text(text::CommandLine)),
      Edit1_(*this, ui::Edit::kLine, 400),
      pbar_(*this),
      StatusBar1_(*this),
      actUninstall_(foundation::Text(text::UninstallAction)),
      actRemoveentry_(foundation::Text(text::RemoveEntryAction)),
      actbackup_(foundation::Text(text::BackupEntryAction)),
      actRefresh_(foundation::Text(text::RefreshAction)),
      actHelp_(foundation::Text(text::HelpTopics)),
      actexit_(foundation::Text(text::Exit)),
      btnUninstall_(*this),
      btnRemove_(*this),
      btnBackup_(*this),
      btnRefresh_(*this),
      btnHelp_(*this),
      btnExit_(*this) {
  SetText(ui::PlainText(foundation::Text(text::Uninstaller)));
  Edit1_.SetReadOnly(true);
  pbar_.Show(false);
  vTree1_.SetColumns({{.caption = foundation::Text(text::Name), .width = 300, .fills = true},
                      {.caption = foundation::Text(text::PublisherColumn), .width = 180},
                      {.caption = foundation::Text(text::InstalledColumn), .width = 100},
                      {.caption = foundation::Text(text::SizeColumn), .width = 80, .align = ui::Align::kRight}});
  vTree1_.SetImages(platform::SystemImageList(true));
  vTree1_.OnSelectionChanged = [this] { vTree1Change(); };
  vTree1_.OnDoubleClick = [this](ui::RowId) { actUninstallExecute(); };
  const auto selected = [this] { return Current() != nullptr && !finder_; };
  actUninstall_.EnabledWhile(selected);
  actUninstall_.OnExecute([this] { actUninstallExecute(); });
  actRemoveentry_.EnabledWhile(selected);
  actRemoveentry_.OnExecute([this] { actRemoveentryExecute(); });
  actbackup_.EnabledWhile(selected);
  actbackup_.OnExecute([this] { actbackupExecute(); });
  actRefresh_.EnabledWhile([this] { return !finder_; });
  actRefresh_.OnExecute([this] { actRefreshExecute(); });
  actHelp_.OnExecute([this] { foundation::ShowHelp(Handle(), foundation::help_page::kUninstaller); });
  actexit_.OnExecute([this] { Close(); });
  OnHelp([this] { actHelp_.Execute(); });
  for (ui::Action* action : {&actUninstall_, &actRemoveentry_, &actbackup_, &actRefresh_}) AddAction(*action);
  const std::pair<ui::Button*, std::pair<ui::Action*, const wchar_t*>> buttons[] = {
      {&btnUninstall_, {&actUninstall_, L"remove"}},
      {&btnRemove_, {&actRemoveentry_, L"delete"}},
      {&btnBackup_, {&actbackup_, L"export"}},
      {&btnRefresh_, {&actRefresh_, L"refresh"}},
      {&btnHelp_, {&actHelp_, L"help"}},
  };
  for (const auto& [button, action] : buttons) {
    button->SetAction(*action.first);
    button->SetIcon(ui::NamedIcon(action.second, 16));
  }
  btnExit_.SetAction(actexit_);
  SetCancelButton(btnExit_);
  StatusBar1_.SetParts({220, -1});
  SetLayout(ui::Column(
      {heading_.Layout(), Label6_, ui::Stretch(vTree1_), ui::Row({Label2_, ui::Stretch(Edit1_)}), pbar_,
       ui::Row({btnRefresh_, btnBackup_, btnRemove_, btnHelp_, ui::Gap{}, btnUninstall_, btnExit_}), StatusBar1_}));
  FitToContent(820, 520);
  OnCloseQuery = [this] {
    finder_.reset();
    sizer_.reset();
    if (!foundation::Globals().dataDir.empty()) {
      Ignore(platform::CreateFolders(foundation::Globals().dataDir + L"Quorra"));
      Ignore(platform::WriteWholeFile(LastSeenFile(), engines::EncodeText(LastSeenText(list_.programs))));
    }
    return true;
  };
  if (loadAtStart) {
    StartTimer(kStartTimer, 10, [this] {
      StopTimer(kStartTimer);
      actRefreshExecute();
      RetryPendingFolder();
    });
  }
}

TfrmUninstaller::~TfrmUninstaller() {
  finder_.reset();
  sizer_.reset();
}

Program* TfrmUninstaller::Current() {
  const ui::RowId row = vTree1_.SelectedRow();
  return row == ui::kNoRow || row >= list_.programs.size() ? nullptr : &list_.programs[row];
}

bool TfrmUninstaller::SelectKey(std::wstring_view keyName) {
  for (size_t i = 0; i < list_.programs.size(); ++i) {
    if (list_.programs[i].keyName == keyName) {
      Select(i);
      return true;
    }
  }
  return false;
}

void TfrmUninstaller::actRefreshExecute() {
  if (finder_) return;
  ++generation_;
  list_.programs.clear();
  vTree1_.Reload();
  Edit1_.SetText({});
  pbar_.SetPercent(0);
  pbar_.Show(true);
  Arrange();
  const std::wstring lastSeen = platform::ReadTextFile(LastSeenFile()).Or(L"");
  finder_ = std::make_unique<TFindIcon>(
      ListOptions{.hideUpdates = !ShowUpdates(),
                  .lastSeen = lastSeen,
                  .windowsDir = foundation::Globals().windowsDir,
                  .today = Today(),
                  .iconIndex = [](std::wstring_view file) { return platform::FileIconIndex(file); }},
      [this](std::vector<Program>&& batch) {
        for (Program& program : batch) list_.programs.push_back(std::move(program));
        if (finder_) pbar_.SetPercent(finder_->Progress().Read().position);
        vTree1_.RowsAppended();
      });
  finder_->OnTerminate = [this] { platform::GuiQueue::Post([this] { LoadFinished(); }); };
  UpdateActions();
  finder_->Start();
}

void TfrmUninstaller::LoadFinished() {
  finder_.reset();
  pbar_.Show(false);
  Arrange();
  StatusBar1_.SetPartText(0, foundation::Text(text::ProgramCount, std::to_wstring(list_.programs.size())));
  vTree1_.Sort(vTree1_.SortColumn() < 0 ? 0 : vTree1_.SortColumn(), vTree1_.SortAscending());
  UpdateActions();
}

void TfrmUninstaller::vTree1Change() {
  const Program* program = Current();
  UpdateActions();
  if (!program) return;
  Edit1_.SetText(program->uninstallCommand);
  StatusBar1_.SetPartText(1, program->installFolder);
  if (program->sizeText.empty()) {
    sizer_.reset();
    sizer_ = std::make_unique<TGetSize>(program->keyName, program->installFolder, generation_);
    sizer_->OnTerminate = [this, sizer = sizer_.get()] {
      platform::GuiQueue::Post([this, sizer] {
        if (sizer_.get() == sizer) SizeFinished();
      });
    };
    sizer_->Start();
  }
}

void TfrmUninstaller::SizeFinished() {
  if (!sizer_) return;
  // The list may have been loaded again or sorted since: the size goes to its own program, or nowhere.
  if (sizer_->ListGeneration() == generation_) {
    for (Program& program : list_.programs) {
      if (program.keyName == sizer_->KeyName()) program.sizeText = sizer_->SizeText();
    }
    vTree1_.Refresh();
  }
  sizer_.reset();
}

formats::Strings TfrmUninstaller::OtherFolders(const Program& except) const {
  formats::Strings folders;
  for (const Program& program : list_.programs) {
    if (program.keyName != except.keyName && !program.installFolder.empty()) folders.push_back(program.installFolder);
  }
  return folders;
}

bool TfrmUninstaller::BackUp(const Program& program) {
  const auto saved = BackupEntries(engines::Catalogue(foundation::Globals().backupsDir), {program.keyName});
  if (saved) return true;
  ui::MessageBox(Handle(), foundation::Text(text::EntryBackupFailed, platform::ErrorText(saved.Error())),
                 foundation::Text(text::Warning), MB_ICONWARNING);
  return false;
}

void TfrmUninstaller::RemoveRow(size_t row) {
  list_.programs.erase(list_.programs.begin() + static_cast<ptrdiff_t>(row));
  vTree1_.Reload();
  Edit1_.SetText({});
  StatusBar1_.SetPartText(0, foundation::Text(text::ProgramCount, std::to_wstring(list_.programs.size())));
  UpdateActions();
}

void TfrmUninstaller::actUninstallExecute() {
  const ui::RowId row = vTree1_.SelectedRow();
  if (row == ui::kNoRow || row >= list_.programs.size() || finder_) return;
  Enable(false);
  UninstallOne(row);
  Enable(true);
}

void TfrmUninstaller::UninstallOne(size_t row) {
  const Program program = list_.programs[row];
  if (!platform::KeyExists(HKEY_LOCAL_MACHINE, program.EntryKey())) {
    actRefreshExecute();
    return;
  }
  std::optional<RunOutcome> outcome;
  if (program.modifyState == ModifyState::kChangeAndRemove) {
    if (const auto msi = MsiRemoveCommand(program.uninstallCommand)) {
      if (ui::MessageBox(Handle(), foundation::Text(text::AskMsiRemove, program.displayName),
                         foundation::Text(text::Warning), MB_ICONWARNING | MB_OKCANCEL) == IDOK) {
        outcome = RunAndWait(*msi, [] { return ui::Terminating(); });
      } else {
        outcome = RunOutcome{.started = true, .exitCode = 1, .why = {}};
      }
    }
  }
  if (!outcome) outcome = RunAndWait(program.uninstallCommand, [] { return ui::Terminating(); });
  if (!outcome->started) {
    const bool protect = foundation::IsModuleProtected(L"UninstallManager");
    TfrmRemoveEntry ask(this, TfrmRemoveEntry::Mode::kOrphan, program.displayName, {}, protect);
    if (ask.ShowModal() != IDOK) return;
    if (ask.BackupFirst() && !BackUp(program)) return;
    if (const Status deleted = DeleteEntry(program.keyName); !deleted && !deleted.NotFound()) {
      ui::MessageBox(Handle(), foundation::Text(text::EntryNotRemoved, platform::ErrorText(deleted)),
                     foundation::Text(text::Warning), MB_ICONWARNING);
      return;
    }
    RemoveRow(row);
    return;
  }
  if (IsStillRegistered(program.keyName)) return;
  Ignore(DeleteEntry(program.keyName));
  // Some uninstallers finish their work in a second process after the first has ended.
  for (int i = 0; i < 10; ++i) {
    ui::ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  HandleLeftovers(program);
  RemoveRow(row);
}

void TfrmUninstaller::HandleLeftovers(const Program& program) {
  shortcutsRemoved_ = 0;
  const std::wstring folder = program.installFolder;
  if (!IsLeftoverFolderSafe(folder, ProtectedFolders::System(), OtherFolders(program))) return;
  if (platform::FolderExists(folder)) {
    TfrmRemoveEntry ask(this, TfrmRemoveEntry::Mode::kLeftover, program.displayName,
                        platform::ExcludeTrailingSlash(folder), false);
    if (ask.ShowModal() == IDOK) {
      if (const Status removed = RemoveLeftoverFolder(folder); removed) {
        Ignore(SetPendingFolder({}));
      } else if (ui::MessageBox(Handle(), foundation::Text(text::AskRetryFolder, folder),
                                foundation::Text(text::Warning), MB_ICONWARNING | MB_YESNO) == IDYES) {
        Ignore(SetPendingFolder(folder));
      } else {
        Ignore(SetPendingFolder({}));
      }
    }
  }
  shortcutsRemoved_ = CleanShortcuts(folder, ShortcutFolders());
}

void TfrmUninstaller::RetryPendingFolder() {
  const std::wstring folder = PendingFolder();
  if (folder.empty()) return;
  // The list of today decides again whether the folder may go.
  if (!IsLeftoverFolderSafe(folder, ProtectedFolders::System(), {})) {
    Ignore(SetPendingFolder({}));
    return;
  }
  if (!platform::FolderExists(folder)) {
    Ignore(SetPendingFolder({}));
    return;
  }
  if (const Status removed = RemoveLeftoverFolder(folder); removed) {
    Ignore(SetPendingFolder({}));
  } else if (ui::MessageBox(Handle(), foundation::Text(text::AskRetryFolder, folder), foundation::Text(text::Warning),
                            MB_ICONWARNING | MB_YESNO) != IDYES) {
    Ignore(SetPendingFolder({}));
  }
}

void TfrmUninstaller::actRemoveentryExecute() {
  const ui::RowId row = vTree1_.SelectedRow();
  if (row == ui::kNoRow || row >= list_.programs.size()) return;
  const Program program = list_.programs[row];
  if (ui::MessageBox(Handle(), foundation::Text(text::AskRemoveEntry, program.displayName),
                     foundation::Text(text::Warning), MB_ICONWARNING | MB_OKCANCEL) == IDCANCEL) {
    return;
  }
  if (foundation::IsModuleProtected(L"UninstallManager") && !BackUp(program)) return;
  if (const Status deleted = DeleteEntry(program.keyName); !deleted && !deleted.NotFound()) {
    ui::MessageBox(Handle(), foundation::Text(text::EntryNotRemoved, platform::ErrorText(deleted)),
                   foundation::Text(text::Warning), MB_ICONWARNING);
    return;
  }
  RemoveRow(row);
}

void TfrmUninstaller::actbackupExecute() {
  const Program* program = Current();
  if (!program) return;
  if (BackUp(*program)) {
    ui::MessageBox(Handle(), foundation::Text(text::EntryBackedUp), foundation::Text(text::Information),
                   MB_ICONINFORMATION);
  }
}

}  // namespace uninstaller
