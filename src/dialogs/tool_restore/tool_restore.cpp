#include "dialogs/tool_restore/tool_restore.h"

#include <oleauto.h>

#include <cmath>

#include "dialogs/tool_restore/texts.h"
#include "formats/ini.h"
#include "foundation/text_services.h"
#include "foundation/texts.h"
#include "foundation/tool_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "ui/message_box.h"

namespace dialogs {
namespace {

using foundation::Text;

constexpr std::wstring_view kFolders = L"Folders";

// "Backup - " and the time that the section's name holds, as the user writes dates and times.
std::wstring BackupCaption(std::wstring_view section) {
  const auto days = engines::ParseBackupTime(section);
  SYSTEMTIME time{};
  if (!days || !::VariantTimeToSystemTime(*days, &time)) return L"Backup - " + std::wstring(section);
  wchar_t date[80] = {}, clock[80] = {};
  ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, 80);
  ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, clock, 80);
  return L"Backup - " + std::wstring(date) + L" " + clock;
}

// Only a full path says where a folder goes back to.
bool IsFullFolderPath(std::wstring_view path) {
  const std::wstring drive = platform::DriveOf(path);
  return !drive.empty() && path.size() > drive.size() + 1 && path[drive.size()] == L'\\';
}

std::wstring Count(size_t count) { return std::to_wstring(count); }

}  // namespace

RestoreKind RestoreKind::DiskCleaner() {
  return {std::wstring(engines::backup_type::kDiskCleaner), Store::kArchive, Columns::kNamePathSizeType};
}
RestoreKind RestoreKind::ShortcutFixer() {
  return {std::wstring(engines::backup_type::kShortcutFixer), Store::kArchive, Columns::kNamePathType};
}
RestoreKind RestoreKind::EmptyFolders() {
  return {std::wstring(engines::backup_type::kEmptyFolders), Store::kFolderList, Columns::kPath};
}

Result<std::vector<BackupRow>> ListBackups(const engines::Catalogue& catalogue, const RestoreKind& kind) {
  auto sections = engines::EntriesOfType(catalogue, kind.type);
  if (!sections) return sections.Error();
  std::vector<BackupRow> rows;
  for (const std::wstring& section : *sections) {
    std::wstring size;
    if (const auto file = catalogue.FileOf(section))
      size = foundation::FormatSize(static_cast<int64_t>(platform::FileSize(*file).Or(0)));
    rows.push_back({section, BackupCaption(section), size});
  }
  return rows;
}

Result<std::vector<engines::ArchiveItem>> ReadBackupItems(const engines::Catalogue& catalogue, const RestoreKind& kind,
                                                          std::wstring_view section) {
  const auto file = catalogue.FileOf(section);
  if (!file) return file.Error();
  if (kind.store == RestoreKind::Store::kArchive) return engines::ReadArchiveManifest(*file);
  const auto text = platform::ReadTextFile(*file);
  if (!text) return text.Error();
  std::vector<engines::ArchiveItem> items;
  const formats::Ini list(*text);
  for (const auto& entry : list.Entries(kFolders)) {
    items.push_back({.kind = engines::ArchiveItem::kFolder, .section = entry.key, .longName = entry.value});
  }
  return items;
}

engines::RestoreReport RestoreBackupItems(const engines::Catalogue& catalogue, const RestoreKind& kind,
                                          std::wstring_view section, const std::vector<engines::ArchiveItem>& items,
                                          std::stop_token stop, const engines::RestoreStep& step) {
  engines::RestoreReport report;
  const auto file = catalogue.FileOf(section);
  if (!file) {
    report.Fail(std::wstring(section), file.Error());
    return report;
  }
  if (kind.store == RestoreKind::Store::kArchive) return engines::RestoreArchiveItems(*file, items, stop, step);
  // A folder list holds no content: each folder is made again with its missing parents.
  for (size_t done = 0; done < items.size(); ++done) {
    if (stop.stop_requested()) {
      report.stopped = true;
      break;
    }
    if (step) step(done, items[done]);
    const std::wstring& path = items[done].longName;
    if (Status made = IsFullFolderPath(path) ? platform::CreateFolders(path) : error::InvalidName; made) {
      ++report.restored;
    } else {
      report.Fail(path, made);
    }
  }
  return report;
}

std::wstring RestoreSummary(const engines::RestoreReport& report) {
  std::wstring summary = foundation::Text(text::RestoreFinished);
  std::vector<const engines::RestoreFailure*> skipped, failed;
  for (const auto& failure : report.failed) (failure.why == error::FileExists ? skipped : failed).push_back(&failure);
  summary += L"\n\n" + foundation::Text(text::RestoredCount, Count(report.restored));
  // A short list names each item; beyond that the count says enough and the box stays on the screen.
  constexpr size_t kNamed = 10;
  if (!skipped.empty()) {
    summary += L"\n\n" + foundation::Text(text::SkippedExisting, Count(skipped.size()));
    for (size_t i = 0; i < skipped.size() && i < kNamed; ++i) summary += L"\n" + skipped[i]->item;
  }
  if (!failed.empty()) {
    summary += L"\n\n" + foundation::Text(text::RestoreFailedCount, Count(failed.size()));
    for (size_t i = 0; i < failed.size() && i < kNamed; ++i) {
      summary +=
          L"\n" + foundation::Text(text::RestoreFailureLine, failed[i]->item, platform::ErrorText(failed[i]->why));
    }
  }
  if (report.stopped) summary += L"\n\n" + foundation::Text(text::RestoreStopped);
  return summary;
}

std::wstring TfrmRestore::BackupList::Text(ui::RowId row, int column) {
  return column == 0 ? rows[row].caption : rows[row].sizeText;
}

TfrmRestore::TfrmRestore(ui::Window* owner, engines::Catalogue catalogue, RestoreKind kind)
    : ui::Form(owner, L"Restore"),
      catalogue_(std::move(catalogue)),
      kind_(std::move(kind)),
      heading_(*this, ui::NamedIcon(L"restore", 32), L"Restore", foundation::Text(text::RestoreLine), 360),
      lvBackups_(*this, rows_, {.tree = false}),
      actDelete_(foundation::Text(text::Delete)),
      actRestore_(foundation::Text(text::Restore)),
      btnDelete_(*this),
      btnRestore_(*this),
      btnCancel_(*this, foundation::Text(text::Cancel)) {
  lvBackups_.SetColumns(
      {{.caption = foundation::Text(text::Date), .width = 240, .fills = true, .sortable = false},
       {.caption = foundation::Text(text::Size), .width = 100, .align = ui::Align::kRight, .sortable = false}});
  lvBackups_.SetEmptyText(foundation::Text(text::NoBackups));
  actDelete_.EnabledWhile([this] { return HasSelection(); });
  actDelete_.OnExecute([this] { btnDeleteClick(); });
  actRestore_.EnabledWhile([this] { return HasSelection(); });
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
  FitToContent(460, 340);
  Load();
}

void TfrmRestore::Load() {
  auto rows = ListBackups(catalogue_, kind_);
  if (!rows) {
    ui::MessageBox(Handle(),
                   foundation::Text(text::BackupUnreadable, catalogue_.IndexFile(), platform::ErrorText(rows.Error())),
                   foundation::Text(text::Error), MB_ICONERROR);
  }
  rows_.rows = std::move(rows).Or({});
  lvBackups_.Reload();
  if (!rows_.rows.empty()) lvBackups_.Select(0);
  UpdateActions();
}

bool TfrmRestore::HasSelection() const { return lvBackups_.SelectedRow() != ui::kNoRow; }

void TfrmRestore::btnDeleteClick() {
  const ui::RowId row = lvBackups_.SelectedRow();
  if (row == ui::kNoRow) return;
  const engines::RestoreReport deleted = engines::DeleteEntry(catalogue_, rows_.rows[row].section);
  if (!deleted.failed.empty()) {
    ui::MessageBox(Handle(),
                   foundation::Text(text::BackupNotDeleted, deleted.failed.front().item,
                                    platform::ErrorText(deleted.failed.front().why)),
                   foundation::Text(text::Warning), MB_ICONWARNING);
  }
  // The catalogue says what is left: a section that could not be erased stays listed.
  Load();
}

void TfrmRestore::btnRestoreClick() {
  const ui::RowId row = lvBackups_.SelectedRow();
  if (row == ui::kNoRow) return;
  Tfrmrestoredetails details(this, catalogue_, kind_, rows_.rows[row].section);
  details.ShowModal();
}

std::wstring Tfrmrestoredetails::ItemList::Text(ui::RowId row, int column) {
  const engines::ArchiveItem& item = items[row];
  if (columns == RestoreKind::Columns::kPath) return item.longName;
  const bool folder = item.kind == engines::ArchiveItem::kFolder;
  // The name, the folder it lies in, then the size where the backup kept one, and the type.
  if (column == 0) return platform::FileNameOf(platform::ExcludeTrailingSlash(item.longName));
  if (column == 1) return platform::ParentFolder(platform::ExcludeTrailingSlash(item.longName));
  if (columns == RestoreKind::Columns::kNamePathSizeType && column == 2) return item.sizeText;
  // The type follows from the name alone: the shell cannot look at a path beyond 260 characters.
  return folder ? std::wstring() : foundation::GetFileTypeName(platform::FileNameOf(item.longName));
}

Tfrmrestoredetails::Tfrmrestoredetails(ui::Window* owner, const engines::Catalogue& catalogue, const RestoreKind& kind,
                                       std::wstring section)
    : ui::Form(owner, foundation::Text(text::RestoreDetails)),
      catalogue_(catalogue),
      kind_(kind),
      section_(std::move(section)),
      heading_(*this, ui::NamedIcon(L"restore", 32), foundation::Text(text::RestoreDetails),
               foundation::Text(text::RestoreDetailsLine), 420),
      vtreeBackups_(*this, items_, {.tree = false}),
      lblItem_(*this),
      pbar_(*this),
      actchkall_(foundation::Text(text::CheckAll)),
      actchknone_(foundation::Text(text::CheckNone)),
      actchkinvert_(foundation::Text(text::CheckInvert)),
      btnabort_(*this, foundation::Text(text::Stop)),
      btnRestore_(*this, foundation::Text(text::Restore)),
      btnCancel_(*this, foundation::Text(text::Cancel)) {
  items_.columns = kind_.columns;
  std::vector<ui::TreeGridColumn> columns;
  switch (kind_.columns) {
    case RestoreKind::Columns::kNamePathSizeType:
      columns = {{.caption = L"Name", .width = 150},
                 {.caption = L"Path", .width = 200, .fills = true},
                 {.caption = L"Size", .width = 80, .align = ui::Align::kRight},
                 {.caption = L"Type", .width = 80}};
      break;
    case RestoreKind::Columns::kNamePathType:
      columns = {{.caption = foundation::Text(text::Name), .width = 150},
                 {.caption = foundation::Text(text::PathColumn), .width = 230, .fills = true},
                 {.caption = foundation::Text(text::TypeColumn), .width = 80}};
      break;
    case RestoreKind::Columns::kPath: columns = {{.caption = L"Path", .width = 400, .fills = true}}; break;
  }
  vtreeBackups_.SetColumns(std::move(columns));
  vtreeBackups_.SetImages(platform::SystemImageList(true));
  actchkall_.OnExecute([this] { actchkallExecute(); });
  actchknone_.OnExecute([this] { actchknoneExecute(); });
  actchkinvert_.OnExecute([this] { actchkinvertExecute(); });
  popup_.Add(actchkall_);
  popup_.Add(actchknone_);
  popup_.Add(actchkinvert_);
  vtreeBackups_.OnContextMenu = [this](POINT at) { popup_.Popup(*this, at); };
  btnabort_.OnClick = [this] { btnabortClick(); };
  btnRestore_.OnClick = [this] { btnRestoreClick(); };
  btnRestore_.SetIcon(ui::NamedIcon(L"restore", 16));
  btnCancel_.modalResult = IDCANCEL;
  SetDefaultButton(btnRestore_);
  SetCancelButton(btnCancel_);
  SetLayout(ui::Column({heading_.Layout(), ui::Stretch(vtreeBackups_), ui::Row({ui::Stretch(lblItem_), btnabort_}),
                        pbar_, ui::Row({ui::Gap{}, btnRestore_, btnCancel_})}));
  FitToContent(560, 380);

  auto items = ReadBackupItems(catalogue_, kind_, section_);
  // An archive that cannot be read lists nothing; the reason shows where the items would be.
  if (!items)
    vtreeBackups_.SetEmptyText(foundation::Text(text::BackupUnreadable, section_, platform::ErrorText(items.Error())));
  items_.items = std::move(items).Or({});
  items_.checked.assign(items_.items.size(), true);
  for (const auto& item : items_.items) {
    items_.icons.push_back(item.kind == engines::ArchiveItem::kFolder
                               ? platform::FileIconIndex(platform::ParentFolder(item.longName))
                               : platform::TypeIconIndex(platform::FileNameOf(item.longName)));
  }
  vtreeBackups_.Reload();
  SetBusy(false);
}

void Tfrmrestoredetails::SetBusy(bool busy) {
  vtreeBackups_.Enable(!busy);
  btnRestore_.Enable(!busy);
  btnCancel_.Enable(!busy);
  for (ui::Control* control : std::initializer_list<ui::Control*>{&lblItem_, &pbar_, &btnabort_}) control->Show(busy);
  btnabort_.Enable(busy);
  Arrange();
}

void Tfrmrestoredetails::btnRestoreClick() {
  SetBusy(true);
  abort_ = {};
  std::vector<engines::ArchiveItem> chosen;
  for (size_t i = 0; i < items_.items.size(); ++i) {
    if (items_.checked[i]) chosen.push_back(items_.items[i]);
  }
  const size_t all = items_.items.size();
  report_ = RestoreBackupItems(catalogue_, kind_, section_, chosen, abort_.get_token(),
                               [&](size_t done, const engines::ArchiveItem& item) {
                                 pbar_.SetPercent(static_cast<int>(std::lround(100.0 * done / all)));
                                 lblItem_.SetText(item.longName);
                                 if (OnStep) OnStep(done);
                                 // The window answers, and the stop button acts, between the items.
                                 ui::ProcessMessages();
                               });
  SetBusy(false);
  ui::MessageBox(Handle(), RestoreSummary(report_), foundation::Text(text::Information),
                 report_.Complete() ? MB_ICONINFORMATION : MB_ICONWARNING);
}

void Tfrmrestoredetails::btnabortClick() {
  abort_.request_stop();
  btnabort_.Enable(false);
}

void Tfrmrestoredetails::actchkallExecute() {
  items_.checked.assign(items_.checked.size(), true);
  vtreeBackups_.Refresh();
}
void Tfrmrestoredetails::actchknoneExecute() {
  items_.checked.assign(items_.checked.size(), false);
  vtreeBackups_.Refresh();
}
void Tfrmrestoredetails::actchkinvertExecute() {
  items_.checked.flip();
  vtreeBackups_.Refresh();
}

}  // namespace dialogs
