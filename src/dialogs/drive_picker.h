// The drive list that the disk tools share: each drive with its label and sizes, tickable. What the columns after
// the first show differs a little between the tools, so it is a parameter.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/result.h"
#include "foundation/language.h"
#include "ui/tree_grid.h"

namespace text {
constexpr foundation::TextId DriveListFailed{95880};
constexpr foundation::TextId NoDrives{95881};
}  // namespace text

namespace dialogs {

struct DriveInfo {
  std::wstring root;  // "C:\"
  std::wstring label;
  uint64_t total = 0, free = 0;
  UINT type = DRIVE_FIXED;

  // The label in lower case, then the drive in brackets: "system(C:)".
  std::wstring Caption() const;
  // 0 to 100; 0 for a drive whose size is not known.
  double UsedPercent() const;
};

// The drives of the given type in drive order (all types with 0), with their labels and sizes. Fails only when the
// system gives no drive list at all.
Result<std::vector<DriveInfo>> ListDrives(UINT type = DRIVE_FIXED);

class DrivePicker : public ui::ListModel {
 public:
  enum class Style {
    // Total and free space in MB, the root and the used space in KB.
    kMegabytes,
    // Total and free space in GB and a bar of the used share.
    kGigabytesWithBar,
  };
  // `titles` are the column titles, the caption's first.
  DrivePicker(ui::Window& form, Style style, std::vector<std::wstring> titles);

  void SetDrives(std::vector<DriveInfo> drives);
  // Lists the drives of `type`; the reason when there is no drive list.
  Status Load(UINT type = DRIVE_FIXED);

  const std::vector<DriveInfo>& Drives() const { return drives_; }
  bool Checked(size_t row) const { return checked_[row]; }
  void SetChecked(size_t row, bool checked);
  bool AnyChecked() const;
  // The roots of the ticked drives in row order.
  std::vector<std::wstring> CheckedRoots() const;

  // After the user ticked, unticked or clicked a row.
  std::function<void()> OnChange;

  // The model.
  size_t Count() override { return drives_.size(); }
  std::wstring Text(ui::RowId row, int column) override;
  int Icon(ui::RowId row) override;
  ui::Check CheckOf(ui::RowId row) override { return checked_[row] ? ui::Check::kChecked : ui::Check::kUnchecked; }
  void SetCheck(ui::RowId row, ui::Check state) override { checked_[row] = state == ui::Check::kChecked; }

 private:
  bool PaintCell(ui::TreeGridCell& cell);

  Style style_;
  std::vector<DriveInfo> drives_;
  std::vector<bool> checked_;
  std::vector<int> icons_;

 public:
  // After the rows, which it asks for as it is made.
  ui::TreeGrid grid;
};

}  // namespace dialogs
