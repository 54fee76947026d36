#include "main_window.h"

#include <set>

#include "disk/output_names.h"
#include "filter_dialog.h"
#include "foundation/text_services.h"
#include "foundation/texts.h"
#include "foundation/tool_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "raw_volume.h"
#include "restore_dialog.h"
#include "scan_dialog.h"
#include "texts.h"
#include "ui/message_box.h"

namespace undelete {
namespace {

constexpr UINT kDrivesTimer = 1;
// Names cannot hold them, so the quick-find box does not take them.
constexpr std::wstring_view kNotInNames = L"/:<>[\\]{|}";

std::wstring Plain(foundation::TextId id, std::wstring_view s = {}, std::wstring_view s2 = {}) {
  return ui::PlainText(foundation::Text(id, s, s2));
}

std::wstring NowText() {
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  return foundation::FileTimeToStr(now);
}

}  // namespace

TfrmMain::TfrmMain(OpenVolume open)
    : ui::Form(nullptr, Plain(text::Undelete), Kind::kMain, true),
      browseForFolder(foundation::BrowseForFolder),
      logger_(NowText),
      engine_(logger_, std::move(open)),
      view_(engine_.Files(), LocalBias()),
      results_(engine_.Files(), view_),
      folders_(engine_.Files()),
      types_(engine_.Files()),
      heading_(*this, ui::ProgramIcon(32), foundation::Text(text::Undelete), foundation::Text(text::HeadingLine), 560),
      lblDrive_(*this, foundation::Text(text::SearchIn)),
      cbodrives_(*this, true, 260, platform::SystemImageList(true)),
      btnBrowse_(*this, foundation::Text(text::Browse)),
      btnSearch_(*this),
      btnFilter_(*this),
      tvdirs_(*this, folders_, {.tree = true, .header = false}),
      tvTypes_(*this, types_, {.tree = true, .header = false}),
      tabs_(*this),
      lblFind_(*this, foundation::Text(text::Find)),
      edFind_(*this, ui::Edit::kLine, 200),
      btnFind_(*this, foundation::Text(text::ClearFind)),
      vtreeResults_(*this, results_, {.tree = false, .multipleSelection = true}),
      splitter_(*this, true, tabs_,
                ui::Column({ui::Row({lblFind_, ui::Stretch(edFind_), btnFind_}), ui::Stretch(vtreeResults_)}),
                ui::Splitter::Side::kFirst, 220, 120, 240),
      chkSelectAll_(*this, foundation::Text(text::CheckAll)),
      btnHelp_(*this, foundation::Text(text::Help)),
      btnRestore_(*this),
      statusBar_(*this),
      actSearch_(foundation::Text(text::Search)),
      actFilter_(foundation::Text(text::Filter)),
      actRestore_(foundation::Text(text::Restore)) {
  // The view starts on every name, and on the files of the folder chosen in the tree.
  filter_.flags = filter::Name | filter::Parent;
  view_.Set(filter_);

  tabs_.Add(foundation::Text(text::FoldersTab), ui::Column({ui::Stretch(tvdirs_)}));
  tabs_.Add(foundation::Text(text::FileTypesTab), ui::Column({ui::Stretch(tvTypes_)}));
  vtreeResults_.SetColumns({{Plain(text::ColumnName), 190},
                            {Plain(text::ColumnCondition), 75},
                            {Plain(text::ColumnFolder), 150},
                            {Plain(text::ColumnSize), 75, ui::Align::kRight},
                            {Plain(text::ColumnType), 100},
                            {Plain(text::ColumnWritten), 130}});
  const HIMAGELIST icons = platform::SystemImageList(true);
  for (ui::TreeGrid* grid : {&tvdirs_, &tvTypes_, &vtreeResults_}) grid->SetImages(icons);
  tvdirs_.SetColumns({{L"", 200, ui::Align::kLeft, true, true, true, false}});
  tvTypes_.SetColumns({{L"", 200, ui::Align::kLeft, true, true, true, false}});
  vtreeResults_.SetEmptyText(Plain(text::NothingFound));
  statusBar_.SetParts({160, ui::StatusBar::kStretch});
  statusBar_.SetPartText(0, Plain(text::NoFilter));

  btnSearch_.SetAction(actSearch_);
  btnFilter_.SetAction(actFilter_);
  btnRestore_.SetAction(actRestore_);
  for (ui::Action* action : {&actSearch_, &actFilter_, &actRestore_}) AddAction(*action);
  actSearch_.OnExecute([this] { actSearchExecute(); });
  actSearch_.EnabledWhile([this] { return cbodrives_.Enabled() && !cbodrives_.Text().empty(); });
  actFilter_.OnExecute([this] { actFilterExecute(); });
  actRestore_.OnExecute([this] { actRestoreExecute(); });
  actRestore_.EnabledWhile([this] { return results_.CheckedCount() > 0; });
  btnBrowse_.OnClick = [this] { actBrowseExecute(); };
  btnFind_.OnClick = [this] {
    edFind_.SetText(L"");
    edFindChange();
  };
  ShowClearButton(false);
  btnHelp_.OnClick = [this] { foundation::ShowHelp(Handle(), foundation::help_page::kUndelete); };
  OnHelp([this] { foundation::ShowHelp(Handle(), foundation::help_page::kUndelete); });

  edFind_.OnChange = [this] { edFindChange(); };
  edFind_.On(WM_CHAR, [](WPARAM key, LPARAM) -> std::optional<LRESULT> {
    if (kNotInNames.find(static_cast<wchar_t>(key)) != std::wstring_view::npos) return 0;
    return std::nullopt;
  });
  tvdirs_.OnSelectionChanged = [this] { tvdirsChange(); };
  tvTypes_.OnSelectionChanged = [this] { tvTypesChange(); };
  vtreeResults_.OnChecked = [this](ui::RowId) { UpdateTicks(); };
  ::SendMessageW(chkSelectAll_.Handle(), BM_SETSTYLE, BS_AUTO3STATE, TRUE);
  chkSelectAll_.OnClick = [this] { chkSelectAllClick(); };
  engine_.OnFound = [this](size_t first) { FileFound(first); };

  btnRestore_.minimumWidth = btnSearch_.minimumWidth = btnFilter_.minimumWidth = ui::Scale(88);
  SetLayout(ui::Column({heading_.Layout(),
                        ui::Row({lblDrive_, ui::Stretch(cbodrives_), btnBrowse_, ui::Space{8}, btnSearch_, btnFilter_}),
                        ui::Stretch(splitter_), ui::Row({chkSelectAll_, ui::Gap{}, btnHelp_, btnRestore_}), statusBar_},
                       9));
  FitToContent(1000, 600);
  UpdateTicks();
  StartTimer(kDrivesTimer, 100, [this] { tmrDrivesTimer(); });
}

TfrmMain::~TfrmMain() {
  engine_.OnFound = nullptr;
  engine_.StopSearch();
  engine_.StopRecovery();
}

void TfrmMain::tmrDrivesTimer() {
  StopTimer(kDrivesTimer);
  cbodrives_.Enable(false);
  cbodrives_.SetItems({Plain(text::ReadingDrives)});
  cbodrives_.Select(0);
  ui::ProcessMessages();
  Ignore(engine_.RefreshDrives());
  formats::Strings captions;
  std::vector<int> icons;
  for (const Drive& drive : engine_.Drives()) {
    captions.push_back(drive.Caption());
    icons.push_back(platform::FileIconIndex(VolumeRoot(drive.letter)));
  }
  cbodrives_.SetItems(captions, std::move(icons));
  if (captions.empty()) {
    cbodrives_.SetText(L"");
    statusBar_.SetPartText(1, Plain(text::NoDrives));
  } else {
    cbodrives_.Select(0);
  }
  cbodrives_.Enable(true);
  UpdateActions();
}

std::wstring TfrmMain::SearchFolder() const {
  const std::wstring typed = cbodrives_.Text();
  const int chosen = cbodrives_.Selected();
  const auto& drives = engine_.Drives();
  if (chosen >= 0 && static_cast<size_t>(chosen) < drives.size() && typed == drives[chosen].Caption()) {
    return VolumeRoot(drives[chosen].letter);
  }
  // A caption typed by hand names its drive too.
  for (const Drive& drive : drives) {
    if (formats::Lower(typed) == formats::Lower(drive.Caption())) return VolumeRoot(drive.letter);
  }
  return typed;
}

void TfrmMain::actBrowseExecute() {
  const std::wstring folder = browseForFolder(Handle(), Plain(text::BrowseSearchFolder), SearchFolder(), false);
  if (folder.empty()) return;
  cbodrives_.Select(-1);
  cbodrives_.SetText(folder);
  UpdateActions();
}

void TfrmMain::ClearResults() {
  view_.Clear();
  results_.Reload();
  vtreeResults_.Reload();
  vtreeResults_.SetSortArrow(-1, true);
  folders_.Clear();
  tvdirs_.Reload();
  engine_.Files().Clear();
  types_.Clear();
  tvTypes_.Reload();
  UpdateTicks();
}

void TfrmMain::actSearchExecute() {
  ClearResults();
  Tfrmscan scan(*this, engine_, {SearchFolder()});
  const int result = scan.ShowModal();
  if (result == IDCANCEL) engine_.StopSearch();
  // Whatever was found is shown, on every name.
  edFind_.SetText(L"");
  ShowClearButton(false);
  ApplyFilter(Filter{}, false);
  tvdirs_.Refresh();
  tvTypes_.Refresh();
  if (tvdirs_.ShownCount() > 0) tvdirs_.Expand(tvdirs_.ShownRow(0));
  if (tvTypes_.ShownCount() > 0) tvTypes_.Expand(tvTypes_.ShownRow(0));
  if (result == IDOK) ShowSearchFailures();
}

void TfrmMain::ShowSearchFailures() {
  std::wstring lines;
  for (const auto& [drive, error] : engine_.FailedDrives()) {
    if (!lines.empty()) lines += L"\n";
    lines += Plain(text::DriveNotSearched, std::wstring(1, drive), ErrorName(error));
  }
  if (!lines.empty()) ui::MessageBox(Handle(), lines, Plain(text::Warning), MB_ICONWARNING);
}

void TfrmMain::FileFound(size_t first) {
  const FoundFiles& files = engine_.Files();
  const size_t shown = view_.Count();
  bool folders = false;
  for (size_t i = first; i < files.Count(); ++i) {
    if (files[i].file.folder) {
      folders_.AddFolder(i);
      folders = true;
    } else {
      types_.AddFile(i);
      view_.Offer(i);
    }
  }
  if (view_.Count() > shown) {
    results_.Append(shown);
    vtreeResults_.RowsAppended();
  }
  if (folders) tvdirs_.Refresh();
  tvTypes_.Refresh();
  UpdateTicks();
}

void TfrmMain::ApplyFilter(const Filter& filter, bool active) {
  filter_ = filter;
  statusBar_.SetPartText(0, Plain(active ? text::FilterActive : text::NoFilter));
  if (view_.Set(filter_)) ViewChanged();
}

void TfrmMain::ViewChanged() {
  results_.Reload();
  if (vtreeResults_.SortColumn() >= 0) results_.Sort(vtreeResults_.SortColumn(), vtreeResults_.SortAscending());
  vtreeResults_.Reload();
  UpdateTicks();
}

void TfrmMain::UpdateTicks() {
  const size_t ticked = results_.CheckedCount(), rows = results_.Count();
  statusBar_.SetPartText(1, Plain(text::Ticked, std::to_wstring(ticked), std::to_wstring(engine_.Files().FileCount())));
  const WPARAM state = ticked == 0 ? BST_UNCHECKED : ticked == rows ? BST_CHECKED : BST_INDETERMINATE;
  ::SendMessageW(chkSelectAll_.Handle(), BM_SETCHECK, state, 0);
  actRestore_.Update();
}

void TfrmMain::chkSelectAllClick() {
  // A click on a partly ticked list unticks it, as one on a wholly ticked list does.
  const bool tick = ::SendMessageW(chkSelectAll_.Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  results_.CheckAll(tick);
  vtreeResults_.Refresh();
  UpdateTicks();
}

void TfrmMain::ShowClearButton(bool shown) {
  // Its own flag, not IsWindowVisible, which is false for all while the window is hidden.
  const bool now = ::GetWindowLongW(btnFind_.Handle(), GWL_STYLE) & WS_VISIBLE;
  if (now == shown) return;
  btnFind_.Show(shown);
  // The box gives the button its room, or takes it back.
  Arrange();
}

void TfrmMain::edFindChange() {
  if (quiet_) return;
  const std::wstring typed = edFind_.Text();
  ShowClearButton(!typed.empty());
  Filter next = filter_;
  next.nameMask = typed + L"*";
  next.flags |= filter::Name;
  ApplyFilter(next, typed != L"*" && typed != L"*.*" && !typed.empty());
}

void TfrmMain::tvdirsChange() {
  const ui::RowId row = tvdirs_.SelectedRow();
  if (row == ui::kNoRow) return;
  Filter next = filter_;
  next.flags |= filter::Parent;
  next.parent = folders_.FolderOf(row);
  ApplyFilter(next, true);
}

void TfrmMain::tvTypesChange() {
  const ui::RowId row = tvTypes_.SelectedRow();
  if (row == ui::kNoRow) return;
  Filter next = filter_;
  next.flags = (next.flags & ~filter::Parent) | filter::Name;
  next.nameMask = row == TypesModel::kAllTypes ? L"*.*" : L"*" + types_.Extension(row);
  quiet_ = true;
  edFind_.SetText(next.nameMask);
  quiet_ = false;
  ShowClearButton(true);
  ApplyFilter(next, row != TypesModel::kAllTypes);
}

void TfrmMain::actFilterExecute() {
  TfrmFilter dialog(*this, filter_);
  if (dialog.ShowModal() != IDOK || !dialog.Chosen()) return;
  const TfrmFilter::Choice& choice = *dialog.Chosen();
  if (choice.filter.flags & filter::Name) {
    quiet_ = true;
    edFind_.SetText(choice.filter.nameMask);
    quiet_ = false;
    ShowClearButton(true);
  }
  // The dialog's filter holds for the files of every folder, so no folder is chosen for it.
  ApplyFilter(choice.filter, choice.active);
}

void TfrmMain::actRestoreExecute() {
  const std::wstring chosen = browseForFolder(Handle(), Plain(text::BrowseOutputFolder), lastOutput_, true);
  if (chosen.empty() || chosen == L"\\") return;
  const std::wstring folder = platform::IncludeTrailingSlash(chosen);
  lastOutput_ = folder;

  const FoundFiles& files = engine_.Files();
  const std::vector<size_t> entries = results_.CheckedEntries();
  std::vector<std::wstring> existing;
  std::set<std::wstring> seen;
  bool sameDrive = false;
  for (const size_t index : entries) {
    const std::wstring name = SafeFileName(files[index].file.name);
    if (platform::FileExists(folder + name) && seen.insert(formats::Lower(name)).second) existing.push_back(name);
    sameDrive = sameDrive || std::towlower(folder[0]) == std::towlower(files[index].drive);
  }
  if (sameDrive && ui::MessageBox(Handle(), foundation::Text(text::SameDrive), Plain(text::Warning),
                                  MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
    return;
  }
  if (!existing.empty()) {
    std::wstring message = foundation::Text(existing.size() == 1 ? text::OneNameExists : text::NamesExist, folder);
    message += L"\n";
    for (const std::wstring& name : existing) message += L"\n" + name;
    if (ui::MessageBox(Handle(), message, Plain(text::Warning), MB_OKCANCEL | MB_ICONWARNING) != IDOK) return;
  }
  TfrmRestore restore(*this, engine_, entries, folder);
  restore.ShowModal();
  ShowRecoveryResult(folder);
}

void TfrmMain::ShowRecoveryResult(const std::wstring& folder) {
  std::wstring message;
  if (engine_.RecoveredCount() > 0) message = Plain(text::Restored, std::to_wstring(engine_.RecoveredCount()), folder);
  const auto& failures = engine_.RecoveryFailures();
  if (!failures.empty()) {
    if (!message.empty()) message += L"\n\n";
    message += Plain(text::NotRestoredWhole);
    for (const RecoveryFailure& failure : failures) {
      using Kind = RecoveryFailure::Kind;
      const std::wstring why =
          failure.output ? std::wstring(ErrorName(failure.error)) : platform::ErrorText(failure.output);
      foundation::TextId id = text::FailedNotRead;
      switch (failure.kind) {
        case Kind::kNotCreated: id = text::FailedNotCreated; break;
        case Kind::kNotRead: id = text::FailedNotRead; break;
        case Kind::kEncrypted: id = text::FailedEncrypted; break;
        case Kind::kPartial: id = text::FailedPartial; break;
        case Kind::kNotWritten: id = text::FailedNotWritten; break;
        case Kind::kReused: id = text::RestoredReused; break;
        case Kind::kOverwritten: id = text::RestoredOverwritten; break;
        case Kind::kDamaged: id = text::RestoredDamaged; break;
      }
      message += L"\n" + Plain(id, failure.path, why);
    }
  }
  if (message.empty()) return;
  ui::MessageBox(Handle(), message, Plain(failures.empty() ? text::Information : text::Warning),
                 failures.empty() ? MB_ICONINFORMATION : MB_ICONWARNING);
}

}  // namespace undelete
