// The startup manager through its windows, on seeded start-up places.
#include <shlobj.h>

#include "dialogs/views/comment_window.h"
#include "engines/backup/restorer.h"
#include "engines/startup/delay_items.h"
#include "places.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/shell.h"
#include "platform/thread.h"
#include "startup/add_entry_window.h"
#include "startup/startup_changes.h"
#include "startup/startup_window.h"
#include "startup/texts.h"
#include "ui/app.h"
#include "ui/message_box.h"

namespace startup {
namespace {

using formats::RegValue;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using namespace test_places;

constexpr std::wstring_view kMachineRun = kRun;

// The window's driver, over the places of `Base`.
template <class Base>
class WindowOn : public Base {
 protected:
  static void WaitForScan(Tfrmmainstartup& window) {
    ASSERT_TRUE(test::PumpUntil([&] { return !window.Scanning(); }));
    test::Pump();
  }
  // The entries in the order the tree shows them.
  static std::vector<std::wstring> Shown(Tfrmmainstartup& window, bool delayed = false) {
    ui::TreeGrid& tree = delayed ? window.DelayedTree() : window.EntriesTree();
    const auto& list = delayed ? window.Lists().delayList : window.Lists().startupList;
    std::vector<std::wstring> names;
    for (size_t i = 0; i < tree.ShownCount(); ++i) names.push_back(list[tree.ShownRow(i)].name);
    return names;
  }
  static ui::RowId RowOf(Tfrmmainstartup& window, std::wstring_view name, bool delayed = false) {
    const auto& list = delayed ? window.Lists().delayList : window.Lists().startupList;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].name == name) return static_cast<ui::RowId>(i);
    }
    ADD_FAILURE() << "no entry " << formats::ToUtf8(name);
    return ui::kNoRow;
  }
  static void Select(Tfrmmainstartup& window, std::wstring_view name, bool delayed = false) {
    ui::TreeGrid& tree = delayed ? window.DelayedTree() : window.EntriesTree();
    tree.Focus();
    tree.Select(RowOf(window, name, delayed));
    test::Pump();
  }
  static std::vector<std::wstring> Stored() {
    std::vector<std::wstring> data;
    for (const auto& value : StartupFolders::ValuesOf(HKEY_CURRENT_USER, engines::DelayItemsKey())) {
      data.push_back(value.name + L"=" + *value.AsString());
    }
    return data;
  }
  static std::wstring Shot(std::wstring_view name) {
    return std::wstring(name) + (ui::ScreenDpi() > 96 ? L"-150" : L"-100");
  }
  // Opens the edit dialog on the entry, gives it the command when there is one and presses OK, answering as many
  // boxes as are given; a refusal is then cancelled. The texts of the boxes that OK brought up.
  static std::vector<std::wstring> EditWithOk(Tfrmmainstartup& window, std::wstring_view name,
                                              std::optional<std::wstring> command = std::nullopt, size_t boxes = 0,
                                              std::wstring_view shot = {}) {
    Select(window, name);
    std::vector<std::wstring> told;
    platform::GuiQueue::Post([&] {
      const HWND found = ::FindWindowW(L"TolvaneForm", ui::PlainText(foundation::Text(text::EditCaption)).c_str());
      auto* dialog = dynamic_cast<TfrmAddentry*>(ui::Window::FromHandle(found));
      ASSERT_NE(dialog, nullptr);
      if (command) dialog->CommandEdit().SetText(*command);
      if (!shot.empty()) {
        test::Pump();
        EXPECT_THAT(test::ClippedTexts(dialog->Handle()), IsEmpty());
        test::Screenshot(dialog->Handle(), Shot(shot));
      }
      {
        test::MessageBoxes answered(std::vector<int>(boxes, IDOK));
        test::Click(dialog->OkButton().Handle());
        for (const auto& box : answered.shown()) told.push_back(box.text);
      }
      if (!dialog->Placed()) dialog->Close(IDCANCEL);
    });
    window.acteditExecute();
    WaitForScan(window);
    return told;
  }

  const std::wstring notepad = foundation::Globals().systemDir + L"notepad.exe";
};

class Window : public WindowOn<Places> {
 protected:
  void SetUp() override {
    Places::SetUp();
    Write(HKEY_CURRENT_USER, kRun, L"Sync", notepad + L" /sync");
    Write(HKEY_LOCAL_MACHINE, kMachineRun, L"Agent", L"%SystemRoot%\\system32\\notepad.exe /agent", REG_EXPAND_SZ);
    Write(HKEY_CURRENT_USER, kRunDisabled, L"Old", notepad + L" /old");
    ASSERT_TRUE(CreateShortcut(notepad, L"/notes", UserFolder() + L"\\Notes.lnk", L"Notes"));
    folder.Write(L"User\\StartUp\\tidy.bat", "@echo tidy");
    // The user's own ratings, so that the bars show.
    const std::wstring comments = std::wstring(foundation::kSettingsRoot) + L"\\startup\\comment";
    Write(HKEY_CURRENT_USER, comments, L"Sync|" + notepad + L" /sync", L"2|Not needed until I sync by hand");
    Write(HKEY_CURRENT_USER, comments, L"Agent|%SystemRoot%\\system32\\notepad.exe /agent", L"1|");
    Write(HKEY_CURRENT_USER, comments, L"Notes|" + notepad + L" /notes", L"0|");
  }
};

TEST_F(Window, ChangesEntriesOfBothKindsAndTheFirstBackupTakesThemBack) {
  const auto userRun = ValuesOf(HKEY_CURRENT_USER, kRun), machineRun = ValuesOf(HKEY_LOCAL_MACHINE, kMachineRun),
             userOff = ValuesOf(HKEY_CURRENT_USER, kRunDisabled);
  Tfrmmainstartup window;
  window.ShowModeless();
  WaitForScan(window);
  // Switched-on entries first, then the one in the twin.
  EXPECT_THAT(Shown(window), ElementsAre(L"Agent", L"Sync", L"Notes", L"tidy.bat", L"Old"));
  Select(window, L"Sync");
  EXPECT_EQ(window.Panel().NameLine().substr(0, 4), L"Sync");
  EXPECT_EQ(window.StatusLine().PartText(0), L"Not needed until I sync by hand") << "the comment, when there is one";
  EXPECT_EQ(window.Panel().BandPicture(), 5);
  EXPECT_THAT(test::ClippedTexts(window.Handle()), IsEmpty());
  test::Screenshot(window.Handle(), Shot(L"startup-main"));

  // Adding, through the dialog; the backup comes first, before the dialog opens.
  platform::GuiQueue::Post([&] {
    const HWND found = ::FindWindowW(L"TolvaneForm", ui::PlainText(foundation::Text(text::AddCaption)).c_str());
    auto* dialog = dynamic_cast<TfrmAddentry*>(ui::Window::FromHandle(found));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Places().Selected(), 7) << "the current user's Run key";
    dialog->NameEdit().SetText(L"Backup Agent");
    dialog->CommandEdit().SetText(notepad + L" /backup");
    test::Pump();
    EXPECT_THAT(test::ClippedTexts(dialog->Handle()), IsEmpty());
    test::Screenshot(dialog->Handle(), Shot(L"startup-add"));
    test::Click(dialog->OkButton().Handle());
  });
  window.actAddExecute();
  WaitForScan(window);
  const std::wstring backup = window.BackupName();
  ASSERT_FALSE(backup.empty());
  EXPECT_THAT(ValuesOf(HKEY_CURRENT_USER, kRun),
              Contains(RegValue::FromString(L"Backup Agent", notepad + L" /backup")));
  // And a shortcut in the user's StartUp folder, under the same backup.
  platform::GuiQueue::Post([&] {
    const HWND found = ::FindWindowW(L"TolvaneForm", ui::PlainText(foundation::Text(text::AddCaption)).c_str());
    auto* dialog = dynamic_cast<TfrmAddentry*>(ui::Window::FromHandle(found));
    ASSERT_NE(dialog, nullptr);
    dialog->Places().Select(14);  // the user's StartUp folder
    dialog->NameEdit().SetText(L"Journal");
    dialog->CommandEdit().SetText(notepad + L" /journal");
    test::Click(dialog->OkButton().Handle());
  });
  window.actAddExecute();
  WaitForScan(window);
  EXPECT_EQ(window.BackupName(), backup);
  const auto journal = platform::ReadShellLink(UserFolder() + L"\\Journal.lnk");
  ASSERT_TRUE(journal);
  EXPECT_TRUE(formats::SameText(journal->target, notepad));
  EXPECT_EQ(journal->arguments, L"/journal");
  EXPECT_THAT(Shown(window), Contains(L"Journal"));

  // Off and on, by the box and by the command.
  window.EntriesTree().SetChecked(RowOf(window, L"Sync"), false);
  EXPECT_THAT(ValuesOf(HKEY_CURRENT_USER, kRunDisabled), Contains(RegValue::FromString(L"Sync", notepad + L" /sync")));
  Select(window, L"Old");
  window.actdisableExecute();
  EXPECT_THAT(ValuesOf(HKEY_CURRENT_USER, kRun), Contains(RegValue::FromString(L"Old", notepad + L" /old")));
  EXPECT_FALSE(platform::RegKey::Open(HKEY_CURRENT_USER, kRunDisabled)->HasValue(L"Old"));

  // Delayed: a shortcut, a script in the folder itself and a machine-wide value, each by the Delay button.
  for (const wchar_t* name : {L"Notes", L"tidy.bat", L"Agent"}) {
    Select(window, name);
    test::Click(window.DelayButton().Handle());
  }
  EXPECT_THAT(Shown(window, true), ElementsAre(L"Notes", L"tidy.bat", L"Agent"));
  EXPECT_FALSE(platform::FileExists(UserFolder() + L"\\Notes.lnk"));
  EXPECT_TRUE(platform::FileExists(UserTwin() + L"\\tidy.bat"));
  EXPECT_THAT(ValuesOf(HKEY_LOCAL_MACHINE, kMachineRun), IsEmpty());

  // Reordered and given a longer delay.
  Select(window, L"Agent", true);
  test::Click(window.UpButton().Handle());
  EXPECT_THAT(Shown(window, true), ElementsAre(L"Notes", L"Agent", L"tidy.bat"));
  EXPECT_EQ(window.DelayedTree().SelectedRow(), 1u);
  window.SetDelay(0, L"60 seconds");
  EXPECT_THAT(Stored(), ElementsAre(L"0=1|15|60|Notes|" + notepad + L" /notes",
                                    L"1=1|1|30|Agent|%SystemRoot%\\system32\\notepad.exe /agent",
                                    L"2=1|15|30|tidy.bat|" + UserTwin() + L"\\tidy.bat"));
  EXPECT_THAT(test::ClippedTexts(window.Handle()), IsEmpty());
  test::Screenshot(window.Handle(), Shot(L"startup-delayed"));

  // The delay is edited in place: typed digits and Enter.
  window.DelayedTree().Focus();
  ::SendMessageW(window.Handle(), WM_STARTUP_EDITDELAY, 0, 0);
  ASSERT_TRUE(window.DelayEditor().Editing());
  window.DelayEditor().Combo().SetText(L"90");
  test::Screenshot(window.Handle(), Shot(L"startup-delay-editor"));
  window.DelayEditor().End(true);
  EXPECT_EQ(window.Lists().delayList[0].delay, 90);

  // Moved back, with the type that its variables need.
  Select(window, L"Agent", true);
  test::Click(window.UndelayButton().Handle());
  EXPECT_THAT(ValuesOf(HKEY_LOCAL_MACHINE, kMachineRun), ElementsAre(machineRun[0]));
  EXPECT_THAT(Stored(), ElementsAre(L"0=1|15|90|Notes|" + notepad + L" /notes",
                                    L"1=1|15|30|tidy.bat|" + UserTwin() + L"\\tidy.bat"));

  // One backup for the whole run, and it takes every entry back as it was.
  EXPECT_EQ(window.BackupName(), backup);
  EXPECT_EQ(*engines::EntriesOfType(engines::Catalogue(foundation::Globals().backupsDir), L"14001"),
            formats::Strings{backup});
  const engines::RestoreReport restored =
      engines::RestoreEntry(engines::Catalogue(foundation::Globals().backupsDir), backup);
  EXPECT_TRUE(restored.Complete()) << (restored.failed.empty() ? "" : formats::ToUtf8(restored.failed[0].item));
  const auto nowRun = ValuesOf(HKEY_CURRENT_USER, kRun);
  for (const RegValue& value : userRun) EXPECT_THAT(nowRun, Contains(value));
  EXPECT_THAT(ValuesOf(HKEY_LOCAL_MACHINE, kMachineRun), ElementsAre(machineRun[0]));
  EXPECT_THAT(ValuesOf(HKEY_CURRENT_USER, kRunDisabled), Contains(userOff[0]));
  EXPECT_TRUE(platform::FileExists(UserFolder() + L"\\Notes.lnk"));
  EXPECT_TRUE(platform::FileExists(UserFolder() + L"\\tidy.bat"));
}

TEST_F(Window, AMoveTakesTheBackupAndAFailedBackupChangesNothing) {
  {
    Tfrmmainstartup window;
    window.ShowModeless();
    WaitForScan(window);
    Select(window, L"Sync");
    test::Click(window.DelayButton().Handle());
    EXPECT_FALSE(window.BackupName().empty());
    EXPECT_THAT(Shown(window, true), ElementsAre(L"Sync"));
    // Deleting asks first, and then the entry goes from its place and from the list.
    Select(window, L"tidy.bat");
    test::MessageBoxes boxes({IDYES});
    window.actdeleteExecute();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_FALSE(platform::FileExists(UserFolder() + L"\\tidy.bat"));
    EXPECT_THAT(Shown(window), testing::Not(Contains(L"tidy.bat")));
    EXPECT_EQ(*engines::EntriesOfType(engines::Catalogue(foundation::Globals().backupsDir), L"14001"),
              formats::Strings{window.BackupName()});
  }
  // Backups cannot be written: the box says so and the entry stays.
  folder.Write(L"Blocked", "a file where the Backups folder would be");
  foundation::detail::MutableGlobals().backupsDir = folder / L"Blocked\\Backups\\";
  Tfrmmainstartup window;
  window.ShowModeless();
  WaitForScan(window);
  Select(window, L"Agent");
  test::MessageBoxes boxes({IDOK});
  test::Click(window.DelayButton().Handle());
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_THAT(Shown(window, true), ElementsAre(L"Sync"));
  EXPECT_EQ(ValuesOf(HKEY_LOCAL_MACHINE, kMachineRun).size(), 1u);
}

// A drag of the selected row, as the list view starts it, let go over a point of a list.
void DragOnto(Tfrmmainstartup& window, ui::TreeGrid& from, ui::TreeGrid& onto, long rowIndex) {
  NMLISTVIEW start{};
  start.hdr = {from.Handle(), 0, LVN_BEGINDRAG};
  ::SendMessageW(window.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&start));
  RECT row{};
  if (rowIndex >= 0) {
    ListView_GetItemRect(onto.Handle(), rowIndex, &row, LVIR_LABEL);
  } else {
    row = onto.ClientRect();
    row.top = row.bottom - 4;
  }
  POINT point{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
  ::MapWindowPoints(onto.Handle(), window.Handle(), &point, 1);
  ::SendMessageW(window.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
  test::Pump();
}

TEST_F(Window, RowsDroppedOnTheOtherListMoveThere) {
  Tfrmmainstartup window;
  window.ShowModeless();
  WaitForScan(window);
  for (const wchar_t* name : {L"Sync", L"Agent", L"Notes"}) {
    Select(window, name);
    DragOnto(window, window.EntriesTree(), window.DelayedTree(), -1);
  }
  EXPECT_THAT(Shown(window, true), ElementsAre(L"Sync", L"Agent", L"Notes"));
  // Within the delayed list a dropped row takes the place of the one it lands on.
  Select(window, L"Notes", true);
  DragOnto(window, window.DelayedTree(), window.DelayedTree(), 0);
  EXPECT_THAT(Shown(window, true), ElementsAre(L"Notes", L"Sync", L"Agent"));
  EXPECT_EQ(Stored().at(0).substr(0, 14), L"0=1|15|30|Note");
  // Back onto the entries.
  Select(window, L"Sync", true);
  DragOnto(window, window.DelayedTree(), window.EntriesTree(), 0);
  EXPECT_THAT(Shown(window, true), ElementsAre(L"Notes", L"Agent"));
  EXPECT_THAT(ValuesOf(HKEY_CURRENT_USER, kRun), ElementsAre(RegValue::FromString(L"Sync", notepad + L" /sync")));
}

TEST_F(Window, TheCommentLinkRatesTheEntryThatThePanelShows) {
  Write(HKEY_CURRENT_USER, engines::DelayItemsKey(), L"0", L"1|8|30|Later|" + notepad + L" /later");
  Tfrmmainstartup window;
  window.ShowModeless();
  WaitForScan(window);
  // An entry above stays selected while the panel shows the delayed one.
  Select(window, L"Sync");
  Select(window, L"Later", true);
  ASSERT_EQ(window.Panel().NameLine().substr(0, 5), L"Later");
  platform::GuiQueue::Post([&] {
    dialogs::Tfrmcomment* comment = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND found, LPARAM into) {
          if (auto* shown = dynamic_cast<dialogs::Tfrmcomment*>(ui::Window::FromHandle(found))) {
            *reinterpret_cast<dialogs::Tfrmcomment**>(into) = shown;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&comment));
    ASSERT_NE(comment, nullptr);
    comment->Opinions().Select(2);
    comment->CommentEdit().SetText(L"Only after the network is up");
    comment->btnokClick();
  });
  window.lbcommentClick();
  const TStartupItem& later = window.Lists().delayList.at(0);
  EXPECT_EQ(later.rating, 100);
  EXPECT_EQ(later.comment, L"Only after the network is up");
  EXPECT_EQ(window.Panel().BandPicture(), 5);
  EXPECT_EQ(window.Lists().startupList[RowOf(window, L"Sync")].comment, L"Not needed until I sync by hand");
}

TEST_F(Window, ADelayedCopyOfAnEntryThatStartsAnywayIsOfferedForRemoval) {
  Write(HKEY_CURRENT_USER, engines::DelayItemsKey(), L"0", L"1|8|30|Sync again|" + notepad + L" /sync");
  Write(HKEY_CURRENT_USER, engines::DelayItemsKey(), L"1", L"1|8|30|Other|" + notepad + L" /other");
  test::MessageBoxes boxes({IDYES});
  Tfrmmainstartup window;
  window.ShowModeless();
  WaitForScan(window);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_NE(boxes.shown()[0].text.find(L"Sync again"), std::wstring::npos);
  EXPECT_THAT(Shown(window, true), ElementsAre(L"Other"));
  EXPECT_THAT(Stored(), ElementsAre(L"0=1|8|30|Other|" + notepad + L" /other"));
  EXPECT_THAT(ValuesOf(HKEY_CURRENT_USER, kRun), ElementsAre(RegValue::FromString(L"Sync", notepad + L" /sync")));
}

TEST_F(Window, AnUnreadableDelayedItemIsShownAndKeptThroughSaves) {
  const std::wstring unreadable = L"1|8|999999999|Nightly|" + notepad + L" /nightly";
  Write(HKEY_CURRENT_USER, engines::DelayItemsKey(), L"0", L"1|8|30|Later|" + notepad + L" /later");
  Write(HKEY_CURRENT_USER, engines::DelayItemsKey(), L"1", unreadable);
  Tfrmmainstartup window;
  window.ShowModeless();
  WaitForScan(window);
  EXPECT_THAT(Shown(window, true), ElementsAre(L"Later", L"Nightly"));
  const ui::RowId nightly = RowOf(window, L"Nightly", true);
  EXPECT_TRUE(window.Lists().delayList[nightly].unreadable);
  wchar_t status[64] = {};
  ListView_GetItemText(window.DelayedTree().Handle(), window.DelayedTree().IndexOf(nightly),
                       Tfrmmainstartup::kDelayStatus, status, 64);
  EXPECT_EQ(std::wstring(status), foundation::Text(text::Unreadable));
  // It cannot be switched on, given a delay or moved back; each says why or leaves it as it is.
  {
    test::MessageBoxes boxes({IDOK, IDOK});
    window.DelayedTree().SetChecked(nightly, false);
    Select(window, L"Nightly", true);
    test::Click(window.UndelayButton().Handle());
    EXPECT_EQ(boxes.shown().size(), 2u);
  }
  window.SetDelay(nightly, L"60");
  // Deleting the other item saves the list again, and the unreadable one keeps its data under its new number.
  Select(window, L"Later", true);
  {
    test::MessageBoxes boxes({IDYES});
    window.actdeleteExecute();
  }
  EXPECT_THAT(Stored(), ElementsAre(L"0=" + unreadable));
  window.actRefreshExecute();
  WaitForScan(window);
  EXPECT_THAT(Shown(window, true), ElementsAre(L"Nightly"));
}

TEST_F(Window, StoredNumbersWithGapsNeverLetAChangeWriteOverAnotherItem) {
  const std::wstring later = L"1|8|30|Later|" + notepad + L" /later", gap = L"1|8|60|Gap|" + notepad + L" /gap";
  Write(HKEY_CURRENT_USER, engines::DelayItemsKey(), L"0", later);
  Write(HKEY_CURRENT_USER, engines::DelayItemsKey(), L"2", gap);
  Tfrmmainstartup window;
  window.ShowModeless();
  WaitForScan(window);
  // Two rows, but "2" is taken: the new item must not take that value from the one that holds it.
  Select(window, L"Sync");
  test::Click(window.DelayButton().Handle());
  const std::wstring sync = L"1|8|30|Sync|" + notepad + L" /sync";
  EXPECT_THAT(Stored(), ElementsAre(L"0=" + later, L"1=" + gap, L"2=" + sync));

  // An unreadable value named by no number, moved up: each item keeps one value, numbered by its row.
  Write(HKEY_CURRENT_USER, engines::DelayItemsKey(), L"spare", L"not an item");
  window.actRefreshExecute();
  WaitForScan(window);
  ASSERT_THAT(Shown(window, true), ElementsAre(L"Later", L"Gap", L"Sync", L"spare"));
  Select(window, L"spare", true);
  test::Click(window.UpButton().Handle());
  EXPECT_THAT(Shown(window, true), ElementsAre(L"Later", L"Gap", L"spare", L"Sync"));
  EXPECT_THAT(Stored(), ElementsAre(L"0=" + later, L"1=" + gap, L"2=not an item", L"3=" + sync));
}

TEST_F(Window, TheReportListsEveryEntry) {
  Write(HKEY_CURRENT_USER, engines::DelayItemsKey(), L"0", L"1|8|30|Later|" + notepad + L" /later");
  Write(HKEY_CURRENT_USER, engines::DelayItemsKey(), L"1", L"1|8|999999999|Nightly|" + notepad + L" /nightly");
  Tfrmmainstartup window;
  window.ShowModeless();
  WaitForScan(window);
  window.reportFile = folder / L"report";
  test::MessageBoxes boxes({IDOK});
  window.actreportExecute();
  ASSERT_EQ(boxes.shown().size(), 1u);
  const auto report = platform::ReadTextFile(folder / L"report.txt");
  ASSERT_TRUE(report);
  const formats::Strings lines = formats::SplitLines(*report);
  EXPECT_EQ(lines.back(), foundation::Text(text::ReportCount, L"7"));
  // An item that cannot be read says so, as its row does.
  EXPECT_THAT(lines,
              Contains(L" " + foundation::Text(text::StatusColumn) + L": " + foundation::Text(text::Unreadable)));
  EXPECT_THAT(lines, Contains(L"    " + foundation::Text(text::Name) + L": Later"));
  EXPECT_THAT(lines, Contains(foundation::Text(text::Location) + L": HKEY_LOCAL_MACHINE" + std::wstring(kMachineRun)));
  EXPECT_THAT(lines, Contains(L" " + foundation::Text(text::StatusColumn) + L": " + foundation::Text(text::Enabled) +
                              L" " + foundation::Text(text::DelayedMark)));
  EXPECT_THAT(lines, Contains(foundation::Text(text::Location) + L": " + UserFolder()));
}

// The user's own registry, as a logon sees it, for the runs of the real program that read it.
class DelayStartRun : public WindowOn<StartupFolders> {
 protected:
  static void SetUpTestSuite() {
    StartupFolders::SetUpTestSuite();
    const std::wstring mark = platform::IncludeTrailingSlash(platform::ProgramFolder()) + L"fixtures\\leave_mark.exe";
    ::CreateDirectoryW(L"C:\\stand-ins", nullptr);
    for (const wchar_t* name : {L"bat", L"vbs", L"lnk", L"expand"}) {
      ASSERT_TRUE(::CopyFileW(mark.c_str(), (std::wstring(L"C:\\stand-ins\\") + name + L".exe").c_str(), FALSE));
    }
  }
  void SetUp() override {
    StartupFolders::SetUp();
    for (const std::wstring& key :
         {std::wstring(foundation::kSettingsRoot), std::wstring(kRun), std::wstring(kRunDisabled)}) {
      Ignore(platform::DeleteKeyTree(HKEY_CURRENT_USER, key));
    }
    for (const wchar_t* name : {L"bat", L"vbs", L"lnk", L"expand"}) {
      ::DeleteFileW((std::wstring(L"C:\\marks\\") + name + L".exe.txt").c_str());
    }
  }
  // What the stand-in of that name was started with.
  static std::optional<std::wstring> Mark(std::wstring_view name) {
    const auto bytes = platform::ReadWholeFile(L"C:\\marks\\" + std::wstring(name) + L".exe.txt");
    if (!bytes) return std::nullopt;
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes->data()), bytes->size() / sizeof(wchar_t));
  }
  // "startup.exe /delaystart", run to its end.
  static bool RunDelayStart() {
    const std::wstring program = platform::IncludeTrailingSlash(platform::ProgramFolder()) + L"startup.exe";
    auto started = platform::ShellRun({.file = program, .parameters = L"/delaystart"});
    if (!started || !*started) return false;
    const platform::Handle process = std::move(*started);
    return test::PumpUntil([&] { return ::WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0; });
  }
  // A hot key and an icon of the user's choosing, which an edit must not lose.
  static void GiveHotKeyAndIcon(const std::wstring& file) {
    platform::ComScope com;
    platform::ComPtr<IShellLinkW> link;
    ASSERT_TRUE(
        SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid())));
    platform::ComPtr<IPersistFile> persist;
    ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, persist.PutVoid())));
    ASSERT_TRUE(SUCCEEDED(persist->Load(file.c_str(), STGM_READ)));
    link->SetHotkey(MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_ALT));
    link->SetIconLocation(L"C:\\windows\\system32\\shell32.dll", 3);
    ASSERT_TRUE(SUCCEEDED(persist->Save(file.c_str(), TRUE)));
  }
};

TEST_F(DelayStartRun, EditsKeepTheUsersFilesAndEveryDelayedKindStartsAsWindowsWouldStartIt) {
  folder.Write(L"User\\StartUp\\keep.bat", "@echo off\r\nC:\\stand-ins\\bat.exe /from-bat\r\n");
  folder.Write(L"User\\StartUp\\keep.vbs",
               "CreateObject(\"WScript.Shell\").Run \"C:\\stand-ins\\vbs.exe /from-vbs\"\r\n");
  const std::wstring linked = UserFolder() + L"\\Linked.lnk";
  ASSERT_TRUE(CreateShortcut(L"C:\\stand-ins\\lnk.exe", L"/a", linked, L"Linked"));
  GiveHotKeyAndIcon(linked);
  Write(HKEY_CURRENT_USER, kRun, L"Expand", L"%SystemDrive%\\stand-ins\\expand.exe /expanded", REG_EXPAND_SZ);
  const formats::Bytes bat = test::ReadFileBytes(UserFolder() + L"\\keep.bat"),
                       vbs = test::ReadFileBytes(UserFolder() + L"\\keep.vbs");

  Tfrmmainstartup window;
  window.ShowModeless();
  WaitForScan(window);
  // OK on an unchanged entry changes nothing.
  for (const wchar_t* name : {L"keep.bat", L"keep.vbs", L"Linked"}) EXPECT_THAT(EditWithOk(window, name), IsEmpty());
  // A new command: a file of the user's own stays as it is, and the box says why; a shortcut is rewritten in place.
  for (const wchar_t* name : {L"keep.bat", L"keep.vbs"}) {
    EXPECT_THAT(EditWithOk(window, name, L"C:\\stand-ins\\bat.exe /other", 1),
                ElementsAre(foundation::Text(text::FileKept, name)));
  }
  EXPECT_THAT(EditWithOk(window, L"Linked", L"C:\\stand-ins\\lnk.exe /b", 0, L"startup-edit"), IsEmpty());
  EXPECT_EQ(test::ReadFileBytes(UserFolder() + L"\\keep.bat"), bat);
  EXPECT_EQ(test::ReadFileBytes(UserFolder() + L"\\keep.vbs"), vbs);
  for (const wchar_t* stray : {L"\\keep.bat.lnk", L"\\keep.vbs.lnk", L"\\keep.lnk"}) {
    EXPECT_FALSE(platform::FileExists(UserFolder() + stray));
  }
  const auto link = platform::ReadShellLink(linked);
  ASSERT_TRUE(link);
  EXPECT_TRUE(formats::SameText(link->target, L"C:\\stand-ins\\lnk.exe"));
  EXPECT_EQ(link->arguments, L"/b");
  EXPECT_EQ(link->hotKey, MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_ALT));
  EXPECT_TRUE(formats::SameText(link->iconLocation, L"C:\\windows\\system32\\shell32.dll"));
  EXPECT_THAT(Shown(window), testing::IsSupersetOf({L"keep.bat", L"keep.vbs", L"Linked", L"Expand"}));

  // All four go to the delayed list, to start at once.
  for (const wchar_t* name : {L"keep.bat", L"keep.vbs", L"Linked", L"Expand"}) {
    Select(window, name);
    test::Click(window.DelayButton().Handle());
  }
  for (size_t row = 0; row < 4; ++row) window.SetDelay(row, L"0 seconds");
  // Eight days is refused, and so is a number too long for the field; the item keeps its pause.
  for (const wchar_t* typed : {L"691200", L"99999999999 seconds"}) {
    test::MessageBoxes boxes({IDOK});
    window.SetDelay(3, typed);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, foundation::Text(text::DelayTooLong));
  }
  EXPECT_THAT(Stored(), ElementsAre(L"0=1|15|0|keep.bat|" + UserTwin() + L"\\keep.bat",
                                    L"1=1|15|0|keep.vbs|" + UserTwin() + L"\\keep.vbs",
                                    L"2=1|15|0|Linked|C:\\stand-ins\\lnk.exe /b",
                                    L"3=1|8|0|Expand|%SystemDrive%\\stand-ins\\expand.exe /expanded"));

  // A refresh lists each once: the files that wait in the twin are delayed items only.
  window.actRefreshExecute();
  WaitForScan(window);
  EXPECT_THAT(Shown(window, true), ElementsAre(L"keep.bat", L"keep.vbs", L"Linked", L"Expand"));
  for (const wchar_t* name : {L"keep.bat", L"keep.vbs", L"Linked", L"Expand"}) {
    EXPECT_THAT(Shown(window), testing::Not(Contains(name)));
  }
  Select(window, L"Expand", true);
  EXPECT_THAT(test::ClippedTexts(window.Handle()), IsEmpty());
  test::Screenshot(window.Handle(), Shot(L"startup-delay-start"));

  ASSERT_TRUE(RunDelayStart());
  EXPECT_TRUE(test::PumpUntil([] { return Mark(L"bat") && Mark(L"vbs") && Mark(L"lnk") && Mark(L"expand"); }));
  EXPECT_EQ(Mark(L"bat"), L"/from-bat");
  EXPECT_EQ(Mark(L"vbs"), L"/from-vbs");
  EXPECT_EQ(Mark(L"lnk"), L"/b");
  EXPECT_EQ(Mark(L"expand"), L"/expanded");
  // The two files wait in the twin as they were; the shortcut and the Run value live on as delayed items only.
  EXPECT_EQ(test::ReadFileBytes(UserTwin() + L"\\keep.bat"), bat);
  EXPECT_EQ(test::ReadFileBytes(UserTwin() + L"\\keep.vbs"), vbs);
  EXPECT_FALSE(platform::FileExists(UserFolder() + L"\\keep.bat"));
  EXPECT_FALSE(platform::FileExists(linked));
  EXPECT_THAT(ValuesOf(HKEY_CURRENT_USER, kRun), IsEmpty());
  EXPECT_EQ(Stored().size(), 4u);
}

TEST_F(DelayStartRun, AnUnquotedPathWithBlanksStartsItsOwnProgramAndNotOneNamedLikeAPartOfIt) {
  const std::wstring mark = platform::IncludeTrailingSlash(platform::ProgramFolder()) + L"fixtures\\leave_mark.exe";
  ::CreateDirectoryW(L"C:\\stand ins", nullptr);
  ASSERT_TRUE(::CopyFileW(mark.c_str(), L"C:\\stand ins\\spaced.exe", FALSE));
  ASSERT_TRUE(::CopyFileW(mark.c_str(), L"C:\\stand.exe", FALSE));
  for (const wchar_t* left : {L"C:\\marks\\spaced.exe.txt", L"C:\\marks\\stand.exe.txt"}) ::DeleteFileW(left);
  EXPECT_TRUE(engines::StartDelayedCommand(L"C:\\stand ins\\spaced.exe /spaced"));
  EXPECT_TRUE(test::PumpUntil([] { return Mark(L"spaced") || Mark(L"stand"); }));
  test::Pump();
  EXPECT_EQ(Mark(L"spaced"), L"/spaced");
  EXPECT_EQ(Mark(L"stand"), std::nullopt);
  ::DeleteFileW(L"C:\\stand.exe");
}

}  // namespace
}  // namespace startup
