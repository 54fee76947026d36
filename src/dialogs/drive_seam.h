// Until the shared drive list is merged: the part of its interface that the disk tools use, with the same names, so
// that the switch is a change of namespace. Columns: the caption, then total and free space in MB.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/result.h"
#include "ui/tree_grid.h"

namespace dialogs::seam {

struct DriveInfo {
  std::wstring root;  // "C:\"
  std::wstring label;
  uint64_t total = 0, free = 0;
  UINT type = DRIVE_FIXED;

  // The label in lower case, then the drive in brackets: "system(c:)".
  std::wstring Caption() const;
};

// The drives of the given type in drive order (all types with 0).
Result<std::vector<DriveInfo>> ListDrives(UINT type = DRIVE_FIXED);

class DrivePicker : public ui::ListModel {
 public:
  enum class Style { kMegabytes };
  DrivePicker(ui::Window& form, Style style, std::vector<std::wstring> titles);

  void SetDrives(std::vector<DriveInfo> drives);
  Status Load(UINT type = DRIVE_FIXED);

  const std::vector<DriveInfo>& Drives() const { return drives_; }
  bool Checked(size_t row) const { return checked_[row]; }
  void SetChecked(size_t row, bool checked);
  bool AnyChecked() const;
  std::vector<std::wstring> CheckedRoots() const;
  std::function<void()> OnChange;

 private:
  // Made before the grid, which asks the model for its rows as soon as it exists.
  std::vector<DriveInfo> drives_;
  std::vector<bool> checked_;
  std::vector<int> icons_;

 public:
  ui::TreeGrid grid;

  size_t Count() override { return drives_.size(); }
  std::wstring Text(ui::RowId row, int column) override;
  int Icon(ui::RowId row) override { return icons_[row]; }
  ui::Check CheckOf(ui::RowId row) override { return checked_[row] ? ui::Check::kChecked : ui::Check::kUnchecked; }
  void SetCheck(ui::RowId row, ui::Check state) override { checked_[row] = state == ui::Check::kChecked; }
};

}  // namespace dialogs::seam
