#include "pathwell_window.h"

#include "dialogs/tool_restore/tool_restore.h"
#include "foundation/globals.h"
#include "foundation/paths.h"
#include "foundation/tool_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "scan_dialog.h"
#include "texts.h"
#include "ui/message_box.h"

namespace pathwell {
namespace {

constexpr UINT kStartTimer = 0x7A31;

std::wstring FailureLines(foundation::TextId heading, const std::vector<DeleteFailure>& failures) {
  if (failures.empty()) return {};
  std::wstring lines = L"\n\n" + foundation::Text(heading, std::to_wstring(failures.size()));
  for (size_t i = 0; i < failures.size() && i < 10; ++i) {
    lines += L"\n" + foundation::Text(text::RestoreFailureLine, failures[i].path, platform::ErrorText(failures[i].why));
  }
  return lines;
}

}  // namespace

std::wstring Tfrmmain::FindingList::Text(ui::RowId row, int column) {
  const Finding& finding = findings[row];
  switch (column) {
    case 0: return finding.name;
    case 1: return finding.target;
    case 2: return finding.location;
    default: return finding.description;
  }
}

Tfrmmain::Tfrmmain(bool scanAtStart)
    : ui::Form(nullptr, foundation::Text(text::ShortcutFixer), Kind::kMain),
      heading_(*this, ui::ProgramIcon(32), foundation::Text(text::ShortcutFixer), foundation::Text(text::PathwellLine),
               520),
      lvFindings_(*this, rows_, {.tree = false}),
      status_(*this),
      actScan_(foundation::Text(text::ScanAction)),
      actfix_(foundation::Text(text::Repair)),
      actdelete_(foundation::Text(text::DeleteAction)),
      actproperties_(foundation::Text(text::Properties)),
      actfolder_(foundation::Text(text::OpenFolder)),
      actchkall_(foundation::Text(text::CheckAll)),
      actchknone_(foundation::Text(text::CheckNone)),
      actchkinvert_(foundation::Text(text::CheckInvert)),
      actrestore_(foundation::Text(text::Restore) + L"..."),
      acthelp_(foundation::Text(text::HelpTopics)),
      acthome_(foundation::Text(text::HomePage)),
      actexit_(foundation::Text(text::Exit)),
      btnScan_(*this),
      btnFix_(*this),
      btnRestore_(*this),
      btnHelp_(*this, foundation::Text(text::Help)),
      btnDelete_(*this),
      btnExit_(*this) {
  SetText(ui::PlainText(foundation::Text(text::ShortcutFixer)));
  lvFindings_.SetColumns({{.caption = foundation::Text(text::Name), .width = 170},
                          {.caption = foundation::Text(text::ShortcutTarget), .width = 220},
                          {.caption = foundation::Text(text::ShortcutFolder), .width = 220, .fills = true},
                          {.caption = foundation::Text(text::Description), .width = 140}});
  lvFindings_.SetImages(platform::SystemImageList(true));
  lvFindings_.OnSelectionChanged = [this] { lvFindingsChange(); };
  lvFindings_.OnContextMenu = [this](POINT at) { popup_.Popup(*this, at); };
  const auto selected = [this] { return Current() != nullptr; };
  actScan_.OnExecute([this] { actScanExecute(); });
  actfix_.EnabledWhile([this] { return Current() && !Current()->IsFolder(); });
  actfix_.OnExecute([this] { actfixExecute(); });
  actdelete_.EnabledWhile(
      [this] { return std::ranges::any_of(rows_.findings, [](const Finding& finding) { return finding.checked; }); });
  actdelete_.OnExecute([this] { actdeleteExecute(); });
  actproperties_.EnabledWhile(selected);
  actproperties_.OnExecute([this] { Ignore(platform::ShowFileProperties(Current()->Path(), Handle())); });
  actfolder_.EnabledWhile(selected);
  actfolder_.OnExecute(
      [this] { Ignore(platform::ShellRun({.file = Current()->location, .verb = L"explore", .owner = Handle()})); });
  actchkall_.OnExecute([this] { Each([](Finding& finding) { finding.checked = true; }); });
  actchknone_.OnExecute([this] { Each([](Finding& finding) { finding.checked = false; }); });
  actchkinvert_.OnExecute([this] { Each([](Finding& finding) { finding.checked = !finding.checked; }); });
  actrestore_.OnExecute([this] { actrestoreExecute(); });
  acthelp_.OnExecute([this] { foundation::ShowHelp(Handle(), foundation::help_page::kPathwell); });
  acthome_.OnExecute([this] { foundation::OpenHomePage(Handle()); });
  actexit_.OnExecute([this] { Close(); });
  OnHelp([this] { acthelp_.Execute(); });
  for (ui::Action* action : {&actScan_, &actfix_, &actdelete_, &actproperties_, &actfolder_, &actrestore_}) {
    AddAction(*action);
  }
  for (ui::Action* action : {&actScan_, &actfix_, &actdelete_}) menuFile_.Add(*action);
  menuFile_.AddSeparator();
  for (ui::Action* action : {&actfolder_, &actproperties_, &actrestore_}) menuFile_.Add(*action);
  menuFile_.AddSeparator();
  menuFile_.Add(actexit_);
  for (ui::Action* action : {&actchkall_, &actchknone_, &actchkinvert_}) menuCheck_.Add(*action);
  menuEdit_.AddSubmenu(foundation::Text(text::CheckMenu), menuCheck_);
  menuHelp_.Add(acthelp_);
  menuHelp_.AddSeparator();
  menuHelp_.Add(acthome_);
  menuBar_.AddSubmenu(foundation::Text(text::FileMenu), menuFile_);
  menuBar_.AddSubmenu(foundation::Text(text::EditMenu), menuEdit_);
  menuBar_.AddSubmenu(foundation::Text(text::Help), menuHelp_);
  ::SetMenu(Handle(), menuBar_.Handle());
  for (ui::Action* action : {&actfix_, &actfolder_, &actproperties_}) popup_.Add(*action);
  popup_.AddSeparator();
  for (ui::Action* action : {&actchkall_, &actchknone_, &actchkinvert_}) popup_.Add(*action);
  btnScan_.SetAction(actScan_);
  btnScan_.SetIcon(ui::NamedIcon(L"scan", 16));
  btnFix_.SetAction(actfix_);
  btnFix_.SetIcon(ui::NamedIcon(L"edit", 16));
  btnRestore_.SetAction(actrestore_);
  btnRestore_.SetIcon(ui::NamedIcon(L"restore", 16));
  btnHelp_.OnClick = [this] { acthelp_.Execute(); };
  btnHelp_.SetIcon(ui::NamedIcon(L"help", 16));
  btnDelete_.SetAction(actdelete_);
  btnDelete_.SetIcon(ui::NamedIcon(L"delete", 16));
  btnExit_.SetAction(actexit_);
  SetCancelButton(btnExit_);
  SetLayout(
      ui::Column({heading_.Layout(), ui::Stretch(lvFindings_),
                  ui::Row({btnScan_, btnFix_, btnRestore_, btnHelp_, ui::Gap{}, btnDelete_, btnExit_}), status_}));
  FitToContent(760, 460);
  if (scanAtStart) {
    StartTimer(kStartTimer, 10, [this] {
      StopTimer(kStartTimer);
      actScanExecute();
    });
  }
}

Finding* Tfrmmain::Current() {
  const ui::RowId row = lvFindings_.SelectedRow();
  return row == ui::kNoRow ? nullptr : &rows_.findings[row];
}

void Tfrmmain::Reload() {
  lvFindings_.Reload();
  status_.SetPartText(0, {});
  UpdateActions();
}

void Tfrmmain::Each(const std::function<void(Finding&)>& change) {
  for (Finding& finding : rows_.findings) change(finding);
  lvFindings_.Refresh();
  UpdateActions();
}

void Tfrmmain::lvFindingsChange() {
  UpdateActions();
  const Finding* finding = Current();
  if (!finding) return;
  status_.SetPartText(0, finding->IsFolder() ? finding->Path() : finding->Path() + L" => " + finding->target);
}

void Tfrmmain::ShowFindings(std::vector<Finding> findings) {
  rows_.findings = std::move(findings);
  Reload();
}

void Tfrmmain::actScanExecute() {
  Tfrmscan scan(this, [this](std::vector<Finding> findings) { ShowFindings(std::move(findings)); });
  scan.ShowModal();
}

void Tfrmmain::actfixExecute(std::optional<std::wstring> chosen) {
  Finding* finding = Current();
  if (!finding || finding->IsFolder()) return;
  if (!chosen) {
    chosen = platform::ChooseFile(Handle(), L"*.*|*.*", {}, foundation::Text(text::ChooseTarget));
    if (!chosen) return;
  }
  const auto fixed = FixShortcut(finding->Path(), *chosen);
  if (!fixed) {
    ui::MessageBox(Handle(), foundation::Text(text::FixFailed, platform::ErrorText(fixed.Error())),
                   foundation::Text(text::Warning), MB_ICONWARNING);
    return;
  }
  finding->target = *fixed;
  // Still ticked for deletion only while the new target is missing too.
  finding->checked = !foundation::PathExists(*fixed);
  lvFindings_.Refresh();
  lvFindingsChange();
  UpdateActions();
}

void Tfrmmain::actdeleteExecute() {
  if (ui::MessageBox(Handle(), foundation::Text(text::AskDelete), foundation::Text(text::Warning),
                     MB_ICONWARNING | MB_YESNO) != IDYES) {
    return;
  }
  const DeleteReport report = DeleteFindings(
      rows_.findings, foundation::IsModuleProtected(L"Pathwell"), engines::Catalogue(foundation::Globals().backupsDir),
      [this](const std::wstring& path) { return platform::RecycleFiles(path + L'\0', Handle(), false); });
  Reload();
  if (report.backupFailure != Status()) {
    ui::MessageBox(Handle(), foundation::Text(text::BackupFailed, platform::ErrorText(report.backupFailure)),
                   foundation::Text(text::Warning), MB_ICONWARNING);
    return;
  }
  if (!report.notSaved.empty() || !report.notDeleted.empty()) {
    ui::MessageBox(Handle(),
                   foundation::Text(text::DeleteFailed) + L"\n\n" +
                       foundation::Text(text::DeletedCount, std::to_wstring(report.deleted)) +
                       FailureLines(text::NotSaved, report.notSaved) +
                       FailureLines(text::ShortcutsNotDeleted, report.notDeleted),
                   foundation::Text(text::Warning), MB_ICONWARNING);
  }
}

void Tfrmmain::actrestoreExecute() {
  dialogs::TfrmRestore restore(this, engines::Catalogue(foundation::Globals().backupsDir),
                               dialogs::RestoreKind::ShortcutFixer());
  restore.ShowModal();
}

}  // namespace pathwell
