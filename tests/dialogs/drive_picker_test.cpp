#include "dialogs/drive_picker.h"

#include "foundation/globals.h"
#include "support/support.h"
#include "ui/form.h"

namespace dialogs {
namespace {

TEST(DrivePicker, ListsTheFixedDrivesWithTheirSizes) {
  const Result<std::vector<DriveInfo>> drives = ListDrives();
  ASSERT_TRUE(drives);
  ASSERT_FALSE(drives->empty());
  EXPECT_EQ((*drives)[0].root, L"C:\\");
  EXPECT_GT((*drives)[0].total, 0u);
  EXPECT_LE((*drives)[0].free, (*drives)[0].total);
  EXPECT_EQ(DriveInfo({.root = L"D:\\", .label = L"Daten"}).Caption(), L"daten(D:)");
  EXPECT_EQ(DriveInfo({.root = L"E:\\", .total = 200, .free = 50}).UsedPercent(), 75);
  EXPECT_EQ(DriveInfo({.root = L"E:\\"}).UsedPercent(), 0);
}

class PickerForm : public ui::Form {
 public:
  explicit PickerForm(DrivePicker::Style style)
      : ui::Form(nullptr, L"Drives"), picker(*this, style, {L"Name", L"Total", L"Free", L"Used", L"Used KB"}) {
    SetLayout(ui::Column({ui::Stretch(picker.grid)}));
    FitToContent(560, 160);
  }
  DrivePicker picker;
};

TEST(DrivePicker, TicksRowsAndGivesTheirRoots) {
  ASSERT_TRUE(foundation::InitGlobals());
  for (const auto style : {DrivePicker::Style::kMegabytes, DrivePicker::Style::kGigabytesWithBar}) {
    PickerForm form(style);
    int changes = 0;
    form.picker.OnChange = [&] { ++changes; };
    form.picker.SetDrives({{.root = L"C:\\", .label = L"System", .total = 512ull << 30, .free = 128ull << 30},
                           {.root = L"D:\\", .label = L"Daten", .total = 6000ull << 30, .free = 1500ull << 30}});
    form.ShowModeless();
    test::Pump();
    test::Screenshot(form.Handle(), style == DrivePicker::Style::kMegabytes ? L"drive-picker-mb" : L"drive-picker-gb");
    EXPECT_FALSE(form.picker.AnyChecked());
    form.picker.grid.SetChecked(1, true);
    EXPECT_EQ(form.picker.CheckedRoots(), std::vector<std::wstring>{L"D:\\"});
    // Sizes beyond 4 GiB, in the units of each style.
    const std::wstring total = form.picker.Text(1, 1);
    EXPECT_EQ(total, style == DrivePicker::Style::kMegabytes ? L"6,144,000 MB" : L"6,000.00 GB");
    if (style == DrivePicker::Style::kGigabytesWithBar) {
      EXPECT_EQ(form.picker.Text(0, 3), L"75.0%");
    }
  }
}

}  // namespace
}  // namespace dialogs
