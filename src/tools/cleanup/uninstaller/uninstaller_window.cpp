#include "uninstaller_window.h"

#include <cmath>
#include <thread>

#include "engines/backup/catalogue.h"
#include "foundation/globals.h"
#include "foundation/paths.h"
#include "foundation/tool_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/locale.h"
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

ui::Check TfrmUninstaller::ProgramList::CheckOf(ui::RowId row) {
  if (!batch) return ui::Check::kNone;
  return programs[row].ticked ? ui::Check::kChecked : ui::Check::kUnchecked;
}

void TfrmUninstaller::ProgramList::SetCheck(ui::RowId row, ui::Check state) {
  if (batch) programs[row].ticked = state == ui::Check::kChecked;
}

void TfrmUninstaller::ProgramList::Sort(int column, bool ascending) {
  const auto order = [column](const Program& a, const Program& b) {
    // Unknown dates are 0, so they come first.
    if (column == 2) return a.installDate < b.installDate;
    if (column == 3) return a.sizeText < b.sizeText;
    const std::wstring& first = column == 1 ? a.publisher : a.displayName;
    const std::wstring& second = column == 1 ? b.publisher : b.displayName;
    return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, first.c_str(), -1, second.c_str(), -1) ==
           CSTR_LESS_THAN;
  };
  std::stable_sort(programs.begin(), programs.end(),
                   [&](const Program& a, const Program& b) { return ascending ? order(a, b) : order(b, a); });
}

TfrmUninstaller::TfrmUninstaller(bool loadAtStart)
    : ui::Form(nullptr, foundation::Text(text::Uninstaller), Kind::kMain),
      heading_(*this, ui::ProgramIcon(32), foundation::Text(text::Uninstaller), foundation::Text(text::UninstallerLine),
               560),
      lblPrograms_(*this, foundation::Text(text::ProgramsLabel)),
      lblSort_(*this, foundation::Text(text::SortLabel)),
      cboSort_(*this, false, 140),
      vtreePrograms_(*this, list_, {.tree = false}),
      lblAdvice_(*this),
      lbSupportInfo_(*this, foundation::Text(text::SupportInfoLink)),
      lblCommand_(*this, foundation::Text(text::CommandLine)),
      edtCommand_(*this, ui::Edit::kLine, 400),
      pbar_(*this),
      sbStatus_(*this),
      actUninstall_(foundation::Text(text::UninstallAction)),
      actRemoveentry_(foundation::Text(text::RemoveEntryAction)),
      actbackup_(foundation::Text(text::BackupEntryAction)),
      actRefresh_(foundation::Text(text::RefreshAction)),
      actHelp_(foundation::Text(text::HelpTopics)),
      actexit_(foundation::Text(text::Exit)),
      actBatch_(foundation::Text(text::BatchAction)),
      actAutofix_(foundation::Text(text::AutofixAction)),
      actModify_(foundation::Text(text::ModifyAction)),
      actbackall_(foundation::Text(text::SaveAllAction)),
      actrestoreall_(foundation::Text(text::LoadAllAction)),
      actExportList_(foundation::Text(text::ExportListAction)),
      actRestore_(foundation::Text(text::RestoreAction)),
      actSearch_(foundation::Text(text::SearchAction)),
      actshowupdates_(foundation::Text(text::ShowUpdatesAction)),
      actShowCmd_(foundation::Text(text::ShowCmdAction)),
      actHomepage_(foundation::Text(text::HomePage)),
      actDiskCleanup_(L"Disk Cleanup"),
      actStartupManager_(L"Startup Manager"),
      actRegistryCleaner_(L"Registry Cleaner"),
      actProcessManager_(L"Process Manager"),
      btnChange_(*this, foundation::Text(text::ChangeButton)),
      btnRowUninstall_(*this, foundation::Text(text::ChangeRemoveButton)),
      btnUninstall_(*this),
      btnbatch_(*this),
      btnAutofix_(*this),
      btnRemove_(*this),
      btnBackup_(*this),
      btnRefresh_(*this),
      btnExit_(*this) {
  SetText(ui::PlainText(foundation::Text(text::Uninstaller)));
  edtCommand_.SetReadOnly(true);
  pbar_.Show(false);
  cboSort_.SetItems({L"Name", L"Install Date"});
  cboSort_.OnChange = [this] { cboSortClick(cboSort_.Selected()); };
  vtreePrograms_.SetColumns({{.caption = foundation::Text(text::Name), .width = 300, .fills = true},
                             {.caption = foundation::Text(text::PublisherColumn), .width = 180},
                             {.caption = foundation::Text(text::InstalledColumn), .width = 100},
                             {.caption = foundation::Text(text::SizeColumn), .width = 80, .align = ui::Align::kRight}});
  vtreePrograms_.SetImages(platform::SystemImageList(true));
  vtreePrograms_.OnSelectionChanged = [this] { vtreeProgramsChange(); };
  vtreePrograms_.OnDoubleClick = [this](ui::RowId) { actUninstallExecute(true); };
  vtreePrograms_.OnChecked = [this](ui::RowId) { UpdateActions(); };
  vtreePrograms_.OnPaintCell = [this](ui::TreeGridCell& cell) { return PaintName(cell); };
  // A letter or digit typed in the list starts a search for it.
  vtreePrograms_.On(WM_CHAR, [this](WPARAM key, LPARAM) -> std::optional<LRESULT> {
    if (!::IsCharAlphaNumericW(static_cast<wchar_t>(key))) return std::nullopt;
    actSearchExecute(std::wstring(1, static_cast<wchar_t>(key)));
    return 0;
  });
  const auto selected = [this] { return Current() != nullptr && !finder_; };
  actUninstall_.EnabledWhile([this] {
    if (finder_) return false;
    if (!list_.batch) return Current() != nullptr;
    return std::ranges::any_of(list_.programs, [](const Program& program) { return program.ticked; });
  });
  actUninstall_.OnExecute([this] { actUninstallExecute(); });
  actRemoveentry_.EnabledWhile(selected);
  actRemoveentry_.OnExecute([this] { actRemoveentryExecute(); });
  actbackup_.EnabledWhile(selected);
  actbackup_.OnExecute([this] { actbackupExecute(); });
  actModify_.EnabledWhile(selected);
  actModify_.OnExecute([this] { actModifyExecute(); });
  actRefresh_.EnabledWhile([this] { return !finder_; });
  actRefresh_.OnExecute([this] { actRefreshExecute(); });
  actBatch_.EnabledWhile([this] { return !finder_; });
  actBatch_.OnExecute([this] { actBatchExecute(); });
  actshowupdates_.EnabledWhile([this] { return !finder_; });
  actshowupdates_.OnExecute([this] { actshowupdatesExecute(); });
  actAutofix_.EnabledWhile([this] { return !finder_; });
  actAutofix_.OnExecute([this] { actAutofixExecute(); });
  actbackall_.OnExecute([this] { actbackallExecute(); });
  actrestoreall_.EnabledWhile([this] { return !finder_; });
  actrestoreall_.OnExecute([this] { actrestoreallExecute(); });
  actExportList_.EnabledWhile([this] { return !finder_; });
  actExportList_.OnExecute([this] { actExportListExecute(); });
  actRestore_.OnExecute([this] { actRestoreExecute(); });
  actSearch_.OnExecute([this] { actSearchExecute(); });
  actShowCmd_.OnExecute([this] { actShowCmdExecute(); });
  actHelp_.OnExecute([this] { foundation::ShowHelp(Handle(), foundation::help_page::kUninstaller); });
  actHomepage_.OnExecute([this] {
    const std::wstring address =
        foundation::UnscrambleText(foundation::Special().homeUrl).value_or(foundation::Special().homeUrl);
    Ignore(platform::ShellRun({.file = address, .verb = L"open", .owner = Handle()}));
  });
  actDiskCleanup_.OnExecute([this] { StartSibling(L"\\Scarrow.exe"); });
  actStartupManager_.OnExecute([this] { StartSibling(L"\\startup.exe"); });
  actRegistryCleaner_.OnExecute([this] { StartSibling(L"\\Corvand.exe"); });
  actProcessManager_.OnExecute([this] { StartSibling(L"\\Dromil.exe"); });
  actexit_.OnExecute([this] { Close(); });
  OnHelp([this] { actHelp_.Execute(); });
  lbSupportInfo_.MakeLink([this] { actSupportInfoExecute(); });
  btnChange_.OnClick = [this] { btnChangeClick(); };
  btnRowUninstall_.OnClick = [this] { actUninstallExecute(true); };
  for (ui::Action* action : {&actUninstall_, &actRemoveentry_, &actbackup_, &actRefresh_, &actBatch_, &actAutofix_,
                             &actModify_, &actbackall_, &actrestoreall_, &actExportList_, &actRestore_, &actSearch_,
                             &actshowupdates_, &actShowCmd_, &actHelp_, &actHomepage_}) {
    AddAction(*action);
  }
  const std::pair<ui::Button*, std::pair<ui::Action*, const wchar_t*>> buttons[] = {
      {&btnUninstall_, {&actUninstall_, L"remove"}}, {&btnbatch_, {&actBatch_, L"programs"}},
      {&btnAutofix_, {&actAutofix_, L"clean"}},      {&btnRemove_, {&actRemoveentry_, L"delete"}},
      {&btnBackup_, {&actbackup_, L"export"}},       {&btnRefresh_, {&actRefresh_, L"refresh"}},
  };
  for (const auto& [button, action] : buttons) {
    button->SetAction(*action.first);
    button->SetIcon(ui::NamedIcon(action.second, 16));
  }
  btnExit_.SetAction(actexit_);
  SetCancelButton(btnExit_);

  menuFile_.Add(actbackall_);
  menuFile_.Add(actrestoreall_);
  menuFile_.Add(actExportList_);
  menuFile_.AddSeparator();
  menuFile_.Add(actRestore_);
  menuFile_.AddSeparator();
  menuFile_.Add(actexit_);
  menuEdit_.Add(actUninstall_);
  menuEdit_.Add(actModify_);
  menuEdit_.Add(actRemoveentry_);
  menuEdit_.Add(actbackup_);
  menuEdit_.AddSeparator();
  menuEdit_.Add(actSearch_);
  menuView_.Add(actRefresh_);
  menuView_.Add(actBatch_);
  menuView_.Add(actshowupdates_);
  menuView_.Add(actShowCmd_);
  menuTools_.Add(actAutofix_);
  menuTools_.AddSeparator();
  for (ui::Action* sibling : {&actDiskCleanup_, &actStartupManager_, &actRegistryCleaner_, &actProcessManager_}) {
    menuTools_.Add(*sibling);
  }
  menuHelp_.Add(actHelp_);
  menuHelp_.Add(actHomepage_);
  menuBar_.AddSubmenu(foundation::Text(text::FileMenu), menuFile_);
  menuBar_.AddSubmenu(foundation::Text(text::EditMenu), menuEdit_);
  menuBar_.AddSubmenu(foundation::Text(text::ViewAction), menuView_);
  menuBar_.AddSubmenu(foundation::Text(text::ToolsMenu), menuTools_);
  menuBar_.AddSubmenu(foundation::Text(text::Help), menuHelp_);
  ::SetMenu(Handle(), menuBar_.Handle());

  sbStatus_.SetParts({220, -1});
  SetLayout(ui::Column(
      {heading_.Layout(), ui::Row({lblPrograms_, ui::Gap{}, lblSort_, cboSort_}), ui::Stretch(vtreePrograms_),
       ui::Row({ui::Stretch(lblAdvice_), lbSupportInfo_, btnChange_, btnRowUninstall_}),
       ui::Row({lblCommand_, ui::Stretch(edtCommand_)}), pbar_,
       ui::Row({btnRefresh_, btnbatch_, btnAutofix_, btnBackup_, btnRemove_, ui::Gap{}, btnUninstall_, btnExit_}),
       sbStatus_}));
  ShowRowControls(nullptr);
  // The command line starts hidden, and showing the window toggles it once.
  lblCommand_.Show(false);
  edtCommand_.Show(false);
  // Wide enough for the longer caption of batch mode, as the window does not grow by itself.
  actUninstall_.SetCaption(foundation::Text(text::UninstallChecked));
  FitToContent(860, 540);
  actUninstall_.SetCaption(foundation::Text(text::UninstallAction));
  showUpdates_ = ShowUpdates();
  menuView_.SetChecked(actshowupdates_, showUpdates_);
  actShowCmdExecute();
  OnCloseQuery = [this] {
    find_.reset();
    DropFinder();
    StopSizing();
    sizers_.clear();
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
  ::SetMenu(Handle(), nullptr);
  find_.reset();
  DropFinder();
  StopSizing();
  sizers_.clear();
}

bool TfrmUninstaller::PaintName(ui::TreeGridCell& cell) {
  if (cell.column != 0 || cell.row >= list_.programs.size()) return false;
  const Program& program = list_.programs[cell.row];
  // The name in bold, and a new program's mark after it in red bold italics.
  RECT bounds = cell.bounds;
  bounds.left += ui::Scale(2);
  ::SetBkMode(cell.dc, TRANSPARENT);
  ::SetTextColor(cell.dc, cell.colour);
  const HGDIOBJ old = ::SelectObject(cell.dc, cell.boldFont);
  const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  ::DrawTextW(cell.dc, program.displayName.c_str(), -1, &bounds, flags);
  if (program.isNew) {
    RECT measured = bounds;
    ::DrawTextW(cell.dc, program.displayName.c_str(), -1, &measured, flags | DT_CALCRECT);
    if (!newMarkFont_) {
      LOGFONTW font{};
      ::GetObjectW(cell.boldFont, sizeof font, &font);
      font.lfItalic = TRUE;
      newMarkFont_.Reset(::CreateFontIndirectW(&font));
    }
    RECT mark = bounds;
    mark.left = measured.right + ui::Scale(6);
    ::SelectObject(cell.dc, newMarkFont_.Get());
    ::SetTextColor(cell.dc, RGB(220, 0, 0));
    const std::wstring text = foundation::Text(text::NewMark);
    if (mark.left < mark.right) ::DrawTextW(cell.dc, text.c_str(), -1, &mark, flags);
  }
  ::SelectObject(cell.dc, old);
  return true;
}

Program* TfrmUninstaller::Current() {
  const ui::RowId row = vtreePrograms_.SelectedRow();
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
  // Sizes of the old list are answered by no row of the new one.
  StopSizing();
  findFrom_ = 0;
  list_.programs.clear();
  vtreePrograms_.Reload();
  edtCommand_.SetText({});
  ShowRowControls(nullptr);
  pbar_.SetPercent(0);
  pbar_.Show(true);
  Arrange();
  const std::wstring lastSeen = platform::ReadTextFile(LastSeenFile()).Or(L"");
  finder_ = std::make_unique<TFindIcon>(
      ListOptions{.hideUpdates = !showUpdates_,
                  .lastSeen = lastSeen,
                  .windowsDir = foundation::Globals().windowsDir,
                  .programFilesDir = foundation::Globals().programFilesDir,
                  .dateOrder = platform::UserDateTimeOrder().order,
                  .today = Today(),
                  .iconIndex = [](std::wstring_view file) { return platform::FileIconIndex(file); }},
      [this](std::vector<Program>&& batch) {
        for (Program& program : batch) list_.programs.push_back(std::move(program));
        if (finder_) pbar_.SetPercent(finder_->Progress().Read().position);
        vtreePrograms_.RowsAppended();
      });
  finder_->OnTerminate = [this, alive = std::weak_ptr<int>(alive_)] {
    platform::GuiQueue::Post([this, alive] {
      if (!alive.expired()) LoadFinished();
    });
  };
  UpdateActions();
  finder_->Start();
}

void TfrmUninstaller::DropFinder() {
  // A load given up on is no list to decide by: its end is not reported, and a pending folder waits for the next
  // start.
  retryPending_ = false;
  if (finder_) finder_->OnTerminate = nullptr;
  finder_.reset();
}

void TfrmUninstaller::LoadFinished() {
  // The load that ended was given up on since.
  if (!finder_) return;
  const Status loaded = finder_->Outcome();
  finder_.reset();
  pbar_.Show(false);
  Arrange();
  // The rows below the list move up into the bar's place; what the bar drew there must go.
  ::RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
  sbStatus_.SetPartText(0, foundation::Text(text::ProgramCount, std::to_wstring(list_.programs.size())));
  if (cboSort_.Selected() < 0) cboSort_.Select(0);
  cboSortClick(cboSort_.Selected());
  UpdateActions();
  if (retryPending_) {
    retryPending_ = false;
    // A list that could not be read whole cannot tell whether another program uses the folder now: it waits. No
    // Uninstall key at all lists no program.
    if (loaded || loaded.NotFound()) RetryPendingFolder();
  }
}

void TfrmUninstaller::cboSortClick(int choice) {
  if (choice < 0) return;
  if (cboSort_.Selected() != choice) cboSort_.Select(choice);
  vtreePrograms_.Sort(choice == 1 ? 2 : 0, true);
  // Sorting starts the list afresh: nothing is selected, so no row's controls are shown.
  vtreePrograms_.Reload();
  findFrom_ = 0;
  edtCommand_.SetText({});
  ShowRowControls(nullptr);
  UpdateActions();
}

void TfrmUninstaller::ShowRowControls(const Program* program) {
  // Laying the window out again moves the list, which tells of its selection again: only a change of row counts.
  const std::wstring key = program ? L"." + program->keyName : std::wstring();
  if (arranging_ || key == rowControlsKey_) return;
  rowControlsKey_ = key;
  arranging_ = true;
  const bool shown = program != nullptr;
  lblAdvice_.Show(shown);
  lbSupportInfo_.Show(shown && program->hasSupportInfo);
  btnChange_.Show(shown && program->modifyState == ModifyState::kChangeAndRemove);
  btnRowUninstall_.Show(shown);
  if (shown) {
    switch (program->modifyState) {
      case ModifyState::kRemoveOnly:
        lblAdvice_.SetText(foundation::Text(text::AdviceRemoveOnly));
        btnRowUninstall_.SetText(foundation::Text(text::ChangeRemoveButton));
        break;
      case ModifyState::kChangeAndRemove:
        lblAdvice_.SetText(foundation::Text(text::AdviceChange));
        btnRowUninstall_.SetText(foundation::Text(text::RemoveButton));
        break;
      case ModifyState::kNoModify:
        lblAdvice_.SetText(foundation::Text(text::AdviceNoModify));
        btnRowUninstall_.SetText(foundation::Text(text::RemoveButton));
        break;
    }
  }
  Arrange();
  arranging_ = false;
}

void TfrmUninstaller::vtreeProgramsChange() {
  const Program* program = Current();
  UpdateActions();
  ShowRowControls(program);
  if (!program) return;
  edtCommand_.SetText(program->uninstallCommand);
  sbStatus_.SetPartText(1, program->installFolder);
  // The list tells of its selection again when the window is laid out: a walk for this row goes on.
  if (sizeWanted_ != 0 && !sizers_.empty() && sizers_.back()->KeyName() == program->keyName) return;
  // The walk of the row left behind stops; nobody waits for it.
  StopSizing();
  if (program->sizeText.empty()) {
    sizeWanted_ = ++lastSizeRequest_;
    auto sizer = std::make_unique<TGetSize>(program->keyName, program->installFolder, sizeWanted_, sizeOf_);
    // It runs on this thread while the worker still lives, and the worker is destroyed only once it has run.
    sizer->OnTerminate = [this, done = sizer.get()] { SizeFinished(*done); };
    sizers_.push_back(std::move(sizer));
    sizers_.back()->Start();
  }
}

void TfrmUninstaller::StopSizing() {
  sizeWanted_ = 0;
  for (const auto& sizer : sizers_) sizer->Terminate();
  std::erase_if(sizers_, [](const auto& sizer) { return sizer->Finished(); });
}

bool TfrmUninstaller::Sizing() const {
  return std::ranges::any_of(sizers_, [](const auto& sizer) { return !sizer->Finished(); });
}

void TfrmUninstaller::SizeFinished(const TGetSize& sizer) {
  // The list may have been loaded again, sorted or left for another row since: the size goes to its own program
  // while it is still wanted, or nowhere.
  if (sizer.Request() != sizeWanted_ || sizer.Terminated()) return;
  sizeWanted_ = 0;
  for (Program& program : list_.programs) {
    if (program.keyName == sizer.KeyName()) program.sizeText = sizer.SizeText();
  }
  vtreePrograms_.Refresh();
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
  RowsChanged();
}

void TfrmUninstaller::RowsChanged() {
  vtreePrograms_.Reload();
  findFrom_ = 0;
  edtCommand_.SetText({});
  ShowRowControls(nullptr);
  sbStatus_.SetPartText(0, foundation::Text(text::ProgramCount, std::to_wstring(list_.programs.size())));
  UpdateActions();
}

std::optional<size_t> TfrmUninstaller::SelectedRow() const {
  const ui::RowId row = vtreePrograms_.SelectedRow();
  if (row == ui::kNoRow || row >= list_.programs.size()) return std::nullopt;
  return row;
}

void TfrmUninstaller::actUninstallExecute(bool fromRowButton) {
  if (finder_) return;
  handled_.clear();
  Enable(false);
  if (!list_.batch || fromRowButton) {
    if (const auto row = SelectedRow()) UninstallOne(*row, fromRowButton);
  } else {
    // From the last row up, as handled rows leave the list.
    for (size_t row = list_.programs.size(); row-- > 0;) {
      if (row >= list_.programs.size() || !list_.programs[row].ticked) continue;
      if (!UninstallOne(row, false)) break;
    }
  }
  Enable(true);
  UpdateActions();
}

bool TfrmUninstaller::UninstallOne(size_t row, bool fromRowButton) {
  const Program program = list_.programs[row];
  handled_.push_back(program.keyName);
  if (!platform::KeyExists(HKEY_LOCAL_MACHINE, program.EntryKey())) {
    if (fromRowButton) {
      actRefreshExecute();
      return false;
    }
    RemoveRow(row);
    return true;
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
    if (ask.ShowModal() != IDOK) return true;
    if (ask.BackupFirst() && !BackUp(program)) return true;
    if (const Status deleted = DeleteEntry(program.keyName); !deleted && !deleted.NotFound()) {
      ui::MessageBox(Handle(), foundation::Text(text::EntryNotRemoved, platform::ErrorText(deleted)),
                     foundation::Text(text::Warning), MB_ICONWARNING);
      return true;
    }
    RemoveRow(row);
    return true;
  }
  if (IsStillRegistered(program.keyName)) return true;
  Ignore(DeleteEntry(program.keyName));
  // Some uninstallers finish their work in a second process after the first has ended.
  for (int i = 0; i < 10; ++i) {
    ui::ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  HandleLeftovers(program);
  RemoveRow(row);
  return true;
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
  if (finder_) {
    retryPending_ = true;
    return;
  }
  const std::wstring folder = PendingFolder();
  if (folder.empty()) return;
  // The whole list of today decides again whether the folder may go: a program installed there since keeps it.
  if (!IsLeftoverFolderSafe(folder, ProtectedFolders::System(), OtherFolders({}))) {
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
  const ui::RowId row = vtreePrograms_.SelectedRow();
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

void TfrmUninstaller::actBatchExecute() {
  if (finder_) return;
  list_.batch = !list_.batch;
  for (Program& program : list_.programs) program.ticked = false;
  actUninstall_.SetCaption(foundation::Text(list_.batch ? text::UninstallChecked : text::UninstallAction));
  menuView_.SetChecked(actBatch_, list_.batch);
  vtreePrograms_.Refresh();
  UpdateActions();
  // The button's width follows its caption.
  Arrange();
}

void TfrmUninstaller::actAutofixExecute() {
  if (finder_) return;
  std::vector<Program> broken;
  for (size_t row : BrokenEntries(list_.programs)) broken.push_back(list_.programs[row]);
  if (broken.empty()) {
    ui::MessageBox(Handle(), foundation::Text(text::NoInvalidEntries), foundation::Text(text::Information),
                   MB_ICONINFORMATION);
    return;
  }
  TfrmAutofix autofix(this, std::move(broken), foundation::IsModuleProtected(L"UninstallManager"));
  if (autofix.ShowModal() == IDOK) actRefreshExecute();
}

void TfrmUninstaller::actModifyExecute() {
  Program* program = Current();
  if (!program) return;
  TfrmModify modify(this, *program);
  if (modify.ShowModal() != IDOK) return;
  program->displayName = modify.DisplayName();
  program->uninstallCommand = modify.Command();
  edtCommand_.SetText(program->uninstallCommand);
  vtreePrograms_.Refresh();
}

void TfrmUninstaller::btnChangeClick() {
  const Program* current = Current();
  if (!current) return;
  const Program program = *current;
  if (!platform::KeyExists(HKEY_LOCAL_MACHINE, program.EntryKey())) {
    actRefreshExecute();
    return;
  }
  if (program.modifyCommand.empty()) return;
  Enable(false);
  const RunOutcome outcome = RunAndWait(program.modifyCommand, [] { return ui::Terminating(); });
  Enable(true);
  if (outcome.started) return;
  Tfrmfindprogram find(this, program, platform::ErrorText(outcome.why));
  RECT main;
  ::GetWindowRect(Handle(), &main);
  ::SetWindowPos(find.Handle(), nullptr, main.left, main.top + ui::Scale(20), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  find.ShowModal();
}

void TfrmUninstaller::actbackallExecute(std::optional<std::wstring> file) {
  if (!file) file = platform::ChooseSaveFile(Handle(), L"Registry files(*.reg)|*.reg");
  if (!file || file->empty()) return;
  const std::wstring name = WithExtension(*file, L".reg");
  if (const Status saved = SaveUninstallKey(name); !saved) {
    ui::MessageBox(Handle(), foundation::Text(text::SaveFailed, platform::ErrorText(saved)),
                   foundation::Text(text::Warning), MB_ICONWARNING);
    return;
  }
  ui::MessageBox(Handle(), L"Uninstall information saved to: " + name, foundation::Text(text::Information),
                 MB_ICONINFORMATION);
}

void TfrmUninstaller::actrestoreallExecute(std::optional<std::wstring> file) {
  if (finder_) return;
  if (!file) file = platform::ChooseFile(Handle(), foundation::Text(text::RegistryFilesFilter) + L"|*.reg", {});
  if (!file || file->empty()) return;
  std::vector<components::RegLineFailure> failed;
  if (const Status loaded = LoadRegistryFile(*file, failed); !loaded) {
    ui::MessageBox(Handle(), ImportFailureText(loaded, failed), foundation::Text(text::Warning), MB_ICONWARNING);
  } else {
    ui::MessageBox(Handle(), foundation::Text(text::UninstallKeyLoaded, *file), foundation::Text(text::Information),
                   MB_ICONINFORMATION);
  }
  // What was written is in the registry now, whether all of it or a part.
  actRefreshExecute();
}

void TfrmUninstaller::actExportListExecute(std::optional<std::wstring> file) {
  if (!file) file = platform::ChooseSaveFile(Handle(), foundation::Text(text::TextFilesFilter) + L"|*.txt");
  if (!file || file->empty()) return;
  const std::wstring name = WithExtension(*file, L".txt");
  const std::wstring report = ListReportText(list_.programs, ShortDateText(std::floor(Today())));
  if (const Status written = platform::WriteWholeFile(name, engines::EncodeText(report)); !written) {
    ui::MessageBox(Handle(), foundation::Text(text::ListSaveFailed, platform::ErrorText(written)),
                   foundation::Text(text::Warning), MB_ICONWARNING);
    return;
  }
  ui::MessageBox(Handle(), foundation::Text(text::ListSaved, name), foundation::Text(text::Information),
                 MB_ICONINFORMATION);
}

void TfrmUninstaller::actRestoreExecute() {
  TfrmRestore restore(this, foundation::Globals().dataDir + L"Quorra\\Backups\\");
  if (restore.ShowModal() == IDOK) actRefreshExecute();
}

void TfrmUninstaller::actSupportInfoExecute() {
  const Program* program = Current();
  if (!program) return;
  Tfrmsupportinfo info(this, *program);
  info.ShowModal();
}

void TfrmUninstaller::actshowupdatesExecute() {
  if (finder_) return;
  showUpdates_ = !showUpdates_;
  menuView_.SetChecked(actshowupdates_, showUpdates_);
  if (auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kSettingsKey)) {
    Ignore(key->WriteBool(L"ShowUpdates", showUpdates_));
  }
  actRefreshExecute();
}

void TfrmUninstaller::actShowCmdExecute() {
  showCmd_ = !showCmd_;
  menuView_.SetChecked(actShowCmd_, showCmd_);
  lblCommand_.Show(showCmd_);
  edtCommand_.Show(showCmd_);
  Arrange();
}

void TfrmUninstaller::actSearchExecute(std::wstring_view typed) {
  findFrom_ = SelectedRow().value_or(0);
  if (find_) {
    if (!typed.empty()) find_->SetSearchText(typed);
    ::SetForegroundWindow(find_->Handle());
    return;
  }
  find_ = std::make_unique<TfrmFind>(
      this, typed, [this](const std::wstring& text) { FindNext(text); }, [this] { findFrom_ = 0; });
  find_->OnClosed = [this] { platform::GuiQueue::Post([this] { find_.reset(); }); };
  // Centred at the bottom of the list.
  RECT list, window;
  ::GetWindowRect(vtreePrograms_.Handle(), &list);
  ::GetWindowRect(find_->Handle(), &window);
  const int width = window.right - window.left, height = window.bottom - window.top;
  ::SetWindowPos(find_->Handle(), nullptr, (list.left + list.right - width) / 2, list.bottom - height, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
  find_->ShowModeless();
}

void TfrmUninstaller::FindNext(const std::wstring& text) {
  if (text.empty()) return;
  if (const auto found = FindProgram(list_.programs, text, findFrom_)) {
    Select(*found);
    findFrom_ = *found + 1;
    return;
  }
  ui::MessageBox(find_ ? find_->Handle() : Handle(), foundation::Text(text::SearchEnd), foundation::Text(text::Warning),
                 MB_ICONWARNING);
  findFrom_ = 0;
}

void TfrmUninstaller::StartSibling(std::wstring_view program) {
  const std::wstring file = platform::ExcludeTrailingSlash(platform::ProgramFolder()) + std::wstring(program);
  if (const auto started = platform::ShellRun({.file = file, .verb = L"open", .owner = Handle()}); !started) {
    ui::MessageBox(Handle(), foundation::Text(text::StartFailed, file, platform::ErrorText(started.Error())),
                   foundation::Text(text::Warning), MB_ICONWARNING);
  }
}

}  // namespace uninstaller
