#include "results_window.h"

#include "foundation/language.h"
#include "foundation/text_services.h"
#include "foundation/texts.h"
#include "foundation/tool_services.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "result_list.h"
#include "scan_wizard.h"
#include "settings.h"
#include "texts.h"
#include "ui/message_box.h"

namespace geminor {
namespace {

constexpr UINT kStartTimer = 1;
constexpr COLORREF kHeaderBack = RGB(222, 232, 251), kHeaderText = RGB(80, 80, 80);

// A text without arguments, whose "&" marks its access key.
std::wstring T(foundation::TextId id) { return ui::PlainText(foundation::Text(id)); }

}  // namespace

std::wstring ResultsModel::Text(ui::RowId row, int column) {
  const ResultLine& line = lines_[row];
  if (line.IsHeader()) return column == kName ? ui::PlainText(T(text::GroupHeader)) : std::wstring();
  switch (column) {
    case kName: return platform::FileNameOf(line.path);
    case kFolder: return platform::ParentFolder(line.path);
    case kSize: return foundation::FormatSize(static_cast<int64_t>(line.size));
    case kDate: return foundation::FileTimeToStr(line.written);
  }
  return {};
}

int ResultsModel::Icon(ui::RowId row) {
  ResultLine& line = lines_[row];
  if (line.IsHeader()) return -1;
  if (line.icon == -1) line.icon = platform::FileIconIndex(line.path);
  return line.icon;
}

ui::Check ResultsModel::CheckOf(ui::RowId row) {
  const ResultLine& line = lines_[row];
  if (line.IsHeader()) return ui::Check::kNone;
  return line.checked ? ui::Check::kChecked : ui::Check::kUnchecked;
}

void ResultsModel::SetCheck(ui::RowId row, ui::Check state) {
  if (!lines_[row].IsHeader()) lines_[row].checked = state == ui::Check::kChecked;
}

TfrmMain::TfrmMain()
    : ui::Form(nullptr, T(text::Geminor), Kind::kMain, true),
      heading(*this, ui::ProgramIcon(32), T(text::Geminor), T(text::HeadingLine), 560),
      model(lines_),
      vtreeDuplicates(*this, model, {.tree = false}),
      btnScan(*this),
      btnCheck(*this),
      btnDelete(*this),
      status(*this),
      actScan(T(text::ScanEntry)),
      actOpen(T(text::Open)),
      actOpenWith(T(text::OpenWith)),
      actExplorer(T(text::Explorer)),
      actProperties(T(text::PropertiesEntry)),
      actReport(T(text::Report)),
      actExit(T(text::Exit)),
      actDelete(T(text::DeleteEntry)),
      actCheckAll(T(text::CheckAll)),
      actCheckNone(T(text::CheckNone)),
      actCheckInvert(T(text::CheckInvert)),
      actCheckFirstOfEach(T(text::CheckFirstOfEach)),
      actExcludeFolder(T(text::ExcludeFolder)),
      actHelp(T(text::HelpTopics)) {
  ::SetWindowTextW(Handle(), ui::PlainText(T(text::Geminor)).c_str());
  vtreeDuplicates.SetColumns({{.caption = T(text::Name), .width = 200, .sortable = false},
                              {.caption = T(text::Folder), .width = 260, .fills = true, .sortable = false},
                              {.caption = T(text::Size), .width = 90, .align = ui::Align::kRight, .sortable = false},
                              {.caption = T(text::Date), .width = 140, .sortable = false}});
  vtreeDuplicates.SetImages(platform::SystemImageList(true));
  vtreeDuplicates.SetRowHeight(vtreeDuplicates.LineHeight() + ui::Scale(7));
  vtreeDuplicates.SetEmptyText(T(text::NoDuplicates));
  vtreeDuplicates.OnPaintCell = [this](ui::TreeGridCell& cell) { return PaintCell(cell); };
  vtreeDuplicates.OnChecked = [this](ui::RowId) { UpdateStatus(); };
  vtreeDuplicates.OnSelectionChanged = [this] {
    status.SetPartText(1, SelectedPath());
    UpdateActions();
  };
  vtreeDuplicates.OnDoubleClick = [this](ui::RowId) { actOpen.Execute(); };
  vtreeDuplicates.OnContextMenu = [this](POINT at) { popup.Popup(*this, at); };

  actScan.OnExecute([this] { Scan(); });
  const auto selected = [this] { return !SelectedPath().empty(); };
  actOpen.EnabledWhile(selected);
  actOpenWith.EnabledWhile(selected);
  actExplorer.EnabledWhile(selected);
  actProperties.EnabledWhile(selected);
  actExcludeFolder.EnabledWhile(selected);
  actOpen.OnExecute([this] { OpenSelected(false); });
  actOpenWith.OnExecute([this] { OpenSelected(true); });
  actExplorer.OnExecute([this] {
    Ignore(platform::ShellRun({.file = platform::ParentFolder(SelectedPath()), .verb = L"open", .owner = Handle()}));
  });
  actProperties.OnExecute([this] { Ignore(platform::ShowFileProperties(SelectedPath(), Handle())); });
  // The report action does nothing, as it always did; it stays greyed so that it promises nothing.
  actReport.EnabledWhile([] { return false; });
  actExit.OnExecute([this] { Close(); });
  actDelete.EnabledWhile([this] { return CheckedCount(lines_) > 0; });
  actDelete.OnExecute([this] { DeleteChecked(); });
  actCheckAll.OnExecute([this] { CheckBy(static_cast<int>(CheckRule::kAll)); });
  actCheckNone.OnExecute([this] { CheckBy(static_cast<int>(CheckRule::kNone)); });
  actCheckInvert.OnExecute([this] { CheckBy(static_cast<int>(CheckRule::kInvert)); });
  actCheckFirstOfEach.OnExecute([this] { CheckBy(static_cast<int>(CheckRule::kFirstOfEachGroup)); });
  actExcludeFolder.OnExecute([this] { ExcludeSelectedFolder(); });
  actHelp.OnExecute([this] { foundation::ShowHelp(Handle(), foundation::help_page::kGeminor); });
  OnHelp([this] { actHelp.Execute(); });
  for (ui::Action* action :
       {&actScan, &actOpen, &actOpenWith, &actExplorer, &actProperties, &actReport, &actExit, &actDelete, &actCheckAll,
        &actCheckNone, &actCheckInvert, &actCheckFirstOfEach, &actExcludeFolder, &actHelp}) {
    AddAction(*action);
  }

  for (ui::Menu* check : {&menuCheck, &popupCheck}) {
    check->Add(actCheckAll);
    check->Add(actCheckNone);
    check->Add(actCheckInvert);
    check->Add(actCheckFirstOfEach);
  }
  menuFile.Add(actScan);
  menuFile.AddSeparator();
  menuFile.Add(actOpen);
  menuFile.Add(actOpenWith);
  menuFile.Add(actExplorer);
  menuFile.Add(actProperties);
  menuFile.AddSeparator();
  menuFile.Add(actReport);
  menuFile.Add(actDelete);
  menuFile.AddSeparator();
  menuFile.Add(actExit);
  menuEdit.AddSubmenu(T(text::CheckMenu), menuCheck);
  menuEdit.Add(actExcludeFolder);
  menuHelp.Add(actHelp);
  menuBar.AddSubmenu(T(text::FileMenu), menuFile);
  menuBar.AddSubmenu(T(text::EditMenu), menuEdit);
  menuBar.AddSubmenu(T(text::Help), menuHelp);
  ::SetMenu(Handle(), menuBar.Handle());
  popup.Add(actOpen);
  popup.Add(actOpenWith);
  popup.Add(actExplorer);
  popup.Add(actProperties);
  popup.AddSeparator();
  popup.AddSubmenu(T(text::CheckMenu), popupCheck);
  popup.Add(actExcludeFolder);
  popup.AddSeparator();
  popup.Add(actDelete);

  btnScan.SetAction(actScan);
  btnScan.SetIcon(ui::NamedIcon(L"scan", 16));
  btnCheck.SetAction(actCheckFirstOfEach);
  btnDelete.SetAction(actDelete);
  btnDelete.SetIcon(ui::NamedIcon(L"delete", 16));
  status.SetParts({260, ui::StatusBar::kStretch});
  SetLayout(ui::Column(
      {heading.Layout(), ui::Stretch(vtreeDuplicates), ui::Row({btnScan, btnCheck, ui::Gap{}, btnDelete}), status}, 9));
  FitToContent(760, 480);
  UpdateStatus();

  On(WM_SHOWWINDOW, [this](WPARAM shown, LPARAM) -> std::optional<LRESULT> {
    if (shown && autoScan) {
      autoScan = false;
      StartTimer(kStartTimer, 200, [this] {
        StopTimer(kStartTimer);
        Scan();
      });
    }
    return std::nullopt;
  });
}

TfrmMain::~TfrmMain() { ::SetMenu(Handle(), nullptr); }

void TfrmMain::Rebuild() {
  vtreeDuplicates.Reload();
  UpdateStatus();
  status.SetPartText(1, {});
  UpdateActions();
}

void TfrmMain::UpdateStatus() {
  status.SetPartText(0, ui::PlainText(foundation::Text(text::Status, std::to_wstring(CheckedCount(lines_)),
                                                       std::to_wstring(FileCount(lines_)))));
  UpdateActions();
}

void TfrmMain::Scan() {
  lines_.clear();
  Rebuild();
  TfrmWizard wizard(this, lines_);
  // However the wizard was left without Finish (Cancel, Esc, the title bar's button), it leaves no results.
  if (wizard.ShowModal() != IDOK) lines_.clear();
  Rebuild();
}

std::wstring TfrmMain::SelectedPath() const {
  const ui::RowId row = vtreeDuplicates.SelectedRow();
  if (row == ui::kNoRow || row >= lines_.size()) return {};
  return lines_[row].path;
}

void TfrmMain::OpenSelected(bool withDialog) {
  const std::wstring path = SelectedPath();
  if (!withDialog && platform::ShellRun({.file = path, .verb = L"open", .owner = Handle()})) return;
  // A file that no program opens gets the shell's choice of program.
  Ignore(platform::ShellRun({.file = L"rundll32.exe",
                             .parameters = L"shell32.dll,OpenAs_RunDLL " + path,
                             .verb = L"open",
                             .owner = Handle()}));
}

void TfrmMain::CheckBy(int rule) {
  CheckFiles(lines_, static_cast<CheckRule>(rule));
  vtreeDuplicates.Refresh();
  UpdateStatus();
}

void TfrmMain::ExcludeSelectedFolder() {
  const ui::RowId row = vtreeDuplicates.SelectedRow();
  if (row == ui::kNoRow || row >= lines_.size() || lines_[row].IsHeader()) return;
  const std::wstring folder = FolderOf(lines_[row]);
  if (ui::MessageBox(Handle(), foundation::Text(text::ExcludeQuestion, folder), T(text::Warning),
                     MB_ICONWARNING | MB_OKCANCEL) != IDOK) {
    return;
  }
  if (auto key = platform::RegKey::Create(HKEY_CURRENT_USER, SettingsKey() + L"\\ExcludeFolders")) {
    Ignore(key->WriteBool(folder, true));
  }
  DropFolder(lines_, folder);
  Rebuild();
}

void TfrmMain::DeleteChecked() {
  const CheckedFiles checked = Checked(lines_);
  if (checked.paths.empty()) {
    ui::MessageBox(Handle(), T(text::NothingChecked), T(text::Warning), MB_ICONWARNING | MB_OK);
    return;
  }
  const Status deleted = platform::RecycleFiles(DoubleNulled(checked.paths), Handle(), true);
  // A file is gone only when it is known to be absent; one that cannot be looked at stays listed.
  DropDeleted(lines_, checked.lines, static_cast<bool>(deleted),
              [](const std::wstring& path) { return platform::Attributes(path).Error().NotFound(); });
  Rebuild();
  if (!deleted && deleted != error::Cancelled) {
    ui::MessageBox(Handle(), foundation::Text(text::NotAllDeleted, std::to_wstring(CheckedCount(lines_))),
                   T(text::Warning), MB_ICONWARNING | MB_OK);
  }
}

bool TfrmMain::PaintCell(ui::TreeGridCell& cell) {
  if (cell.row >= lines_.size()) return false;
  if (lines_[cell.row].IsHeader()) {
    if (!cell.selected) {
      RECT back = cell.bounds;
      const HBRUSH brush = ::CreateSolidBrush(kHeaderBack);
      ::FillRect(cell.dc, &back, brush);
      ::DeleteObject(brush);
    }
    if (cell.column == 0) {
      cell.bold = true;
      if (!cell.selected) cell.colour = kHeaderText;
    }
  }
  return false;
}

}  // namespace geminor
