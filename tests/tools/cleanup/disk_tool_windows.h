// What the window tests of the disk cleaner, the shortcut fixer and the empty folder finder share: a seeded sparse
// file, the drives that they scan, and the two ways back from a backup, through the tool's own restore window and
// through the restore centre.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "dialogs/drive_picker.h"
#include "dialogs/restore/restore_centre.h"
#include "dialogs/tool_restore/texts.h"
#include "engines/backup/catalogue.h"
#include "engines/backup/restorer.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "support/support.h"
#include "ui/controls.h"
#include "ui/message_box.h"
// After the headers that bring <windows.h>.
#include <commctrl.h>
#include <winioctl.h>

namespace test {

inline constexpr uint64_t kSparseSize = 5ull << 30;
// The restore centre's Restore button; its header of texts would clash with the tools' own.
constexpr foundation::TextId kCentreRestoreButton{11037};

inline std::wstring CaptionOf(foundation::TextId id) { return ui::WithoutAccessMarks(foundation::Text(id)); }

// Clicks the button of that caption in the window.
inline void ClickButton(HWND window, const std::wstring& caption) {
  const HWND button = FindChild(window, caption, L"Button");
  ASSERT_NE(button, nullptr) << "no button " << formats::ToUtf8(caption) << " in " << formats::ToUtf8(TextOf(window));
  Click(button);
}

// The rows that the window's list (its first list view) shows.
inline size_t ListRows(HWND window) {
  const HWND list = FindChild(window, {}, WC_LISTVIEWW);
  EXPECT_NE(list, nullptr);
  return static_cast<size_t>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

// Offers the seeded tree and the sandbox's folder that holds a link leading out as two drives, both checked.
inline void ChooseSeededAndLinks(dialogs::DrivePicker& drives, const std::wstring& seeded) {
  drives.SetDrives({{.root = seeded, .label = L"Seeded", .total = 20ull << 30, .free = 10ull << 30},
                    {.root = L"C:\\links\\", .label = L"Links", .total = 20ull << 30, .free = 10ull << 30}});
  drives.SetChecked(0, true);
  drives.SetChecked(1, true);
  drives.grid.Reload();
}

// Presses the window's button `action`; in the scan dialog that opens (captioned `title`), offers `root` alone as
// its drive (`drives` finds the dialog's drive list), presses the dialog's button `scan`, and runs `started` while
// the scan goes on; it may close the dialog. Returns once the dialog has closed.
inline void ScanThroughDialog(HWND window, const std::wstring& action, const std::wstring& title,
                              const std::wstring& scan, const std::wstring& root,
                              const std::function<dialogs::DrivePicker&(HWND)>& drives,
                              const std::function<void(HWND)>& started = {}) {
  bool shown = false;
  WhenShown(title, [&](HWND dialog) {
    shown = true;
    dialogs::DrivePicker& picker = drives(dialog);
    picker.SetDrives({{.root = root, .label = L"Seeded", .total = 20ull << 30, .free = 10ull << 30}});
    picker.SetChecked(0, true);
    ClickButton(dialog, scan);
    if (started) started(dialog);
  });
  ClickButton(window, action);
  EXPECT_TRUE(shown) << formats::ToUtf8(title);
}

// Lets the scan of a `Dialog` hand over some of what it found, then closes the dialog with the title bar's button.
// Whether the scan was still going at that moment.
template <class Dialog>
bool CloseWhileScanning(HWND dialog) {
  Pump(std::chrono::milliseconds(500));
  const bool scanning = dynamic_cast<Dialog&>(*ui::Window::FromHandle(dialog)).Scanning();
  ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  return scanning;
}

// The centre's other page needs a restore point service; these tests leave it empty.
class NoRestorePoints : public dialogs::SystemRestore {
 public:
  Result<std::vector<dialogs::RestorePoint>> Points() override { return std::vector<dialogs::RestorePoint>{}; }
  Result<uint32_t> CreatePoint(std::wstring_view, uint32_t, uint32_t) override { return Status(ERROR_NOT_SUPPORTED); }
  Result<uint32_t> Restore(uint32_t) override { return Status(ERROR_NOT_SUPPORTED); }
};

// The newest backup of the Type, as the catalogue lists it.
inline std::wstring NewestBackup(std::wstring_view type) {
  const engines::Catalogue catalogue(foundation::Globals().backupsDir);
  const auto sections = engines::EntriesOfType(catalogue, type);
  if (!sections || sections->empty()) return {};
  std::wstring newest = sections->front();
  for (const std::wstring& section : *sections) {
    if (engines::ParseBackupTime(section) > engines::ParseBackupTime(newest)) newest = section;
  }
  return newest;
}

// Opens the tool's restore window with `open`, which shows it modally, opens the details of the backup that stands
// first (the newest), restores every item and closes both windows; gives what the closing message said.
inline std::wstring RestoreWithToolWindow(const std::function<void()>& open, std::wstring_view screenshots) {
  MessageBoxes boxes({IDOK});
  bool listed = false, detailed = false;
  WhenShown(L"Restore", [&](HWND list) {
    listed = true;
    Screenshot(list, std::wstring(screenshots) + L"_restore_list");
    EXPECT_TRUE(ClippedTexts(list).empty());
    WhenShown(foundation::Text(text::RestoreDetails), [&](HWND details) {
      detailed = true;
      Screenshot(details, std::wstring(screenshots) + L"_restore_details");
      EXPECT_TRUE(ClippedTexts(details).empty());
      ClickButton(details, CaptionOf(text::Restore));
      ClickButton(details, CaptionOf(text::Cancel));
    });
    ClickButton(list, CaptionOf(text::Restore));
    ClickButton(list, CaptionOf(text::Cancel));
  });
  open();
  EXPECT_TRUE(listed && detailed);
  return boxes.shown().empty() ? std::wstring() : boxes.shown().back().text;
}

// Restores the catalogue entry through the dashboard's restore centre, answering its question with Yes; gives what
// the centre said last.
inline std::wstring RestoreWithCentre(std::wstring_view section, std::wstring_view screenshot) {
  dialogs::TfrmRestore centre(
      nullptr, {.backupsDir = foundation::Globals().backupsDir, .systemRestore = std::make_shared<NoRestorePoints>()});
  centre.ShowModeless();
  Pump();
  bool selected = false;
  for (size_t i = 0; i < centre.Backups().ShownCount(); ++i) {
    const ui::RowId row = centre.Backups().ShownRow(i);
    if (centre.BackupRows().At(row).cells[dialogs::TfrmRestore::kSection] == section) {
      centre.Backups().Select(row);
      selected = true;
    }
  }
  EXPECT_TRUE(selected) << formats::ToUtf8(section);
  Screenshot(centre.Handle(), screenshot);
  MessageBoxes boxes({IDYES, IDOK});
  ClickButton(centre.Handle(), CaptionOf(kCentreRestoreButton));
  EXPECT_EQ(boxes.shown().size(), 2u);
  return boxes.shown().empty() ? std::wstring() : boxes.shown().back().text;
}

}  // namespace test
