#include "dialogs/restore/restore_centre.h"

#include <algorithm>

#include "dialogs/texts.h"
#include "engines/backup/catalogue.h"
#include "formats/strings.h"
#include "foundation/globals.h"
#include "foundation/shell_services.h"
#include "foundation/text_services.h"
#include "foundation/texts.h"
#include "platform/error.h"
#include "platform/locale.h"
#include "ui/message_box.h"

namespace dialogs {
namespace {

constexpr std::wstring_view kPointDescription = L"Pylart Utilities Restore Point";
// An application being installed, as the service names its kinds; the event opens a change of the system.
constexpr uint32_t kApplicationInstall = 0, kBeginSystemChange = 100;
// A hidden cell of a backup row: its size as digits that sort as text.
constexpr int kSizeKey = 5;

std::wstring Plain(foundation::TextId id, std::wstring_view s = {}, std::wstring_view s2 = {}) {
  return ui::PlainText(foundation::Text(id, s, s2));
}

// A catalogue time (local days since 30 December 1899) as the user's date and time.
std::wstring BackupDateText(std::wstring_view section) {
  const auto days = engines::ParseBackupTime(section);
  // A section that is not a time is shown by its name, so that it can still be told apart and deleted.
  if (!days || *days < 0 || *days > 2958465) return std::wstring(section);
  constexpr int64_t kTicksPerDay = 864'000'000'000, kDaysTo1601 = 109205;
  const int64_t ticks = static_cast<int64_t>((*days + kDaysTo1601) * kTicksPerDay);
  const FILETIME local{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  FILETIME utc;
  if (!::LocalFileTimeToFileTime(&local, &utc)) return std::wstring(section);
  return platform::LocalDateTimeText(utc).value_or(std::wstring(section));
}

// The name of the program that wrote an entry of this Type; the Type itself when the language has none.
std::wstring TypeCaption(std::wstring_view type) {
  const auto id = formats::ParseInt(formats::Trim(type));
  if (id && *id > 0 && *id < 1'000'000) {
    std::wstring caption = Plain(foundation::TextId{static_cast<int>(*id)});
    if (!caption.empty()) return caption;
  }
  return std::wstring(type);
}

int Order(std::wstring_view a, std::wstring_view b) { return a < b ? -1 : a > b ? 1 : 0; }

std::wstring Digits(uint64_t value) { return formats::Padded(value, 20); }

}  // namespace

std::wstring FailureLines(const engines::RestoreReport& report, size_t shown) {
  std::wstring lines;
  for (size_t i = 0; i < report.failed.size() && i < shown; ++i) {
    const auto& failure = report.failed[i];
    lines +=
        L"\n" + Plain(text::FailureLine, failure.item.empty() ? L"?" : failure.item, platform::ErrorText(failure.why));
  }
  if (report.failed.size() > shown) {
    lines += L"\n" + Plain(text::MoreFailures, std::to_wstring(report.failed.size() - shown));
  }
  return lines;
}

TfrmRestore::TfrmRestore(ui::Window* owner, RestoreCentreServices services)
    : ui::Form(owner, {}, Kind::kDialog, true),
      services_(std::move(services)),
      catalogue_(services_.backupsDir.empty() ? foundation::Globals().backupsDir : services_.backupsDir),
      heading_(*this, ui::NamedIcon(L"restore", 32), {}, {}, 460),
      pages_(*this),
      lblBackups_(*this, {}, 460),
      lblSystemRestore_(*this, {}, 460),
      lvBackups_(*this, backups_, {.tree = false}),
      lvPoints_(*this, points_, {.tree = false}),
      btndelete_(*this),
      btnRestore_(*this),
      btnCreatePoints_(*this),
      btnSysRestore_(*this),
      btnSettings_(*this),
      btnClose_(*this) {
  if (!services_.systemRestore) services_.systemRestore = WmiSystemRestore();
  if (!services_.restarter) services_.restarter = WindowsRestarter();
  // The restore of a program's settings may need to open other processes' keys.
  Ignore(foundation::EnableDebugPrivilege());

  lvBackups_.SetColumns({{.caption = {}, .width = 230, .fills = true},
                         {.caption = {}, .width = 150},
                         {.caption = {}, .width = 90, .align = ui::Align::kRight}});
  lvPoints_.SetColumns(
      {{.caption = {}, .width = 250, .fills = true}, {.caption = {}, .width = 150}, {.caption = {}, .width = 70}});
  backups_.compare = [](const TableModel::Row& a, const TableModel::Row& b, int column) {
    if (column == kDate || column == kSection) {
      const auto first = engines::ParseBackupTime(a.cells[kSection]),
                 second = engines::ParseBackupTime(b.cells[kSection]);
      if (first && second) return *first < *second ? -1 : *first > *second ? 1 : 0;
      if (first || second) return first ? 1 : -1;
      return formats::CompareText(a.cells[kSection], b.cells[kSection]);
    }
    if (column == kSize) return Order(a.cells[kSizeKey], b.cells[kSizeKey]);
    return formats::CompareText(a.cells[column], b.cells[column]);
  };
  points_.compare = [](const TableModel::Row& a, const TableModel::Row& b, int column) {
    if (column == kCreated || column == kSortKey) return Order(a.cells[kSortKey], b.cells[kSortKey]);
    if (column == kSequence) {
      return Order(Digits(formats::ParseInt(a.cells[kSequence]).value_or(0)),
                   Digits(formats::ParseInt(b.cells[kSequence]).value_or(0)));
    }
    return formats::CompareText(a.cells[column], b.cells[column]);
  };

  btnRestore_.OnClick = [this] { btnRestoreClick(); };
  btndelete_.OnClick = [this] { btndeleteClick(); };
  btnCreatePoints_.OnClick = [this] { btnCreatePointsClick(); };
  btnSysRestore_.OnClick = [this] { btnSysRestoreClick(); };
  btnSettings_.OnClick = [this] {
    if (services_.openSettings) services_.openSettings(*this);
  };
  btnClose_.OnClick = [this] { Close(IDCANCEL); };
  lvBackups_.OnDoubleClick = [this](ui::RowId) { btnRestoreClick(); };
  SetDefaultButtons({&btnRestore_, &btnSysRestore_});
  SetCancelButton(btnClose_);

  pages_.Add({}, ui::Column({lblBackups_, ui::Stretch(lvBackups_), ui::Row({btndelete_, ui::Gap{}, btnRestore_})}));
  pages_.Add({}, ui::Column({lblSystemRestore_, ui::Stretch(lvPoints_),
                             ui::Row({btnCreatePoints_, ui::Gap{}, btnSysRestore_})}));
  pages_.OnChange = [this] { pagesChange(); };
  btnSettings_.Show(static_cast<bool>(services_.openSettings));
  std::vector<ui::Item> bottom;
  if (services_.openSettings) bottom.push_back(btnSettings_);
  bottom.push_back(ui::Gap{});
  bottom.push_back(btnClose_);
  SetCaptions();
  SetLayout(ui::Column({heading_.Layout(), ui::Stretch(pages_), ui::Row(std::move(bottom))}, 9));
  FitToContent(560, 440);
  pagesChange();
}

void TfrmRestore::SetCaptions() {
  SetText(Plain(text::RestoreCentre));
  heading_.SetTexts(foundation::Text(text::RestoreCentre), foundation::Text(text::RestoreCentreLine));
  pages_.SetCaption(kBackups, foundation::Text(text::BackupsPage));
  pages_.SetCaption(kPoints, foundation::Text(text::SystemRestorePage));
  lblBackups_.SetText(foundation::Text(text::BackupsLine));
  lblSystemRestore_.SetText(foundation::Text(text::SystemRestoreLine));
  btndelete_.SetText(foundation::Text(text::Delete));
  btnRestore_.SetText(foundation::Text(text::RestoreButton));
  btnSysRestore_.SetText(foundation::Text(text::RestoreButton));
  btnCreatePoints_.SetText(foundation::Text(text::CreatePoint));
  btnSettings_.SetText(foundation::Text(text::Options));
  btnClose_.SetText(foundation::Text(text::Close));
  lvBackups_.SetColumns({{.caption = Plain(text::BackupColumn), .width = 230, .fills = true},
                         {.caption = Plain(text::Date), .width = 150},
                         {.caption = Plain(text::Size), .width = 90, .align = ui::Align::kRight}});
  lvPoints_.SetColumns({{.caption = Plain(text::BackupColumn), .width = 250, .fills = true},
                        {.caption = Plain(text::Date), .width = 150},
                        {.caption = Plain(text::Sequence), .width = 70, .align = ui::Align::kRight}});
}

void TfrmRestore::ShowPage(Page page) {
  pages_.Select(page);
  pagesChange();
}

void TfrmRestore::pagesChange() {
  if (pages_.Selected() == kPoints) {
    btnSysRefreshClick();
  } else {
    btnRefreshClick();
  }
}

void TfrmRestore::btnRefreshClick() {
  std::vector<TableModel::Row> rows;
  const auto ini = catalogue_.Read();
  if (!ini) {
    lvBackups_.SetEmptyText(Plain(text::UnreadableCatalogue, platform::ErrorText(ini.Error())));
  } else {
    lvBackups_.SetEmptyText(Plain(text::NoBackups));
    for (const std::wstring& section : ini->Sections()) {
      const std::wstring type = ini->String(section, engines::backup_key::kType);
      const uint64_t size = engines::EntrySize(catalogue_, section);
      rows.push_back({.cells = {TypeCaption(type), BackupDateText(section),
                                foundation::FormatSize(static_cast<int64_t>(size)), section, type, Digits(size)}});
    }
  }
  backups_.Assign(std::move(rows));
  // The newest first.
  backups_.Sort(kSection, false);
  lvBackups_.Reload();
  lvBackups_.SetSortArrow(kDate, false);
  if (lvBackups_.ShownCount() > 0) lvBackups_.Select(lvBackups_.ShownRow(0));
}

void TfrmRestore::btnRestoreClick() {
  const ui::RowId row = lvBackups_.SelectedRow();
  if (row == ui::kNoRow) {
    ui::MessageBox(Handle(), Plain(text::SelectBackup), Plain(text::Warning), MB_ICONWARNING);
    return;
  }
  const auto& cells = backups_.At(row).cells;
  const std::wstring named = L" \"" + cells[kCaption] + L" " + cells[kDate] + L"\" ";
  if (ui::MessageBox(Handle(), Plain(text::ConfirmRestore, named), Plain(text::Confirm), MB_ICONWARNING | MB_YESNO) !=
      IDYES) {
    return;
  }
  const std::wstring section = cells[kSection];
  ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
  const engines::RestoreReport report = engines::RestoreEntry(catalogue_, section);
  if (report.Complete() && report.restored > 0) {
    ui::MessageBox(Handle(), Plain(text::Restored), Plain(text::Information), MB_ICONINFORMATION);
  } else if (report.Complete()) {
    ui::MessageBox(Handle(), Plain(text::NothingRestored), Plain(text::Warning), MB_ICONWARNING);
  } else {
    ui::MessageBox(Handle(), Plain(text::PartlyRestored, FailureLines(report)), Plain(text::Warning), MB_ICONWARNING);
  }
}

void TfrmRestore::btndeleteClick() {
  const ui::RowId row = lvBackups_.SelectedRow();
  if (row == ui::kNoRow) {
    ui::MessageBox(Handle(), Plain(text::SelectBackupToDelete), Plain(text::Warning), MB_ICONWARNING);
    return;
  }
  const engines::RestoreReport report = engines::DeleteEntry(catalogue_, backups_.At(row).cells[kSection]);
  btnRefreshClick();
  if (!report.failed.empty()) {
    ui::MessageBox(Handle(), Plain(text::NotDeletedFiles, FailureLines(report)), Plain(text::Warning), MB_ICONWARNING);
  }
}

void TfrmRestore::btnSysRefreshClick() {
  std::vector<TableModel::Row> rows;
  auto listed = services_.systemRestore->Points();
  if (!listed) {
    lvPoints_.SetEmptyText(Plain(text::PointsUnavailable, platform::ErrorText(listed.Error())));
  } else {
    lvPoints_.SetEmptyText(Plain(text::NoPoints));
    for (const RestorePoint& point : *listed) {
      const uint64_t ticks = (uint64_t{point.created.dwHighDateTime} << 32) | point.created.dwLowDateTime;
      rows.push_back({.cells = {point.description, platform::LocalDateTimeText(point.created).value_or(L""),
                                std::to_wstring(point.sequence), Digits(ticks)}});
    }
  }
  points_.Assign(std::move(rows));
  points_.Sort(kSortKey, false);
  lvPoints_.Reload();
  lvPoints_.SetSortArrow(kCreated, false);
  if (lvPoints_.ShownCount() > 0) lvPoints_.Select(lvPoints_.ShownRow(0));
}

void TfrmRestore::btnCreatePointsClick() {
  ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
  const auto answer = services_.systemRestore->CreatePoint(kPointDescription, kApplicationInstall, kBeginSystemChange);
  if (answer && *answer == 0) {
    ui::MessageBox(Handle(), Plain(text::PointCreated), Plain(text::Information), MB_ICONINFORMATION);
    btnSysRefreshClick();
    return;
  }
  ui::MessageBox(Handle(), Plain(text::PointNotCreated) + L"\n" + Plain(text::PointNotCreatedHint),
                 Plain(text::Warning), MB_ICONWARNING);
}

void TfrmRestore::btnSysRestoreClick() {
  const ui::RowId row = lvPoints_.SelectedRow();
  if (row == ui::kNoRow) {
    ui::MessageBox(Handle(), Plain(text::SelectPoint), Plain(text::Warning), MB_ICONWARNING);
    return;
  }
  if (ui::MessageBox(Handle(), Plain(text::ConfirmSystemRestore), Plain(text::Warning), MB_ICONWARNING | MB_OKCANCEL) !=
      IDOK) {
    return;
  }
  const auto sequence = formats::ParseInt(points_.At(row).cells[kSequence]);
  const auto answer = [&]() -> Result<uint32_t> {
    if (!sequence || *sequence < 0) return error::InvalidData;
    return services_.systemRestore->Restore(static_cast<uint32_t>(*sequence));
  }();
  // Restarting is only of use when Windows will return to the point at its next start.
  if (!answer || *answer != 0) {
    const std::wstring why = answer ? platform::ErrorText(Status(*answer)) : platform::ErrorText(answer.Error());
    ui::MessageBox(Handle(), Plain(text::PointRefused, why), Plain(text::Warning), MB_ICONWARNING);
    return;
  }
  if (Status restarted = services_.restarter->Restart(); !restarted) {
    ui::MessageBox(Handle(), Plain(text::NotRestarted, platform::ErrorText(restarted)), Plain(text::Warning),
                   MB_ICONWARNING);
  }
}

}  // namespace dialogs
