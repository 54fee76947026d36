#include "dialogs/drive_seam.h"

#include "formats/strings.h"
#include "foundation/volume_label.h"
#include "platform/error.h"
#include "platform/shell.h"

namespace dialogs::seam {
namespace {

std::wstring Megabytes(uint64_t bytes) {
  std::wstring digits = std::to_wstring(bytes / 1048576), grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) grouped += L',';
    grouped += digits[i];
  }
  return grouped + L" MB";
}

}  // namespace

std::wstring DriveInfo::Caption() const {
  return formats::Lower(label) + L"(" + formats::Lower(root.substr(0, 2)) + L")";
}

Result<std::vector<DriveInfo>> ListDrives(UINT type) {
  wchar_t buffer[512] = {};
  const DWORD length = ::GetLogicalDriveStringsW(511, buffer);
  if (length == 0 || length > 511) return platform::LastError();
  std::vector<DriveInfo> drives;
  for (const wchar_t* root = buffer; *root; root += wcslen(root) + 1) {
    const UINT kind = ::GetDriveTypeW(root);
    if (type && kind != type) continue;
    DriveInfo drive{.root = root, .label = foundation::GetVolumeLabel(root), .type = kind};
    ULARGE_INTEGER free{}, total{};
    if (::GetDiskFreeSpaceExW(root, nullptr, &total, &free)) {
      drive.total = total.QuadPart;
      drive.free = free.QuadPart;
    }
    drives.push_back(std::move(drive));
  }
  return drives;
}

DrivePicker::DrivePicker(ui::Window& form, Style, std::vector<std::wstring> titles)
    : grid(form, *this, {.tree = false}) {
  std::vector<ui::TreeGridColumn> columns;
  for (size_t i = 0; i < titles.size(); ++i) {
    columns.push_back({.caption = titles[i],
                       .width = i == 0 ? 170 : 100,
                       .align = i == 0 ? ui::Align::kLeft : ui::Align::kRight,
                       .fills = i == 0,
                       .sortable = false});
  }
  grid.SetColumns(std::move(columns));
  grid.SetImages(platform::SystemImageList(true));
  grid.OnChecked = [this](ui::RowId) {
    if (OnChange) OnChange();
  };
}

void DrivePicker::SetDrives(std::vector<DriveInfo> drives) {
  drives_ = std::move(drives);
  checked_.assign(drives_.size(), false);
  icons_.clear();
  for (const DriveInfo& drive : drives_) icons_.push_back(platform::FileIconIndex(drive.root));
  grid.Reload();
}

Status DrivePicker::Load(UINT type) {
  auto drives = ListDrives(type);
  if (!drives) return drives.Error();
  SetDrives(std::move(*drives));
  return {};
}

void DrivePicker::SetChecked(size_t row, bool checked) {
  checked_[row] = checked;
  grid.Refresh();
}

bool DrivePicker::AnyChecked() const { return std::ranges::find(checked_, true) != checked_.end(); }

std::vector<std::wstring> DrivePicker::CheckedRoots() const {
  std::vector<std::wstring> roots;
  for (size_t i = 0; i < drives_.size(); ++i) {
    if (checked_[i]) roots.push_back(drives_[i].root);
  }
  return roots;
}

std::wstring DrivePicker::Text(ui::RowId row, int column) {
  const DriveInfo& drive = drives_[row];
  if (column == 0) return drive.Caption();
  return Megabytes(column == 1 ? drive.total : drive.free);
}

}  // namespace dialogs::seam
