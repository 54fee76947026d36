#include "dialogs/tasks/scheduled_tasks.h"
#include "formats/strings.h"
#include "foundation/globals.h"
#include "integrator/autocare_options.h"
#include "integrator/main_window.h"
#include "integrator/settings_dialog.h"
#include "integrator/shared.h"
#include "integrator/start_up.h"
#include "integrator/status_page.h"
#include "integrator/texts.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "stand_ins.h"
#include "support/support.h"
#include "ui/app.h"
#include "ui/message_box.h"

namespace integrator {
namespace {

using test_support::RecordingNotifyArea;
using test_support::RecordingShared;
const std::wstring kSuite(foundation::kSettingsRoot);

std::optional<uint32_t> ReadInt(const std::wstring& path, std::wstring_view name) {
  auto key = platform::RegKey::Open(HKEY_CURRENT_USER, path);
  return key ? key->ReadInt(name) : std::nullopt;
}
void WriteInt(const std::wstring& path, std::wstring_view name, uint32_t value) {
  ASSERT_TRUE(platform::RegKey::Create(HKEY_CURRENT_USER, path)->WriteInt(name, value));
}

class Dashboard : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(foundation::InitGlobals());
    // Three tools are there: one that runs and ends, one that ends with -1, and one whose file is no program.
    ASSERT_TRUE(::CopyFileW(L"C:\\Tolvane\\fixtures\\finishes.exe", (tools / L"Vaultra.exe").c_str(), FALSE));
    ASSERT_TRUE(::CopyFileW(L"C:\\Tolvane\\fixtures\\fails.exe", (tools / L"Guardel.exe").c_str(), FALSE));
    tools.Write(L"Slivary.exe", "not a program");
  }
  std::unique_ptr<Tfrmmain> Open() {
    auto window = std::make_unique<Tfrmmain>(
        MainWindowOptions{.toolsFolder = tools.Path(), .shared = &shared, .notifyArea = &tray});
    window->ShowModeless();
    test::Pump();
    return window;
  }
  test::ScratchRegistry registry;
  test::ScratchFolder tools;
  RecordingShared shared;
  RecordingNotifyArea tray;
};

TEST_F(Dashboard, OpensOnTheSecurityToolsWithTheOneClickPageBuiltButHidden) {
  // Every security tool of the suite is there, as in a full copy; the shredder is not the suite's.
  for (const wchar_t* tool : {L"Wispen.exe", L"undelete.exe", L"Toolrack.exe", L"Slivary.exe"}) {
    ASSERT_TRUE(::CopyFileW(L"C:\\Tolvane\\fixtures\\finishes.exe", (tools / tool).c_str(), FALSE));
  }
  auto window = Open();
  EXPECT_EQ(window->ActivePage(), 2);
  EXPECT_EQ(window->NotebookPage(), 2);
  ASSERT_NE(shared.oneClick, nullptr);
  EXPECT_FALSE(shared.oneClick->Visible());
  EXPECT_EQ(window->StatusPage(), nullptr);
  for (foundation::TextId page : {text::PageQuick, text::PageClean, text::PageSpeed, text::PageSecurity}) {
    const HWND button = test::FindChild(window->Handle(), foundation::Text(page));
    EXPECT_TRUE(button == nullptr || !::IsWindowVisible(button)) << page.value;
  }
  // The security page's seven tools are up; the other pages' are held hidden.
  EXPECT_TRUE(window->ToolButton(L"btnprivacy")->Visible());
  EXPECT_FALSE(window->ToolButton(L"btnjunk")->Visible());
  EXPECT_EQ(ReadInt(kSuite + L"\\Settings", L"FirstRun"), 1u);
  auto suite = platform::RegKey::Open(HKEY_CURRENT_USER, kSuite);
  EXPECT_EQ(suite->ReadString(L"RootDir"), platform::ProgramFolder());
  EXPECT_TRUE(suite->HasValue(L"Version"));
  test::Screenshot(window->Handle(), L"dashboard");

  // At close the tools page is what was open, whatever the last start chose.
  window->Close();
  window.reset();
  EXPECT_EQ(ReadInt(kSuite, L"Current View"), 2u);
  EXPECT_EQ(ReadInt(kSuite, L"Current Page"), 2u);
}

TEST_F(Dashboard, LeavesTheOneClickPageUnbuiltWhenTheToolsWereOpen) {
  WriteInt(kSuite, L"Current View", 2);
  WriteInt(kSuite, L"Current Page", 0);
  auto window = Open();
  EXPECT_EQ(shared.oneClick, nullptr);
  EXPECT_EQ(window->NotebookPage(), 2);
}

TEST_F(Dashboard, DisablesAbsentToolsAndReportsOneThatCannotStart) {
  auto window = Open();
  // The shredder is not part of the suite and is not there.
  EXPECT_FALSE(window->ToolButton(L"btndelete")->Enabled());
  EXPECT_FALSE(window->ToolButton(L"btnprivacy")->Enabled());
  ASSERT_TRUE(window->ToolButton(L"btnEncrypt")->Enabled());
  ASSERT_TRUE(window->ToolButton(L"btnSplit")->Enabled());

  for (const wchar_t* button : {L"btnEncrypt", L"btnspyware"}) {
    // It ran, whatever it ended with.
    test::MessageBoxes none;
    test::Click(window->ToolButton(button)->Handle());
    EXPECT_TRUE(test::PumpUntil([&] { return window->Visible(); })) << formats::ToUtf8(button);
    EXPECT_TRUE(window->ShowWindowAction().Enabled());
  }
  test::MessageBoxes boxes({IDOK});
  test::Click(window->ToolButton(L"btnSplit")->Handle());
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, ui::PlainText(foundation::Text(text::ToolNotStarted, L"Slivary.exe")));
  EXPECT_TRUE(window->Visible());
}

void CALLBACK EndTheProgram(HWND, UINT, UINT_PTR, DWORD) { ::PostQuitMessage(0); }

TEST_F(Dashboard, EndingWhileAToolRunsDoesNotCallTheToolUnstarted) {
  const std::wstring tool = tools / L"Vaultra.exe";
  ASSERT_TRUE(::CopyFileW(L"C:\\Tolvane\\fixtures\\waits.exe", tool.c_str(), FALSE));
  auto window = Open();
  test::MessageBoxes none;
  // The program is told to end (Exit in the tray menu) while the tool is still open.
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 300, EndTheProgram);
  ::PostMessageW(window->ToolButton(L"btnEncrypt")->Handle(), BM_CLICK, 0, 0);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  ::KillTimer(nullptr, timer);
  EXPECT_THAT(none.shown(), testing::IsEmpty());
  // The tool ends on its own; its folder goes once it has.
  EXPECT_TRUE(test::PumpUntil([&] { return ::DeleteFileW(tool.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND; }));
}

TEST_F(Dashboard, TheHiddenStatusPageIsBuiltOnDemandAndBothPagesHearOfANewLanguage) {
  auto window = Open();
  window->btnStatusClick();
  ASSERT_NE(window->StatusPage(), nullptr);
  EXPECT_EQ(window->ActivePage(), 0);
  EXPECT_TRUE(window->StatusPage()->Visible());
  test::Screenshot(window->Handle(), L"dashboard_status");
  window->btnsecurityClick();
  EXPECT_FALSE(window->StatusPage()->Visible());

  // Cancel tells nobody; OK reloads the texts and tells the pages that have been built.
  test_support::WhenShown(ui::PlainText(foundation::Text(text::Settings)),
                          [](HWND dialog) { test::Click(test::FindChild(dialog, foundation::Text(text::Cancel))); });
  window->actSettingsExecute();
  EXPECT_EQ(shared.oneClick->reloads, 0);
  test_support::WhenShown(ui::PlainText(foundation::Text(text::Settings)),
                          [](HWND dialog) { test::Click(test::FindChild(dialog, foundation::Text(text::Ok))); });
  window->actSettingsExecute();
  EXPECT_EQ(shared.oneClick->reloads, 1);
  // The status page re-applies its schedule box: unticked, the task stays absent.
  EXPECT_FALSE(window->StatusPage()->cbAutoOneClick.Checked());
  EXPECT_TRUE(shared.tasks.empty());
}

TEST_F(Dashboard, ClosesOrGoesToTheTrayWithOneBalloonPerRun) {
  {
    auto window = Open();
    const HWND handle = window->Handle();
    window->btncloseClick();
    // "Minitotray" was missing: the program ends, and the value is stored.
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_EQ(ReadInt(kSuite + L"\\Settings", L"Minitotray"), 0u);
    EXPECT_EQ(ReadInt(kSuite + L"\\Settings", L"FirstRun"), 2u);
  }
  WriteInt(kSuite + L"\\Settings", L"Minitotray", 1);
  auto window = Open();
  window->btncloseClick();
  EXPECT_FALSE(window->Visible());
  window->TrayIcon().ShowMainForm();
  window->btncloseClick();
  EXPECT_FALSE(window->Visible());
  EXPECT_EQ(tray.balloons.size(), 1u);
  // A second start shows the hidden window.
  ::SendMessageW(window->Handle(), WM_SHOW_INSTANCE, 0, 0);
  EXPECT_TRUE(window->Visible());
}

class Settings : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(foundation::InitGlobals()); }
  test::ScratchRegistry registry;
  RecordingShared shared;
};

TEST_F(Settings, ShowsTheRestoreAndIgnorePagesAndWritesTheHiddenOnesToo) {
  const std::wstring ignore = kSuite + L"\\Mendary\\IgnoreList";
  {
    auto key = platform::RegKey::Create(HKEY_CURRENT_USER, ignore);
    ASSERT_TRUE(key->WriteBool(L"HKCU\\Software\\Gone", true));
    ASSERT_TRUE(key->WriteBool(L";HKLM\\Software\\Off", true));
    ASSERT_TRUE(key->WriteBool(L"HKLM\\Software\\Removed", true));
  }
  TfrmSettings dialog(nullptr, shared);
  EXPECT_FALSE(dialog.pages.TabShown(TfrmSettings::kGeneral));
  EXPECT_FALSE(dialog.pages.TabShown(TfrmSettings::kAutoCare));
  EXPECT_TRUE(dialog.pages.TabShown(TfrmSettings::kRestoreCenter));
  EXPECT_TRUE(dialog.pages.TabShown(TfrmSettings::kIgnoreList));
  {
    // The restore centre's way in shows the backup policy alone.
    TfrmSettings policy(nullptr, shared);
    policy.ShowBackupPolicyOnly();
    EXPECT_FALSE(policy.pages.TabShown(TfrmSettings::kIgnoreList));
    EXPECT_EQ(policy.pages.Selected(), TfrmSettings::kRestoreCenter);
  }
  // Missing values were written with their defaults; BackupsDelete shows its item 1.
  EXPECT_EQ(dialog.cboDeleteBackups.Selected(), 1);
  EXPECT_EQ(ReadInt(kSuite + L"\\Settings\\ContextMenu", L"Wipe"), 1u);
  EXPECT_EQ(ReadInt(kSuite + L"\\Settings\\AvailableModules", L"Guardel"), 1u);
  ASSERT_EQ(dialog.moduleRows.rows.size(), 1u);
  ASSERT_EQ(dialog.ignoreRows.rows.size(), 3u);
  const auto row = [&](std::wstring_view caption) {
    for (size_t i = 0; i < dialog.ignoreRows.rows.size(); ++i) {
      if (dialog.ignoreRows.rows[i].caption == caption) return i;
    }
    ADD_FAILURE() << formats::ToUtf8(caption);
    return size_t{0};
  };
  EXPECT_FALSE(dialog.ignoreRows.rows[row(L"HKLM\\Software\\Off")].ticked);
  EXPECT_TRUE(dialog.ignoreRows.rows[row(L"HKCU\\Software\\Gone")].ticked);

  dialog.ShowModeless();
  test::Pump();
  test::Screenshot(dialog.Handle(), L"settings_restore");
  dialog.pages.Select(TfrmSettings::kIgnoreList);
  test::Pump();
  test::Screenshot(dialog.Handle(), L"settings_ignore");
  EXPECT_THAT(test::ClippedTexts(dialog.Handle()), testing::IsEmpty());

  // Untick one, tick another back on, remove the third; the hidden tabs' boxes are written as they stand.
  dialog.ignoreRows.rows[row(L"HKCU\\Software\\Gone")].ticked = false;
  dialog.ignoreRows.rows[row(L"HKLM\\Software\\Off")].ticked = true;
  dialog.lvRegExclude.Refresh();
  dialog.lvRegExclude.Select(static_cast<ui::RowId>(row(L"HKLM\\Software\\Removed")));
  dialog.btnDeleteClick();
  dialog.cbTracks.SetChecked(true);
  dialog.btnOkClick();
  auto key = platform::RegKey::Open(HKEY_CURRENT_USER, ignore);
  EXPECT_THAT(*key->ValueNames(), testing::UnorderedElementsAre(L";HKCU\\Software\\Gone", L"HKLM\\Software\\Off"));
  EXPECT_EQ(ReadInt(kSuite + L"\\Settings", L"BackupsDelete"), 1u);
  EXPECT_EQ(ReadInt(kSuite + L"\\Settings", L"BackupsMax"), 60u);
  EXPECT_EQ(ReadInt(kSuite + L"\\Settings\\PrivacyTracks", L"EraseTracks"), 1u);
  // Start with Windows was off: the logon task was left alone.
  EXPECT_TRUE(shared.written.empty());
}

TEST_F(Settings, CancelKeepsTheKeyAndOkWithoutALanguageKeepsTheStoredOne) {
  auto suite = platform::RegKey::Create(HKEY_CURRENT_USER, kSuite);
  ASSERT_TRUE(suite->WriteString(L"Language", L"klingon.lng"));
  const std::wstring ignore = kSuite + L"\\Mendary\\IgnoreList";
  ASSERT_TRUE(platform::RegKey::Create(HKEY_CURRENT_USER, ignore)->WriteBool(L"HKCU\\Kept", true));
  {
    TfrmSettings dialog(nullptr, shared);
    dialog.ShowModeless();
    dialog.btnDeleteClick();
    dialog.lvRegExclude.Select(0);
    dialog.btnDeleteClick();
    dialog.Close(IDCANCEL);
  }
  EXPECT_TRUE(platform::RegKey::Open(HKEY_CURRENT_USER, ignore)->HasValue(L"HKCU\\Kept"));

  TfrmSettings dialog(nullptr, shared);
  // No language file has that name, so none is chosen.
  EXPECT_EQ(dialog.cboLanguage.Selected(), -1);
  dialog.cbAutoLoad.SetChecked(true);
  dialog.btnOkClick();
  EXPECT_EQ(suite->ReadString(L"Language"), L"klingon.lng");
  EXPECT_THAT(shared.written, testing::ElementsAre(ScheduledTask::kInitialize));
}

TEST_F(Settings, ATaskThatCannotBeWrittenIsReportedAndItsBoxUnticked) {
  TfrmSettings dialog(nullptr, shared);
  shared.writesFail = true;
  test::MessageBoxes boxes({IDOK});
  dialog.cbAutooneclick.SetChecked(true);
  dialog.cbAutooneclick.OnClick();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_FALSE(dialog.cbAutooneclick.Checked());

  // A task that exists is shown as it is, not written again.
  shared.writesFail = false;
  shared.tasks[ScheduledTask::kOneClick] = L"At 09:00 every day";
  shared.written.clear();
  dialog.cbAutooneclick.SetChecked(true);
  dialog.cbAutooneclick.OnClick();
  EXPECT_TRUE(shared.written.empty());
  EXPECT_EQ(dialog.lboneclickScheduleStr.Text(), L"At 09:00 every day");
  dialog.cbAutooneclick.SetChecked(false);
  dialog.cbAutooneclick.OnClick();
  EXPECT_TRUE(shared.tasks.empty());
}

TEST_F(Settings, TheStatusPageShowsWhatTheUpdaterLeftAndWaitsForIt) {
  ui::Form host(nullptr, L"host", ui::Form::Kind::kMain);
  test::ScratchFolder noUpdater;
  TfrmStatus status(host, shared, noUpdater.Path());
  // Without "UpdateDate" the label keeps what it showed; without "RefVersion" the date is empty.
  EXPECT_EQ(status.lbUpdateDate.Text(), L"-");
  EXPECT_EQ(status.lbrefDate.Text(), L"");
  auto suite = platform::RegKey::Create(HKEY_CURRENT_USER, kSuite);
  ASSERT_TRUE(suite->WriteString(L"UpdateDate", L"2026-12-01"));
  ASSERT_TRUE(suite->WriteString(L"RefVersion", L"2026-11-28"));
  // Freshet is not there: nothing starts, and the first tick stops the wait and shows the values.
  status.btnupdateClick();
  EXPECT_TRUE(status.UpdateTimerRuns());
  EXPECT_TRUE(test::PumpUntil([&] { return !status.UpdateTimerRuns(); }, std::chrono::seconds(5)));
  EXPECT_EQ(status.lbUpdateDate.Text(), L"2026-12-01");
  EXPECT_EQ(status.lbrefDate.Text(), L"2026-11-28");
}

// The switch as the dashboard's pages bind it, against the Task Scheduler itself.
TEST(ScheduleSwitch, TheStatusPagesBoxWritesAndDeletesTheRealWeeklyTask) {
  // The dashboard's window thread, readied for the Task Scheduler as its start readies it.
  ui::Initialise();
  ASSERT_TRUE(foundation::InitGlobals());
  Shared& suite = SuiteShared();
  suite.DeleteTask(ScheduledTask::kOneClick);
  ASSERT_EQ(tasks::GetTaskScheduleText(tasks::kOneClickTask), L"");
  ui::Form host(nullptr, L"host", ui::Form::Kind::kMain);
  TfrmStatus status(host, suite);
  EXPECT_FALSE(status.cbAutoOneClick.Checked());

  test::MessageBoxes none;
  // Ticked as a click ticks it.
  status.cbAutoOneClick.SetChecked(true);
  status.cbAutoOneClick.OnClick();
  EXPECT_TRUE(status.cbAutoOneClick.Checked());
  const std::wstring schedule = tasks::GetTaskScheduleText(tasks::kOneClickTask);
  EXPECT_TRUE(formats::ContainsText(schedule, L"Monday")) << formats::ToUtf8(schedule);
  EXPECT_EQ(status.lboneclickScheduleStr.Text(), schedule);
  {
    const auto scheduler = tasks::CreateTaskScheduler();
    ASSERT_TRUE(scheduler);
    platform::ComPtr<ITask> task;
    ASSERT_TRUE(SUCCEEDED(scheduler->Activate(std::wstring(tasks::kOneClickTask).c_str(), IID_ITask,
                                              reinterpret_cast<IUnknown**>(task.Put()))));
    LPWSTR program = nullptr;
    ASSERT_TRUE(SUCCEEDED(task->GetApplicationName(&program)));
    EXPECT_EQ(std::wstring(program), platform::ProgramFolder() + L"Brisola.exe");
    ::CoTaskMemFree(program);
  }
  // A page that opens later finds it.
  TfrmStatus again(host, suite);
  again.FormShow();
  EXPECT_TRUE(again.cbAutoOneClick.Checked());

  status.cbAutoOneClick.SetChecked(false);
  status.cbAutoOneClick.OnClick();
  EXPECT_FALSE(status.cbAutoOneClick.Checked());
  EXPECT_EQ(status.lboneclickScheduleStr.Text(), L"");
  EXPECT_EQ(tasks::GetTaskScheduleText(tasks::kOneClickTask), L"");
}

TEST_F(Settings, TheOneClickOptionsWriteTheirDefaultsWhenOpened) {
  {
    TfrmAutocareOptions options(nullptr, shared);
    EXPECT_TRUE(options.rbscanfix.Checked());
    options.ShowModeless();
    test::Pump();
    test::Screenshot(options.Handle(), L"autocare_options");
  }
  EXPECT_EQ(ReadInt(kSuite + L"\\OneClick", L"scanfix"), 1u);
  EXPECT_EQ(ReadInt(kSuite + L"\\OneClick", L"createrestorepoint"), 1u);
  TfrmAutocareOptions options(nullptr, shared);
  options.rbscan.SetChecked(true);
  options.rbscanfix.SetChecked(false);
  options.btnOK.OnClick();
  EXPECT_EQ(ReadInt(kSuite + L"\\OneClick", L"scanfix"), 0u);
}

}  // namespace
}  // namespace integrator
