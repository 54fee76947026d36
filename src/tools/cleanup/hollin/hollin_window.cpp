#include "hollin_window.h"

#include "dialogs/tool_restore/tool_restore.h"
#include "foundation/globals.h"
#include "foundation/tool_services.h"
#include "ignore_editor.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "scan_dialog.h"
#include "texts.h"
#include "ui/message_box.h"

namespace hollin {

void Tfrmmain::FolderTree::Build() {
  SortByPath(records);
  shown.clear();
  parents.clear();
  children.clear();
  tops.clear();
  // The rows that hold the current one, innermost last.
  std::vector<ui::RowId> open;
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].removed) continue;
    const auto row = static_cast<ui::RowId>(shown.size());
    while (!open.empty() && !IsBelow(records[i].path, records[shown[open.back()]].path)) open.pop_back();
    const ui::RowId parent = open.empty() ? ui::kNoRow : open.back();
    shown.push_back(i);
    parents.push_back(parent);
    children.emplace_back();
    (parent == ui::kNoRow ? tops : children[parent]).push_back(row);
    open.push_back(row);
  }
}

Tfrmmain::Tfrmmain(std::wstring folder, bool scanAtStart)
    : ui::Form(nullptr, foundation::Text(text::EmptyFolders), Kind::kMain),
      startFolder_(std::move(folder)),
      heading_(*this, ui::ProgramIcon(32), foundation::Text(text::EmptyFolders), foundation::Text(text::HollinLine),
               520),
      vtree_(*this, tree_, {.tree = true}),
      status_(*this),
      actScan_(foundation::Text(text::ScanAction)),
      actdelete_(foundation::Text(text::DeleteAction)),
      actExcludeit_(foundation::Text(text::ExcludeAction)),
      actexplore_(foundation::Text(text::OpenFolder)),
      actchkall_(foundation::Text(text::CheckAll)),
      actchknone_(foundation::Text(text::CheckNone)),
      actchkinvert_(foundation::Text(text::CheckInvert)),
      actrestore_(foundation::Text(text::Restore) + L"..."),
      actignore_(foundation::Text(text::IgnoreAction)),
      acthelp_(foundation::Text(text::Help)),
      actexit_(foundation::Text(text::Exit)),
      btnScan_(*this),
      btnIgnore_(*this),
      btnRestore_(*this),
      btnHelp_(*this),
      btnExclude_(*this),
      btnDelete_(*this),
      btnExit_(*this) {
  SetText(ui::PlainText(foundation::Text(text::EmptyFolders)));
  recycle = [this](const std::wstring& paths) { return platform::RecycleFiles(paths, Handle(), true); };
  vtree_.SetColumns({{.caption = foundation::Text(text::FolderColumn), .width = 500, .fills = true}});
  vtree_.SetImages(platform::SystemImageList(true));
  vtree_.OnSelectionChanged = [this] {
    const ui::RowId row = vtree_.SelectedRow();
    status_.SetPartText(0, row == ui::kNoRow ? std::wstring() : tree_.records[tree_.shown[row]].path);
  };
  vtree_.OnContextMenu = [this](POINT at) { popup_.Popup(*this, at); };
  actScan_.OnExecute([this] { actScanExecute(); });
  actdelete_.EnabledWhile([this] { return AnyChecked(); });
  actdelete_.OnExecute([this] { actdeleteExecute(); });
  actExcludeit_.EnabledWhile([this] { return AnyChecked(); });
  actExcludeit_.OnExecute([this] { actExcludeitExecute(); });
  actexplore_.EnabledWhile([this] { return vtree_.SelectedRow() != ui::kNoRow; });
  actexplore_.OnExecute([this] {
    const std::wstring path = tree_.records[tree_.shown[vtree_.SelectedRow()]].path;
    Ignore(platform::ShellRun({.file = path, .verb = L"explore", .owner = Handle()}));
  });
  actchkall_.OnExecute([this] { Each([](EmptyFolder& folder) { folder.checked = true; }); });
  actchknone_.OnExecute([this] { Each([](EmptyFolder& folder) { folder.checked = false; }); });
  actchkinvert_.OnExecute([this] { Each([](EmptyFolder& folder) { folder.checked = !folder.checked; }); });
  actrestore_.OnExecute([this] { actrestoreExecute(); });
  actignore_.OnExecute([this] { actignoreExecute(); });
  acthelp_.OnExecute([this] { foundation::ShowHelp(Handle(), foundation::help_page::kHollin); });
  actexit_.OnExecute([this] { Close(); });
  OnHelp([this] { acthelp_.Execute(); });
  for (ui::Action* action : {&actdelete_, &actExcludeit_, &actexplore_}) AddAction(*action);
  popup_.Add(actexplore_);
  popup_.AddSeparator();
  for (ui::Action* action : {&actchkall_, &actchknone_, &actchkinvert_}) popup_.Add(*action);
  btnScan_.SetAction(actScan_);
  btnScan_.SetIcon(ui::NamedIcon(L"scan", 16));
  btnIgnore_.SetAction(actignore_);
  btnRestore_.SetAction(actrestore_);
  btnRestore_.SetIcon(ui::NamedIcon(L"restore", 16));
  btnHelp_.SetAction(acthelp_);
  btnHelp_.SetIcon(ui::NamedIcon(L"help", 16));
  btnExclude_.SetAction(actExcludeit_);
  btnDelete_.SetAction(actdelete_);
  btnDelete_.SetIcon(ui::NamedIcon(L"delete", 16));
  btnExit_.SetAction(actexit_);
  SetCancelButton(btnExit_);
  SetLayout(ui::Column(
      {heading_.Layout(), ui::Stretch(vtree_),
       ui::Row({btnScan_, btnIgnore_, btnRestore_, btnHelp_, ui::Gap{}, btnExclude_, btnDelete_, btnExit_}), status_}));
  FitToContent(720, 460);
  if (scanAtStart) {
    StartTimer(0x7A42, 10, [this] {
      StopTimer(0x7A42);
      actScanExecute();
    });
  }
}

bool Tfrmmain::AnyChecked() const {
  return std::ranges::any_of(tree_.shown, [&](size_t i) { return tree_.records[i].checked; });
}

void Tfrmmain::Each(const std::function<void(EmptyFolder&)>& change) {
  for (size_t i : tree_.shown) change(tree_.records[i]);
  vtree_.Refresh();
  UpdateActions();
}

void Tfrmmain::Rebuild() {
  tree_.Build();
  vtree_.Reload();
  for (ui::RowId row = 0; row < tree_.shown.size(); ++row) {
    if (!tree_.children[row].empty()) vtree_.Expand(row);
  }
  UpdateActions();
}

void Tfrmmain::actScanExecute() {
  // The folder of the command line is for the first search only.
  const auto show = [this](std::vector<EmptyFolder> found) {
    tree_.records = std::move(found);
    Rebuild();
  };
  Tfrmscan scan(this, show, std::exchange(startFolder_, {}));
  if (scan.ShowModal() == IDOK) {
    if (tree_.records.empty()) {
      ui::MessageBox(Handle(), foundation::Text(text::NothingFound), foundation::Text(text::Information),
                     MB_ICONINFORMATION);
    }
  }
}

void Tfrmmain::actdeleteExecute() {
  const FolderDeleteReport report =
      DeleteCheckedFolders(tree_.records, foundation::IsModuleProtected(L"EmptyFolderFinder"),
                           engines::Catalogue(foundation::Globals().backupsDir), recycle);
  Rebuild();
  std::wstring problems;
  if (report.backupFailure != Status()) {
    problems += foundation::Text(text::BackupFailed, platform::ErrorText(report.backupFailure));
  }
  if (!report.notEmpty.empty()) {
    problems += (problems.empty() ? L"" : L"\n\n") + foundation::Text(text::NotEmptyNow);
    for (size_t i = 0; i < report.notEmpty.size() && i < 10; ++i) problems += L"\n" + report.notEmpty[i];
  }
  if (!report.notDeleted.empty() && !report.cancelled) {
    problems += (problems.empty() ? L"" : L"\n\n") +
                foundation::Text(text::FoldersNotDeleted, std::to_wstring(report.notDeleted.size()));
    for (size_t i = 0; i < report.notDeleted.size() && i < 10; ++i) problems += L"\n" + report.notDeleted[i];
  }
  if (!problems.empty()) {
    ui::MessageBox(Handle(), foundation::Text(text::DeletedCount, std::to_wstring(report.removed)) + L"\n\n" + problems,
                   foundation::Text(text::Warning), MB_ICONWARNING);
  }
}

void Tfrmmain::actExcludeitExecute() {
  if (ui::MessageBox(Handle(), foundation::Text(text::AskExclude), foundation::Text(text::Warning),
                     MB_ICONWARNING | MB_YESNO) != IDYES) {
    return;
  }
  formats::Strings excluded;
  for (size_t i : tree_.shown) {
    const EmptyFolder& folder = tree_.records[i];
    if (!folder.checked) continue;
    if (std::ranges::any_of(excluded, [&](const std::wstring& top) { return IsBelow(folder.path, top); })) continue;
    excluded.push_back(folder.path);
  }
  if (Status written = AddToIgnoreList(excluded); !written) {
    ui::MessageBox(Handle(), foundation::Text(text::IgnoreNotWritten, platform::ErrorText(written)),
                   foundation::Text(text::Error), MB_ICONERROR);
    return;
  }
  for (EmptyFolder& folder : tree_.records) {
    if (std::ranges::any_of(excluded, [&](const std::wstring& top) {
          return formats::SameText(folder.path, top) || IsBelow(folder.path, top);
        })) {
      folder.removed = true;
    }
  }
  Rebuild();
}

void Tfrmmain::actrestoreExecute() {
  dialogs::TfrmRestore restore(this, engines::Catalogue(foundation::Globals().backupsDir),
                               dialogs::RestoreKind::EmptyFolders());
  restore.ShowModal();
}

void Tfrmmain::actignoreExecute() {
  Tfrmignore editor(this);
  editor.ShowModal();
}

}  // namespace hollin
