#include "dialogs/drive_picker.h"

#include <cmath>
#include <cwchar>

#include "formats/strings.h"
#include "foundation/volume_label.h"
#include "platform/error.h"
#include "platform/locale.h"
#include "platform/shell.h"

namespace dialogs {
namespace {

enum Column { kCaption, kTotal, kFree, kRoot, kUsed };

// A number with the user's thousands and decimal separators.
std::wstring Grouped(double value, int decimals) {
  wchar_t buffer[64];
  std::swprintf(buffer, std::size(buffer), L"%.*f", decimals, value);
  const std::wstring plain = buffer;
  const platform::NumberSeparators separators = platform::UserNumberSeparators();
  const size_t point = plain.find(L'.');
  const std::wstring whole = plain.substr(0, point);
  std::wstring text;
  const size_t digits = whole.size() - (whole[0] == L'-');
  for (size_t i = 0; i < whole.size(); ++i) {
    const size_t left = whole.size() - i;
    if (i > 0 && whole[i - 1] != L'-' && left % 3 == 0 && digits > 3) text += separators.thousands;
    text += whole[i];
  }
  if (point != std::wstring::npos) text += separators.decimal + plain.substr(point + 1);
  return text;
}

constexpr double kMiB = 1048576.0, kGiB = 1073741824.0;

}  // namespace

std::wstring DriveInfo::Caption() const {
  std::wstring drive = root;
  if (!drive.empty() && drive.back() == L'\\') drive.pop_back();
  return formats::Lower(label) + L"(" + drive + L")";
}

double DriveInfo::UsedPercent() const {
  if (total == 0) return 0;
  return static_cast<double>(total - std::min(free, total)) * 100.0 / static_cast<double>(total);
}

Result<std::vector<DriveInfo>> ListDrives(UINT type) {
  // Room for every letter; a longer answer would mean drives that this buffer cannot hold.
  wchar_t roots[27 * 4 + 1] = {};
  const DWORD length = ::GetLogicalDriveStringsW(static_cast<DWORD>(std::size(roots)), roots);
  if (length == 0) return platform::LastError();
  if (length >= std::size(roots)) return Status(ERROR_OUTOFMEMORY);
  std::vector<DriveInfo> drives;
  for (const wchar_t* root = roots; *root; root += std::wcslen(root) + 1) {
    const UINT driveType = ::GetDriveTypeW(root);
    if (type != 0 && driveType != type) continue;
    DriveInfo drive{.root = root, .type = driveType};
    drive.label = foundation::GetVolumeLabel(root);
    ULARGE_INTEGER freeToCaller, total, free;
    if (::GetDiskFreeSpaceExW(root, &freeToCaller, &total, &free)) {
      drive.total = total.QuadPart;
      drive.free = free.QuadPart;
    }
    drives.push_back(std::move(drive));
  }
  return drives;
}

DrivePicker::DrivePicker(ui::Window& form, Style style, std::vector<std::wstring> titles)
    : style_(style), grid(form, *this, {.tree = false}) {
  std::vector<ui::TreeGridColumn> columns;
  const auto title = [&](size_t i) { return i < titles.size() ? titles[i] : std::wstring(); };
  columns.push_back({.caption = title(0), .width = 150, .fills = true, .sortable = false});
  columns.push_back({.caption = title(1), .width = 95, .align = ui::Align::kRight, .sortable = false});
  columns.push_back({.caption = title(2), .width = 95, .align = ui::Align::kRight, .sortable = false});
  if (style_ == Style::kMegabytes) {
    // The root and the used space are shown only to a tool that names their columns; the others keep them as
    // data of the row.
    if (titles.size() > 3) columns.push_back({.caption = title(3), .width = 50, .sortable = false});
    if (titles.size() > 4) {
      columns.push_back({.caption = title(4), .width = 120, .align = ui::Align::kRight, .sortable = false});
    }
  } else {
    columns.push_back({.caption = title(3), .width = 120, .align = ui::Align::kCentre, .sortable = false});
  }
  grid.SetColumns(std::move(columns));
  grid.SetImages(platform::SystemImageList(true));
  grid.OnChecked = [this](ui::RowId) {
    if (OnChange) OnChange();
  };
  grid.OnSelectionChanged = [this] {
    if (OnChange) OnChange();
  };
  if (style_ == Style::kGigabytesWithBar) {
    grid.OnPaintCell = [this](ui::TreeGridCell& cell) { return PaintCell(cell); };
  }
}

void DrivePicker::SetDrives(std::vector<DriveInfo> drives) {
  drives_ = std::move(drives);
  checked_.assign(drives_.size(), false);
  icons_.assign(drives_.size(), -2);
  grid.Reload();
}

Status DrivePicker::Load(UINT type) {
  Result<std::vector<DriveInfo>> drives = ListDrives(type);
  if (!drives) {
    SetDrives({});
    return drives.Error();
  }
  SetDrives(std::move(*drives));
  return {};
}

void DrivePicker::SetChecked(size_t row, bool checked) {
  checked_[row] = checked;
  grid.Refresh();
}

bool DrivePicker::AnyChecked() const {
  for (const bool checked : checked_) {
    if (checked) return true;
  }
  return false;
}

std::vector<std::wstring> DrivePicker::CheckedRoots() const {
  std::vector<std::wstring> roots;
  for (size_t i = 0; i < drives_.size(); ++i) {
    if (checked_[i]) roots.push_back(drives_[i].root);
  }
  return roots;
}

std::wstring DrivePicker::Text(ui::RowId row, int column) {
  const DriveInfo& drive = drives_[row];
  switch (column) {
    case kCaption: return drive.Caption();
    case kTotal:
    case kFree: {
      const double bytes = static_cast<double>(column == kTotal ? drive.total : drive.free);
      return style_ == Style::kMegabytes ? Grouped(std::floor(bytes / kMiB), 0) + L" MB"
                                         : Grouped(bytes / kGiB, 2) + L" GB";
    }
    case kRoot:
      if (style_ == Style::kMegabytes) return drive.root;
      return Grouped(drive.UsedPercent(), 1) + L"%";
    case kUsed:
      return Grouped(static_cast<double>(drive.total - std::min(drive.free, drive.total)) / 1024.0, 0) + L" KB";
  }
  return {};
}

int DrivePicker::Icon(ui::RowId row) {
  if (icons_[row] == -2) icons_[row] = platform::FileIconIndex(drives_[row].root);
  return icons_[row];
}

bool DrivePicker::PaintCell(ui::TreeGridCell& cell) {
  if (cell.column != kRoot) return false;
  RECT bar = cell.bounds;
  ::InflateRect(&bar, -ui::Scale(3), -ui::Scale(2));
  const double percent = drives_[cell.row].UsedPercent();
  ui::DrawBar(cell.dc, bar, percent, RGB(64, 64, 140), RGB(222, 222, 222), RGB(200, 200, 200));
  ui::DrawCellText(cell.dc, bar, cell.text, RGB(128, 128, 128), cell.font, ui::Align::kCentre);
  return true;
}

}  // namespace dialogs
