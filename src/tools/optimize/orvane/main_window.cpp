#include "main_window.h"

#include <shellapi.h>

#include <optional>

#include "foundation/language.h"
#include "foundation/texts.h"
#include "foundation/tool_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "select_dialog.h"
#include "texts.h"
#include "ui/message_box.h"

namespace orvane {
namespace {

constexpr UINT kStartTimer = 1, kStatusTimer = 2;
constexpr COLORREF kLevelColours[] = {RGB(64, 64, 140), RGB(140, 64, 64), RGB(64, 140, 64), RGB(140, 140, 64)};
enum View { kFolderView, kExtensionView, kExtensionFilesView, kLargestView };

// A text without arguments, whose "&" marks its access key.
std::wstring T(foundation::TextId id) { return ui::PlainText(foundation::Text(id)); }

std::vector<ui::TreeGridColumn> FileColumns() {
  return {{.caption = T(text::FileColumn), .width = 170},
          {.caption = T(text::Size), .width = 80, .align = ui::Align::kRight},
          {.caption = T(text::Folder), .width = 220, .fills = true},
          {.caption = T(text::DateEntry), .width = 80},
          {.caption = T(text::Attributes), .width = 60}};
}

void ApplySort(ui::TreeGrid& grid, const SortOrder& order) {
  if (order.column >= 0 && order.column < grid.ColumnCount()) grid.Sort(order.column, order.direction == 0);
}

SortOrder SortOf(const ui::TreeGrid& grid) { return {grid.SortColumn(), grid.SortAscending() ? 0 : 1}; }

}  // namespace

TfrmMain::TfrmMain(std::wstring argument)
    : ui::Form(nullptr, T(text::Orvane), Kind::kMain, true),
      folderTree(model, ui::PlainText(T(text::FilesHere))),
      extensionList(model),
      extensionFiles(model, false),
      largestFiles(model, true),
      toolbar(*this, ui::ToolBar::Captions::kBeside, 16),
      heading(*this, ui::ProgramIcon(32), T(text::Orvane), T(text::HeadingLine), 640),
      vtreeFolders(*this, folderTree),
      vtreeExtensions(*this, extensionList, {.tree = false}),
      vtreeExtensionFiles(*this, extensionFiles, {.tree = false}),
      vtreeLargest(*this, largestFiles, {.tree = false}),
      splitterFolders(*this, true, ui::Stretch(vtreeFolders),
                      ui::Column({ui::Stretch(vtreeExtensions), ui::Stretch(vtreeExtensionFiles)}),
                      ui::Splitter::Side::kSecond, 200, 200, 160),
      splitterLargest(*this, false, splitterFolders, vtreeLargest, ui::Splitter::Side::kSecond, 160, 120, 60),
      btnScan(*this),
      status(*this),
      actScan(T(text::Scan)),
      actStop(T(text::Stop)),
      actExit(T(text::Exit)),
      actRefresh(T(text::RefreshAction)),
      actExplorer(T(text::Explorer)),
      actCommand(T(text::CommandPrompt)),
      actDelete(T(text::DeleteEntry)),
      actProperties(T(text::Properties)),
      actViewToolbar(T(text::ViewToolbar)),
      actViewStatusbar(T(text::ViewStatusbar)),
      actViewExts(T(text::ViewExtensions)),
      actViewFiles(T(text::ViewFiles)),
      actOpen(T(text::Open)),
      actHelp(T(text::HelpTopics)),
      argument_(std::move(argument)),
      settings_(LoadViewSettings()) {
  SetUpViews();

  actScan.OnExecute([this] {
    if (Scanning()) return StopScan();
    TfrmSelectFolder select(this);
    if (select.ShowModal() == IDOK) StartScan(select.roots, select.drives);
  });
  actStop.EnabledWhile([this] { return Scanning(); });
  actStop.OnExecute([this] { StopScan(); });
  actExit.OnExecute([this] { Close(); });
  actRefresh.EnabledWhile([this] { return !Scanning() && !model.folders.empty(); });
  actRefresh.OnExecute([this] { Refresh(); });
  actOpen.EnabledWhile([this] { return !Scanning() && PathUsable(); });
  actOpen.OnExecute(
      [this] { Ignore(platform::ShellRun({.file = SelectedPath(), .verb = L"open", .owner = Handle()})); });
  actExplorer.EnabledWhile([this] { return !Scanning() && PathUsable(); });
  actExplorer.OnExecute(
      [this] { Ignore(platform::ShellRun({.file = FolderForm(), .verb = L"explore", .owner = Handle()})); });
  actCommand.EnabledWhile([this] { return !Scanning() && PathUsable(); });
  actCommand.OnExecute([this] {
    Ignore(platform::ShellRun({.file = L"cmd.exe", .folder = FolderForm(), .verb = L"open", .owner = Handle()}));
  });
  actProperties.EnabledWhile([this] { return !Scanning() && PathUsable(); });
  actProperties.OnExecute([this] { Ignore(platform::ShowFileProperties(SelectedPath(), Handle())); });
  actDelete.EnabledWhile(
      [this] { return !Scanning() && PathUsable() && !IsProtected(formats::Lower(SelectedPath())); });
  actDelete.OnExecute([this] { DeleteSelected(); });
  const auto toggle = [this](bool& shown, ui::Action& action) {
    action.OnExecute([this, &shown] {
      shown = !shown;
      ApplyVisibility();
    });
  };
  toggle(settings_.toolbarVisible, actViewToolbar);
  toggle(settings_.statusbarVisible, actViewStatusbar);
  toggle(settings_.extsVisible, actViewExts);
  toggle(settings_.filesVisible, actViewFiles);
  actHelp.OnExecute([this] { foundation::ShowHelp(Handle(), foundation::help_page::kOrvane); });
  OnHelp([this] { actHelp.Execute(); });
  for (ui::Action* action :
       {&actScan, &actStop, &actExit, &actRefresh, &actExplorer, &actCommand, &actDelete, &actProperties,
        &actViewToolbar, &actViewStatusbar, &actViewExts, &actViewFiles, &actOpen, &actHelp}) {
    AddAction(*action);
  }

  toolbar.Add(actScan, L"scan");
  toolbar.Add(actStop, L"stop");
  toolbar.Add(actRefresh, L"refresh");
  toolbar.AddSeparator();
  toolbar.Add(actExplorer, L"folder");
  toolbar.Add(actProperties, L"properties");
  toolbar.Add(actDelete, L"delete");
  menuFile.Add(actScan);
  menuFile.Add(actStop);
  menuFile.Add(actRefresh);
  menuFile.AddSeparator();
  menuFile.Add(actExit);
  for (ui::Menu* menu : {&menuEdit, &popup}) {
    menu->Add(actOpen);
    menu->Add(actExplorer);
    menu->Add(actCommand);
    menu->Add(actProperties);
    menu->AddSeparator();
    menu->Add(actDelete);
  }
  menuView.Add(actViewToolbar);
  menuView.Add(actViewStatusbar);
  menuView.Add(actViewExts);
  menuView.Add(actViewFiles);
  menuHelp.Add(actHelp);
  menuBar.AddSubmenu(T(text::FileMenu), menuFile);
  menuBar.AddSubmenu(T(text::EditMenu), menuEdit);
  menuBar.AddSubmenu(T(text::ViewAction), menuView);
  menuBar.AddSubmenu(T(text::Help), menuHelp);
  ::SetMenu(Handle(), menuBar.Handle());

  btnScan.SetAction(actScan);
  btnScan.SetIcon(ui::NamedIcon(L"scan", 16));
  status.SetParts({ui::StatusBar::kStretch, 240});
  splitterFolders.SetSize(settings_.extPanelWidth);
  splitterLargest.SetSize(settings_.filesPanelHeight);
  SetLayout(
      ui::Column({toolbar, heading.Layout(), ui::Stretch(splitterLargest), ui::Row({ui::Gap{}, btnScan}), status}, 7));
  ApplyVisibility();
  FitToContent(860, 600);

  On(WM_SHOWWINDOW, [this](WPARAM shown, LPARAM) -> std::optional<LRESULT> {
    if (shown && !argument_.empty()) {
      StartTimer(kStartTimer, 200, [this] {
        StopTimer(kStartTimer);
        std::wstring list = std::exchange(argument_, {});
        const bool drives = IsDriveArgument(list);
        StartScan(SplitRoots(list), drives);
      });
    }
    return std::nullopt;
  });
  OnClosed = [this] {
    StopScan();
    settings_.folders = SortOf(vtreeFolders);
    settings_.extensions = SortOf(vtreeExtensions);
    settings_.extensionFiles = SortOf(vtreeExtensionFiles);
    settings_.files = SortOf(vtreeLargest);
    settings_.extPanelWidth = splitterFolders.Size();
    settings_.filesPanelHeight = splitterLargest.Size();
    Ignore(SaveViewSettings(settings_));
  };
}

TfrmMain::~TfrmMain() {
  StopScan();
  ::SetMenu(Handle(), nullptr);
}

void TfrmMain::SetUpViews() {
  vtreeFolders.SetColumns({{.caption = T(text::Name), .width = 220, .fills = true},
                           {.caption = T(text::Share), .width = 150, .align = ui::Align::kCentre},
                           {.caption = T(text::Size), .width = 80, .align = ui::Align::kRight},
                           {.caption = T(text::Files), .width = 60, .align = ui::Align::kRight},
                           {.caption = T(text::Folders), .width = 60, .align = ui::Align::kRight},
                           {.caption = T(text::Attributes), .width = 60, .sortable = false}});
  // The extension, its share and its size fit the panel's first width; the rest is a scroll away.
  vtreeExtensions.SetColumns({{.caption = T(text::Extension), .width = 64},
                              {.caption = T(text::Share), .width = 60, .align = ui::Align::kCentre},
                              {.caption = T(text::Size), .width = 70, .align = ui::Align::kRight},
                              {.caption = T(text::Files), .width = 50, .align = ui::Align::kRight},
                              {.caption = T(text::Type), .width = 120, .fills = true}});
  vtreeExtensionFiles.SetColumns(FileColumns());
  vtreeLargest.SetColumns(FileColumns());
  const HIMAGELIST images = platform::SystemImageList(true);
  for (ui::TreeGrid* grid : {&vtreeFolders, &vtreeExtensions, &vtreeExtensionFiles, &vtreeLargest}) {
    grid->SetImages(images);
    grid->SetRowHeight(grid->LineHeight() + ui::Scale(5));
  }
  folderTree.folderIcon = platform::TypeIconIndex(L"folder");
  {
    SHFILEINFOW info{};
    if (::SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                         SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON)) {
      folderTree.folderIcon = info.iIcon;
    }
    if (::SHGetFileInfoW(L"file", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                         SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON)) {
      folderTree.pseudoIcon = info.iIcon;
    }
  }
  folderTree.topIcon = platform::FileIconIndex(L"C:\\");
  vtreeFolders.SetEmptyText(T(text::NothingScanned));
  vtreeFolders.OnPaintCell = [this](ui::TreeGridCell& cell) { return PaintCell(cell, kFolderView); };
  vtreeExtensions.OnPaintCell = [this](ui::TreeGridCell& cell) { return PaintCell(cell, kExtensionView); };
  vtreeFolders.OnSelectionChanged = [this] { SelectionChanged(Focus::kFolders); };
  vtreeExtensionFiles.OnSelectionChanged = [this] { SelectionChanged(Focus::kExtensionFiles); };
  vtreeLargest.OnSelectionChanged = [this] { SelectionChanged(Focus::kLargest); };
  vtreeExtensions.OnSelectionChanged = [this] {
    const ExtensionRecord* extension = extensionList.At(vtreeExtensions.SelectedRow());
    if (extension) extensionFiles.ShowExtension(extension->extension);
    vtreeExtensionFiles.Reload();
    status.SetPartText(0, {});
    UpdateActions();
  };
  for (ui::TreeGrid* grid : {&vtreeFolders, &vtreeExtensionFiles, &vtreeLargest}) {
    grid->OnContextMenu = [this](POINT at) { popup.Popup(*this, at); };
    grid->OnDoubleClick = [this](ui::RowId) {
      if (focus_ != Focus::kFolders) actOpen.Execute();
    };
  }
  ApplySort(vtreeFolders, settings_.folders);
  ApplySort(vtreeExtensions, settings_.extensions);
  ApplySort(vtreeExtensionFiles, settings_.extensionFiles);
  ApplySort(vtreeLargest, settings_.files);
}

void TfrmMain::ApplyVisibility() {
  toolbar.Show(settings_.toolbarVisible);
  status.Show(settings_.statusbarVisible);
  vtreeExtensions.Show(settings_.extsVisible);
  vtreeExtensionFiles.Show(settings_.extsVisible);
  vtreeLargest.Show(settings_.filesVisible);
  for (auto [action, shown] : {std::pair{&actViewToolbar, settings_.toolbarVisible},
                               {&actViewStatusbar, settings_.statusbarVisible},
                               {&actViewExts, settings_.extsVisible},
                               {&actViewFiles, settings_.filesVisible}}) {
    menuView.SetChecked(*action, shown);
  }
  Arrange();
}

void TfrmMain::StartScan(std::vector<std::wstring> roots, bool drives) {
  StopScan();
  scan_.reset();
  statistics_.reset();
  folderTree.Clear();
  extensionList.Clear();
  extensionFiles.Clear();
  largestFiles.Clear();
  for (ui::TreeGrid* grid : {&vtreeFolders, &vtreeExtensions, &vtreeExtensionFiles, &vtreeLargest}) grid->Reload();
  model.Clear();
  if (roots.empty()) return;
  ScanRequest request{.roots = std::move(roots),
                      .pseudoName = ui::PlainText(T(text::FilesHere)),
                      .topName = ui::PlainText(T(drives ? text::AllDrives : text::Folder))};
  progress_.SetStatus(T(text::Scanning));
  scan_ = std::make_unique<ScanThread>(model, std::move(request), progress_);
  scan_->OnTerminate = [this] { ScanEnded(); };
  actScan.SetCaption(T(text::Stop));
  toolbar.SetIcon(actScan, L"stop");
  StartTimer(kStatusTimer, 250, [this] { status.SetPartText(0, progress_.Read().status); });
  scan_->Start();
  UpdateActions();
}

void TfrmMain::StopScan() {
  for (platform::Worker* worker :
       {static_cast<platform::Worker*>(scan_.get()), static_cast<platform::Worker*>(statistics_.get())}) {
    if (worker) {
      worker->Terminate();
      worker->WaitFor();
    }
  }
}

void TfrmMain::ScanEnded() {
  StopTimer(kStatusTimer);
  actScan.SetCaption(T(text::Scan));
  toolbar.SetIcon(actScan, L"scan");
  status.SetPartText(0, T(text::Sorting));
  statistics_ = std::make_unique<StatisticsThread>(model);
  statistics_->OnTerminate = [this] { StatisticsEnded(); };
  statistics_->Start();
}

void TfrmMain::StatisticsEnded() {
  ShowRecords();
  std::wstring said;
  if (!model.unreadable.empty()) {
    said = foundation::Text(text::Unreadable, std::to_wstring(model.unreadable.size()), model.unreadable[0].folder);
  }
  status.SetPartText(0, ui::PlainText(said));
  ShowTotals();
  UpdateActions();
}

void TfrmMain::ShowTotals() {
  if (model.folders.empty()) return status.SetPartText(1, {});
  status.SetPartText(1, ui::PlainText(foundation::Text(text::Scanned, std::to_wstring(model.folders[0].files),
                                                       std::to_wstring(model.folders[0].folders))));
}

void TfrmMain::ShowRecords() {
  folderTree.Show();
  vtreeFolders.Reload();
  ApplySort(vtreeFolders, SortOf(vtreeFolders));
  if (vtreeFolders.ShownCount() > 0) vtreeFolders.Expand(vtreeFolders.ShownRow(0));
  extensionList.Show();
  vtreeExtensions.Reload();
  extensionFiles.Clear();
  vtreeExtensionFiles.Reload();
  largestFiles.ShowLargest();
  vtreeLargest.Reload();
}

void TfrmMain::Refresh() {
  if (Scanning()) return;
  ComputeExtensions(model);
  ShowRecords();
  ShowTotals();
}

void TfrmMain::SelectionChanged(Focus view) {
  focus_ = view;
  status.SetPartText(0, SelectedPath());
  UpdateActions();
}

TfrmMain::Focus TfrmMain::Focused() const {
  const HWND focus = ::GetFocus();
  if (focus == vtreeLargest.Handle()) return Focus::kLargest;
  if (focus == vtreeExtensionFiles.Handle()) return Focus::kExtensionFiles;
  if (focus == vtreeFolders.Handle()) return Focus::kFolders;
  return focus_;
}

std::wstring TfrmMain::SelectedPath() const {
  switch (Focused()) {
    case Focus::kLargest: {
      const ui::RowId row = vtreeLargest.SelectedRow();
      return row == ui::kNoRow ? std::wstring() : model.FilePath(model.files[largestFiles.FileAt(row)]);
    }
    case Focus::kExtensionFiles: {
      const ui::RowId row = vtreeExtensionFiles.SelectedRow();
      return row == ui::kNoRow ? std::wstring() : model.FilePath(model.files[extensionFiles.FileAt(row)]);
    }
    case Focus::kFolders: {
      const ui::RowId row = vtreeFolders.SelectedRow();
      return row == ui::kNoRow ? std::wstring() : folderTree.PathOf(row);
    }
  }
  return {};
}

bool TfrmMain::PathUsable() const {
  const std::wstring path = SelectedPath();
  if (path.size() <= 3) return false;
  if (Focused() == Focus::kFolders) {
    const ui::RowId row = vtreeFolders.SelectedRow();
    if (row == ui::kNoRow || folderTree.IsPseudo(row) || model.folders[folderTree.NodeOf(row).record].top) {
      return folderTree.NodeOf(row).fileNode;
    }
  }
  return true;
}

std::wstring TfrmMain::FolderForm() const {
  const std::wstring path = SelectedPath();
  return platform::ExcludeTrailingSlash(platform::FolderExists(path) ? path : platform::ParentFolder(path));
}

void TfrmMain::DeleteSelected() {
  if (!actDelete.Enabled()) return;
  const std::wstring path = SelectedPath();
  Status deleted;
  const Result<DWORD> attributes = platform::Attributes(path);
  if (attributes && platform::IsLink(*attributes)) {
    // A link goes itself; what it leads to stays, whatever the shell would make of it.
    if (ui::MessageBox(Handle(), foundation::Text(text::LinkDeleteQuestion, path), T(text::Warning),
                       MB_ICONWARNING | MB_OKCANCEL) != IDOK) {
      return;
    }
    deleted = platform::DeleteFileOrLink(path);
  } else {
    redirection_.Revert();
    deleted = platform::RecycleFiles(path + L'\0' + L'\0', Handle(), true);
    redirection_.Disable();
  }
  if (!deleted) {
    if (deleted != error::Cancelled) {
      ui::MessageBox(Handle(), foundation::Text(text::NotDeleted, path, platform::ErrorText(deleted)), T(text::Error),
                     MB_ICONERROR | MB_OK);
    }
    return;
  }
  std::optional<size_t> goneFile;
  switch (Focused()) {
    case Focus::kLargest: goneFile = largestFiles.FileAt(vtreeLargest.SelectedRow()); break;
    case Focus::kExtensionFiles: goneFile = extensionFiles.FileAt(vtreeExtensionFiles.SelectedRow()); break;
    case Focus::kFolders: folderTree.Remove(vtreeFolders.SelectedRow()); break;
  }
  if (goneFile) {
    RemoveFile(model, *goneFile);
    const FileRecord& file = model.files[*goneFile];
    folderTree.ForgetFile(file.folder, model.FileName(file));
  }
  ShowWithoutRemoved();
  status.SetPartText(0, {});
  UpdateActions();
}

void TfrmMain::ShowWithoutRemoved() {
  if (largestFiles.DropRemoved()) vtreeLargest.Reload();
  if (extensionFiles.DropRemoved()) vtreeExtensionFiles.Reload();
  if (extensionList.ShowsEmpty()) {
    // An extension whose files have all gone leaves the list; the chosen one stays chosen, and the focus where it is.
    const ExtensionRecord* chosen = extensionList.At(vtreeExtensions.SelectedRow());
    const std::wstring extension = chosen ? chosen->extension : std::wstring();
    extensionList.Show();
    vtreeExtensions.Reload();
    if (const ui::RowId row = extensionList.RowOf(extension); chosen && row != ui::kNoRow) {
      const HWND focus = ::GetFocus();
      vtreeExtensions.Select(row);
      ::SetFocus(focus);
    }
  }
  // Every view shows the totals without what went.
  ShowTotals();
  vtreeFolders.Refresh();
  vtreeExtensions.Refresh();
  vtreeLargest.Refresh();
  vtreeExtensionFiles.Refresh();
}

bool TfrmMain::PaintCell(ui::TreeGridCell& cell, int view) {
  const COLORREF grey = RGB(128, 128, 128);
  if (view == kFolderView) {
    const FolderTree::Node& node = folderTree.NodeOf(cell.row);
    const DWORD attributes = node.fileNode ? node.attributes : model.folders[node.record].attributes;
    if (!cell.selected && (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))) cell.colour = grey;
    if (cell.column != FolderTree::kShare) return false;
    RECT bar = cell.bounds;
    bar.left += ui::Scale(8) * std::min(node.level, 8) - ui::Scale(6);
    ::InflateRect(&bar, -ui::Scale(2), -ui::Scale(2));
    if (bar.right - bar.left < ui::Scale(20)) bar.left = bar.right - ui::Scale(20);
    ui::DrawBar(cell.dc, bar, folderTree.SharePercent(cell.row), kLevelColours[node.level % 4], RGB(222, 222, 222),
                RGB(200, 200, 200));
    ui::DrawCellText(cell.dc, bar, cell.text, RGB(0, 0, 0), cell.font, ui::Align::kCentre);
    return true;
  }
  if (view == kExtensionView && cell.column == ExtensionList::kShare) {
    RECT bar = cell.bounds;
    ::InflateRect(&bar, -ui::Scale(2), -ui::Scale(2));
    ui::DrawBar(cell.dc, bar, extensionList.SharePercent(cell.row), RGB(64, 64, 140), RGB(222, 222, 222),
                RGB(200, 200, 200));
    ui::DrawCellText(cell.dc, bar, cell.text, RGB(0, 0, 0), cell.font, ui::Align::kCentre);
    return true;
  }
  return false;
}

}  // namespace orvane
