#include "formats/ini.h"
#include "foundation/globals.h"
#include "initialize/logon.h"
#include "initialize/texts.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "support/support.h"

namespace initialize {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const std::wstring kSettings = std::wstring(foundation::kSettingsRoot) + L"\\Settings";

void WriteBool(std::wstring_view key, std::wstring_view name, bool flag) {
  auto created = platform::RegKey::Create(HKEY_CURRENT_USER, key);
  ASSERT_TRUE(created);
  ASSERT_TRUE(created->WriteBool(name, flag));
}

void WriteString(std::wstring_view key, std::wstring_view name, std::wstring_view data) {
  auto created = platform::RegKey::Create(HKEY_CURRENT_USER, key);
  ASSERT_TRUE(created);
  ASSERT_TRUE(created->WriteString(name, data));
}

bool KeyExists(std::wstring_view key) { return bool(platform::RegKey::Open(HKEY_CURRENT_USER, key)); }

std::optional<std::wstring> ReadString(std::wstring_view key, std::wstring_view name) {
  const auto opened = platform::RegKey::Open(HKEY_CURRENT_USER, key);
  return opened ? opened->ReadString(name) : std::nullopt;
}

std::wstring SuccessFlag(const std::wstring& file) {
  const auto text = platform::ReadTextFile(file);
  return text ? formats::Ini(*text).String(L"Compacta", L"Success", L"(none)") : L"(no file)";
}

// A pass in a scratch program folder that records what it would start, erase and save, in order.
class Logon : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(foundation::InitGlobals()); }

  LogonSystem Recording() {
    return {.programFolder = folder.Path(),
            .windowsDir = folder / L"windows\\",
            .start =
                [this](std::wstring_view file, std::wstring_view parameters) {
                  events.push_back(platform::FileNameOf(file) + L" " + std::wstring(parameters));
                },
            .eraseTracks = [this] { events.push_back(L"tracks"); },
            .saveLogonTask =
                [this] {
                  events.push_back(L"task");
                  return taskSaves ? Status() : Status(error::AccessDenied);
                },
            .delays = {.wait = [this](int ms) { events.push_back(L"wait " + std::to_wstring(ms)); },
                       .start = [this](std::wstring_view command) { events.push_back(std::wstring(command)); }}};
  }

  test::ScratchRegistry user;
  test::ScratchFolder folder;
  std::vector<std::wstring> events;
  bool taskSaves = true;
};

TEST_F(Logon, TheDutiesRunInTheirOrderAndTheDelayedItemsLast) {
  WriteString(foundation::kSettingsRoot, L"UpdateFile", L"C:\\updates\\setup.exe");
  WriteBool(kSettings, L"AutoLoad", true);
  WriteBool(kSettings + L"\\PrivacyTracks", L"EraseTracks", true);
  WriteString(engines::DelayItemsKey(), L"10", L"1|8|4|Late|C:\\late.exe");
  WriteString(engines::DelayItemsKey(), L"2", L"1|8|1|Early|C:\\early.exe /min");
  // Neither an unticked item nor one whose delay is no number is started, and neither ends the list.
  WriteString(engines::DelayItemsKey(), L"3", L"0|8|0|Off|C:\\off.exe");
  WriteString(engines::DelayItemsKey(), L"4", L"1|8|soon|Bad|C:\\bad.exe");
  ASSERT_TRUE(platform::CreateFolders(folder / L"windows"));
  test::MessageBoxes boxes;
  RunLogon(false, Recording());
  EXPECT_THAT(events, ElementsAre(L"Freshet.exe /initstart", L"tracks", L"Integrator.exe /autostart", L"wait 1000",
                                  L"C:\\early.exe /min", L"wait 4000", L"C:\\late.exe"));
  EXPECT_TRUE(platform::FolderExists(folder / L"windows\\temp"));
  EXPECT_THAT(boxes.shown(), IsEmpty());
}

TEST_F(Logon, WithoutItsTextsThePassShowsNothingAndKeepsTheNoticeForLater) {
  WriteBool(kSettings, L"AutoLoad", true);
  WriteString(engines::DelayItemsKey(), L"1", L"1|8|2|Later|C:\\later.exe");
  const std::string flagged = "; written by the installer\r\n[Compacta]\r\nSuccess=1\r\n";
  folder.Write(L"settings.ini", flagged);
  LogonSystem system = Recording();
  system.texts = false;
  test::MessageBoxes boxes({IDOK});
  RunLogon(false, system);
  EXPECT_THAT(events, ElementsAre(L"Integrator.exe /autostart", L"wait 2000", L"C:\\later.exe"));
  EXPECT_THAT(boxes.shown(), IsEmpty());
  EXPECT_EQ(SuccessFlag(folder / L"settings.ini"), L"1");

  // The next logon with its texts tells it, and clears the flag without touching the rest of the file.
  RunLogon(false, Recording());
  EXPECT_EQ(boxes.shown().size(), 1u);
  const formats::Bytes cleared = test::ReadFileBytes(folder / L"settings.ini");
  EXPECT_EQ(std::string(cleared.begin(), cleared.end()), "; written by the installer\r\n[Compacta]\r\nSuccess=0\r\n");
}

TEST_F(Logon, MissingSettingsStartNothingAndAMissingAutoLoadIsWrittenOff) {
  RunLogon(false, Recording());
  EXPECT_THAT(events, IsEmpty());
  // Neither key is made by the pass; the delayed list's store is.
  EXPECT_FALSE(KeyExists(kSettings));
  EXPECT_TRUE(KeyExists(engines::DelayItemsKey()));

  WriteString(foundation::kSettingsRoot, L"UpdateFile", L"");
  WriteBool(kSettings + L"\\PrivacyTracks", L"EraseTracks", false);
  RunLogon(false, Recording());
  EXPECT_THAT(events, IsEmpty());
  const auto settings = platform::RegKey::Open(HKEY_CURRENT_USER, kSettings);
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->ReadInt(L"AutoLoad"), 0u);
}

TEST_F(Logon, SetupScheduleSavesTheTaskOrElseTheRunValueAndSkipsTracksAndDashboard) {
  WriteString(foundation::kSettingsRoot, L"UpdateFile", L"C:\\updates\\setup.exe");
  WriteBool(kSettings, L"AutoLoad", true);
  WriteBool(kSettings + L"\\PrivacyTracks", L"EraseTracks", true);
  WriteString(engines::DelayItemsKey(), L"0", L"1|8|0|Now|C:\\now.exe");
  folder.Write(L"settings.ini", "[Compacta]\r\nSuccess=1\r\n");
  {
    test::MessageBoxes boxes({IDOK});
    RunLogon(true, Recording());
    EXPECT_THAT(events, ElementsAre(L"Freshet.exe /initstart", L"task", L"wait 0", L"C:\\now.exe"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_FALSE(ReadString(kRunKey, kRunValue));
  }
  events.clear();
  taskSaves = false;
  RunLogon(true, Recording());
  EXPECT_THAT(events, ElementsAre(L"Freshet.exe /initstart", L"task", L"wait 0", L"C:\\now.exe"));
  EXPECT_EQ(ReadString(kRunKey, kRunValue), L"\"" + folder.Path() + L"Initialize.exe\"");
}

TEST_F(Logon, ClearingTheNoticeFlagKeepsEveryOtherByteOfTheFileInItsOwnForm) {
  const auto Utf16 = [](std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) bytes += {c, '\0'};
    return bytes;
  };
  const struct {
    std::string before, after;
  } cases[] = {
      // A comment in the machine's code page, and a file that keeps the UTF-8 mark while it holds only ASCII.
      {"; Einstellungen f\xFCr alle\r\n[Compacta]\r\nSuccess=1\r\n",
       "; Einstellungen f\xFCr alle\r\n[Compacta]\r\nSuccess=0\r\n"},
      {"\xEF\xBB\xBF[compacta]\nsuccess = 1\n", "\xEF\xBB\xBF[compacta]\nsuccess = 0\n"},
      {"\xEF\xBB\xBF; \xC3\xA9t\xC3\xA9\n[Special]\nx=1",
       "\xEF\xBB\xBF; \xC3\xA9t\xC3\xA9\n[Special]\nx=1\n[Compacta]\nSuccess=0\n"},
      {Utf16("; notes\r\n[Compacta]\r\nSuccess=1\r\n"), Utf16("; notes\r\n[Compacta]\r\nSuccess=0\r\n")},
  };
  for (const auto& [before, after] : cases) {
    folder.Write(L"settings.ini", before);
    TakeDefragNotice(folder.Path());
    const formats::Bytes cleared = test::ReadFileBytes(folder / L"settings.ini");
    EXPECT_EQ(std::string(cleared.begin(), cleared.end()), after);
  }
}

TEST_F(Logon, TheDefragmenterNoticeIsToldOnceEvenWhereTheFlagCannotBeCleared) {
  const std::wstring file = folder / L"settings.ini";
  // No file: nothing is told, and the flag is written as cleared.
  EXPECT_FALSE(TakeDefragNotice(folder.Path()));
  EXPECT_EQ(SuccessFlag(file), L"0");

  folder.Write(L"settings.ini", "[Special]\r\ncaption=41\r\n[Compacta]\r\nSuccess=1\r\n");
  {
    test::MessageBoxes boxes({IDOK});
    RunLogon(false, Recording());
    RunLogon(false, Recording());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, foundation::Text(text::DefragDone));
    EXPECT_EQ(boxes.shown()[0].caption, foundation::Text(text::DefragCaption));
    EXPECT_EQ(boxes.shown()[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  }
  EXPECT_EQ(SuccessFlag(file), L"0");
  EXPECT_EQ(formats::Ini(*platform::ReadTextFile(file)).String(L"Special", L"caption"), L"41");

  // The file cannot be replaced (here it is held open without sharing its deletion): the flag stays, and is told
  // once for this state of the file.
  const auto Locked = [&] {
    return platform::Handle(
        ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  };
  folder.Write(L"settings.ini", "[Compacta]\r\nSuccess=1\r\n");
  {
    const platform::Handle lock = Locked();
    EXPECT_TRUE(TakeDefragNotice(folder.Path()));
    EXPECT_FALSE(TakeDefragNotice(folder.Path()));
    EXPECT_EQ(SuccessFlag(file), L"1");
  }
  // A later run of the defragmenter sets the flag anew, and that one is told.
  ::Sleep(20);
  folder.Write(L"settings.ini", "[Compacta]\r\nSuccess=1\r\n\r\n");
  {
    const platform::Handle lock = Locked();
    EXPECT_TRUE(TakeDefragNotice(folder.Path()));
    EXPECT_FALSE(TakeDefragNotice(folder.Path()));
  }
  // Once the file can be written again, the flag is cleared and nothing more is told.
  EXPECT_FALSE(TakeDefragNotice(folder.Path()));
  EXPECT_EQ(SuccessFlag(file), L"0");
  EXPECT_FALSE(ReadString(foundation::kSettingsRoot, kToldDefragValue));
}

// The real program, with stand-ins for the programs it starts that leave C:\marks\<name>.txt.
class LogonProgram : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(foundation::InitGlobals());
    const std::wstring suite = platform::IncludeTrailingSlash(platform::ProgramFolder());
    const std::wstring mark = suite + L"fixtures\\leave_mark.exe";
    // This prefix is this test's own, so the suite's two programs may be replaced for good.
    ASSERT_TRUE(::CopyFileW(mark.c_str(), (suite + L"Freshet.exe").c_str(), FALSE));
    ASSERT_TRUE(::CopyFileW(mark.c_str(), (suite + L"Integrator.exe").c_str(), FALSE));
    ::CreateDirectoryW(L"C:\\stand-ins", nullptr);
    ASSERT_TRUE(::CopyFileW(mark.c_str(), L"C:\\stand-ins\\delayed.exe", FALSE));
  }
  void SetUp() override {
    for (const wchar_t* name : {L"Freshet.exe", L"Integrator.exe", L"delayed.exe"}) {
      ::DeleteFileW((std::wstring(L"C:\\marks\\") + name + L".txt").c_str());
    }
    for (const std::wstring& key : {std::wstring(foundation::kSettingsRoot), std::wstring(kRunKey)}) {
      Ignore(platform::DeleteKeyTree(HKEY_CURRENT_USER, key));
    }
  }
  static std::optional<std::wstring> Mark(std::wstring_view name) {
    const auto bytes = platform::ReadWholeFile(L"C:\\marks\\" + std::wstring(name) + L".txt");
    if (!bytes) return std::nullopt;
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes->data()), bytes->size() / sizeof(wchar_t));
  }
  // Runs Initialize.exe to its end, answering the defragmenter's notice when it shows.
  static bool Run(std::wstring_view parameters, bool* noticeShown = nullptr) {
    const std::wstring program = platform::IncludeTrailingSlash(platform::ProgramFolder()) + L"Initialize.exe";
    auto started = platform::ShellRun({.file = program, .parameters = parameters});
    if (!started || !*started) return false;
    const platform::Handle process = std::move(*started);
    const std::wstring caption = foundation::Text(text::DefragCaption);
    return test::PumpUntil(
        [&] {
          if (const HWND box = ::FindWindowW(L"#32770", caption.c_str())) {
            if (noticeShown) *noticeShown = true;
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
          }
          return ::WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0;
        },
        std::chrono::seconds(90));
  }
};

TEST_F(LogonProgram, ALogonStartsTheUpdateErasesTheTracksAndStartsTheDashboardAndTheDelayedItems) {
  const std::wstring runHistory = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";
  WriteString(runHistory, L"a", L"notepad");
  WriteString(foundation::kSettingsRoot, L"UpdateFile", L"C:\\updates\\setup.exe");
  WriteBool(kSettings, L"AutoLoad", true);
  WriteBool(kSettings + L"\\PrivacyTracks", L"EraseTracks", true);
  WriteBool(kSettings + L"\\PrivacyTracks", L"102", true);
  WriteString(engines::DelayItemsKey(), L"0", L"1|8|1|Later|%SystemDrive%\\stand-ins\\delayed.exe /late");
  const std::wstring settings = platform::IncludeTrailingSlash(platform::ProgramFolder()) + L"settings.ini";
  const auto shipped = platform::ReadTextFile(settings);
  ASSERT_TRUE(shipped);
  formats::Ini flagged(*shipped);
  flagged.Set(L"Compacta", L"Success", L"1");
  ASSERT_TRUE(platform::WriteWholeFile(settings, formats::AsBytes(formats::ToUtf8(flagged.ToText()))));

  bool noticeShown = false;
  ASSERT_TRUE(Run(L"", &noticeShown));
  EXPECT_TRUE(noticeShown);
  EXPECT_EQ(SuccessFlag(settings), L"0");
  EXPECT_FALSE(platform::RegKey::Open(HKEY_CURRENT_USER, runHistory)->ReadString(L"a"));
  ASSERT_TRUE(test::PumpUntil([] { return Mark(L"Freshet.exe") && Mark(L"Integrator.exe") && Mark(L"delayed.exe"); }));
  EXPECT_EQ(Mark(L"Freshet.exe"), L"/initstart");
  EXPECT_EQ(Mark(L"Integrator.exe"), L"/autostart");
  EXPECT_EQ(Mark(L"delayed.exe"), L"/late");
}

TEST_F(LogonProgram, WithoutLanguageFilesTheDelayedProgramsStillStart) {
  WriteString(engines::DelayItemsKey(), L"0", L"1|8|0|Now|C:\\stand-ins\\delayed.exe /anyway");
  const std::wstring languages = platform::IncludeTrailingSlash(platform::ProgramFolder()) + L"languages";
  ASSERT_TRUE(platform::MovePath(languages, languages + L".away", false));
  const bool ended = Run(L"");
  ASSERT_TRUE(platform::MovePath(languages + L".away", languages, false));
  ASSERT_TRUE(ended);
  ASSERT_TRUE(test::PumpUntil([] { return Mark(L"delayed.exe").has_value(); }));
  EXPECT_EQ(Mark(L"delayed.exe"), L"/anyway");
}

TEST_F(LogonProgram, SetupScheduleLeavesALogonTaskThatReadsBackAndNeitherErasesNorStartsTheDashboard) {
  const std::wstring runHistory = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";
  WriteString(runHistory, L"a", L"notepad");
  WriteBool(kSettings, L"AutoLoad", true);
  WriteBool(kSettings + L"\\PrivacyTracks", L"EraseTracks", true);
  WriteBool(kSettings + L"\\PrivacyTracks", L"102", true);
  WriteString(engines::DelayItemsKey(), L"0", L"1|8|0|Now|C:\\stand-ins\\delayed.exe /now");
  ASSERT_TRUE(Run(L"/SetupSchedule"));

  const platform::ComScope com;
  const auto scheduler = tasks::CreateTaskScheduler();
  ASSERT_TRUE(scheduler) << "the Task Scheduler is missing";
  platform::ComPtr<ITask> task;
  const std::wstring name(kLogonTask);
  ASSERT_TRUE(SUCCEEDED(scheduler->Activate(name.c_str(), IID_ITask, reinterpret_cast<IUnknown**>(task.Put()))));
  LPWSTR text = nullptr;
  ASSERT_TRUE(SUCCEEDED(task->GetApplicationName(&text)));
  EXPECT_TRUE(formats::SameText(text, platform::IncludeTrailingSlash(platform::ProgramFolder()) + L"Initialize.exe"));
  ::CoTaskMemFree(text);
  ASSERT_TRUE(SUCCEEDED(task->GetComment(&text)));
  EXPECT_EQ(std::wstring(text), LogonTask(platform::ProgramFolder()).comment);
  ::CoTaskMemFree(text);
  platform::ComPtr<ITaskTrigger> trigger;
  ASSERT_TRUE(SUCCEEDED(task->GetTrigger(0, trigger.Put())));
  TASK_TRIGGER record{};
  record.cbTriggerSize = sizeof record;
  ASSERT_TRUE(SUCCEEDED(trigger->GetTrigger(&record)));
  EXPECT_EQ(record.TriggerType, TASK_EVENT_TRIGGER_AT_LOGON);
  EXPECT_FALSE(ReadString(kRunKey, kRunValue));

  ASSERT_TRUE(test::PumpUntil([] { return Mark(L"delayed.exe").has_value(); }));
  EXPECT_EQ(Mark(L"delayed.exe"), L"/now");
  EXPECT_FALSE(Mark(L"Integrator.exe"));
  EXPECT_EQ(ReadString(runHistory, L"a"), L"notepad");
  scheduler->Delete(name.c_str());
}

}  // namespace
}  // namespace initialize
