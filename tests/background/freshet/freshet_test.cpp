#include <functional>
#include <map>

#include "formats/strings.h"
#include "formats/zip.h"
#include "foundation/globals.h"
#include "freshet/download.h"
#include "freshet/packages.h"
#include "freshet/texts.h"
#include "freshet/updater.h"
#include "freshet/version_file.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/walk.h"
#include "signing.h"
#include "support/loopback_server.h"
#include "support/support.h"
// After <windows.h>.
#include <shellapi.h>

namespace freshet {
namespace {

using foundation::Text;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr uint8_t kScrambleKey[8] = {0x54, 0x9C, 0x2E, 0x71, 0xB8, 0x05, 0xD3, 0x6A};
constexpr wchar_t kMarks[] = L"C:\\marks\\";
const wchar_t* const kValues[] = {L"Version", L"RefVersion", L"LngVersion", L"UpdateFile", L"UpdateVer", L"UpdateDate"};

std::string Narrow(std::wstring_view text) { return std::string(text.begin(), text.end()); }
std::string HexOf(formats::ByteView bytes) { return Narrow(formats::HexText(bytes)); }
std::string Sha(const std::string& bytes) { return HexOf(formats::HashSha256(formats::AsBytes(bytes))); }

// As the installer writes the settings that the suite keeps unreadable at a glance.
std::string Scrambled(std::string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) bytes += static_cast<char>(text[i] ^ kScrambleKey[i % 8]);
  return HexOf(formats::AsBytes(bytes));
}

std::string Zip(const std::vector<std::pair<std::wstring, std::string>>& entries) {
  formats::MemorySink sink;
  formats::zip::Writer writer(sink);
  for (const auto& [name, content] : entries) EXPECT_TRUE(writer.Add({name}, formats::AsBytes(content)));
  EXPECT_TRUE(writer.Finish());
  return std::string(formats::AsChars(sink.bytes));
}

std::string ReadAll(const std::wstring& path) {
  const auto bytes = platform::ReadWholeFile(path);
  return bytes ? std::string(formats::AsChars(*bytes)) : std::string();
}

// Every file below a folder with its content, by relative path.
std::map<std::wstring, std::string> Contents(const std::wstring& folder) {
  std::map<std::wstring, std::string> files;
  Ignore(platform::Walk(folder, {}, [&](const platform::WalkEntry& entry) {
    if (!entry.IsFolder()) files[std::wstring(entry.path.substr(folder.size()))] = ReadAll(std::wstring(entry.path));
    return platform::WalkStep::kContinue;
  }));
  return files;
}

std::map<std::wstring, std::wstring> SettingsValues() {
  std::map<std::wstring, std::wstring> values;
  if (const auto key = platform::RegKey::Open(HKEY_CURRENT_USER, foundation::kSettingsRoot)) {
    for (const wchar_t* name : kValues) {
      if (const auto value = key->ReadString(name)) values[name] = *value;
    }
  }
  return values;
}

std::vector<std::wstring> Marks() {
  std::vector<std::wstring> names;
  for (const auto& [name, content] : Contents(kMarks)) {
    if (name != L"Integrator.exe.txt") names.push_back(name);
  }
  return names;
}

// Top-level windows of a process by class: its message boxes, its forms, its tray icon's window.
std::vector<HWND> WindowsOfAnyVisibility(DWORD process, std::wstring_view windowClass, bool visible = false) {
  struct Search {
    DWORD process;
    std::wstring_view windowClass;
    bool visible;
    std::vector<HWND> found;
  } search{process, windowClass, visible, {}};
  ::EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& search = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        wchar_t name[64] = {};
        ::GetClassNameW(window, name, 64);
        if (owner == search.process && name == search.windowClass && (!search.visible || ::IsWindowVisible(window))) {
          search.found.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}
std::vector<HWND> WindowsOf(DWORD process, std::wstring_view windowClass) {
  return WindowsOfAnyVisibility(process, windowClass, true);
}

std::wstring StaticTexts(HWND box) {
  std::wstring text;
  for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[64] = {};
    ::GetClassNameW(child, name, 64);
    if (std::wstring_view(name) == L"Static") text += test::TextOf(child);
  }
  return text;
}

// The publisher's update folder on the local server.
struct Publication {
  std::string version = "1.0", data = "r1", languages = "l1";
  std::string setup, dataZip, languagesZip;
  // Changes the text before it is signed, or the file after.
  std::function<void(std::string&)> beforeSigning, afterSigning;
};

class FreshetRun : public testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(foundation::InitGlobals());
    const std::wstring from = platform::ProgramFolder();
    ASSERT_TRUE(platform::CreateFolders(suite + L"languages"));
    ASSERT_TRUE(platform::CreateFolders(suite + L"data"));
    ASSERT_TRUE(platform::CreateFolders(temp));
    for (const auto& [name, content] : Contents(from)) {
      const bool wanted = name == L"Freshet.exe" || platform::ExtensionOf(name) == L".dll" ||
                          name.starts_with(L"languages\\") || name.starts_with(L"data\\");
      if (wanted) {
        ASSERT_TRUE(platform::WriteWholeFile(suite + name, formats::AsBytes(content))) << Narrow(name);
      }
    }
    fixture = ReadAll(from + L"fixtures\\leave_mark.exe");
    ASSERT_FALSE(fixture.empty());
    WriteSettings(true);
    Ignore(platform::DeleteKeyTree(HKEY_CURRENT_USER, foundation::kSettingsRoot));
    auto root = platform::RegKey::Create(HKEY_CURRENT_USER, foundation::kSettingsRoot);
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->WriteString(L"Version", L"1.0"));
    ASSERT_TRUE(root->WriteString(L"RefVersion", L"r1"));
    ASSERT_TRUE(root->WriteString(L"LngVersion", L"l1"));
    for (const auto& [name, content] : Contents(kMarks)) Ignore(platform::DeleteFileOrLink(kMarks + name));
    StartSuiteProgram();
  }

  void TearDown() override {
    if (integrator) {
      ::TerminateProcess(integrator.Get(), 0);
      ::WaitForSingleObject(integrator.Get(), 5000);
    }
  }

  void WriteSettings(bool withKey) {
    std::string ini = "[Special]\r\ncaption=" + Scrambled("Tolvane Utilities") +
                      "\r\nhomeurl=" + Scrambled("https://www.tolvane.example/") +
                      "\r\nupdateurl=" + Scrambled(Narrow(server.Url("/update/version.ini"))) + "\r\n\r\n[Update]\r\n";
    ini += withKey ? "PublicKey=" + HexOf(key.Public()) + "\r\n" : "PublicKey=\r\n";
    ASSERT_TRUE(platform::WriteWholeFile(suite + L"settings.ini", formats::AsBytes(ini)));
  }

  // A program of the suite that runs until it is ended, as the dashboard would.
  void StartSuiteProgram() {
    ASSERT_TRUE(platform::WriteWholeFile(suite + L"Integrator.exe", formats::AsBytes(fixture)));
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION started{};
    const std::wstring program = suite + L"Integrator.exe";
    std::wstring line = L"\"" + program + L"\" /stay";
    ASSERT_TRUE(::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &started));
    ::CloseHandle(started.hThread);
    integrator.Reset(started.hProcess);
  }
  bool SuiteProgramRuns() const { return ::WaitForSingleObject(integrator.Get(), 0) == WAIT_TIMEOUT; }

  void Publish(Publication publication) {
    if (publication.setup.empty()) publication.setup = fixture;
    if (publication.dataZip.empty()) publication.dataZip = Zip({{L"new.txt", "fresh"}, {L"sub/deep.txt", "deeper"}});
    if (publication.languagesZip.empty()) publication.languagesZip = Zip({{L"extra.lng", "[Language]\r\n"}});
    const auto url = [this](const char* path) { return Narrow(server.Url(std::string("/update/") + path)); };
    std::string text = "[Version]\r\nProVersion=" + publication.version + "\r\nProUpdateUrl=" + url("setup.exe") +
                       "\r\nProSha256=" + Sha(publication.setup) + "\r\nRefVersion=" + publication.data +
                       "\r\nRefUpdateUrl=" + url("data.zip") + "\r\nRefSha256=" + Sha(publication.dataZip) +
                       "\r\n\r\n[Languages]\r\nUpdateDate=" + publication.languages +
                       "\r\nUpdateUrl=" + url("languages.zip") + "\r\nUpdateSha256=" + Sha(publication.languagesZip) +
                       "\r\n\r\n";
    if (publication.beforeSigning) publication.beforeSigning(text);
    std::string file = key.SignText(text);
    if (publication.afterSigning) publication.afterSigning(file);
    server.Serve("/update/version.ini", {200, file});
    server.Serve("/update/setup.exe", {200, publication.setup});
    server.Serve("/update/data.zip", {200, publication.dataZip});
    server.Serve("/update/languages.zip", {200, publication.languagesZip});
  }

  struct Outcome {
    DWORD exitCode = ~0u;
    std::vector<std::wstring> said;
  };
  // Runs Freshet from the suite's folder with its own temp folder, answers its message boxes with OK, and calls
  // `during` while it runs.
  Outcome Run(std::wstring_view argument = {}, const std::function<void(DWORD)>& during = {}) {
    std::wstring environment;
    for (const wchar_t* at = ::GetEnvironmentStringsW(); *at; at += wcslen(at) + 1) {
      const std::wstring_view entry(at);
      if (!formats::SameText(entry.substr(0, 5), L"TEMP=") && !formats::SameText(entry.substr(0, 4), L"TMP=")) {
        environment += std::wstring(entry) + L'\0';
      }
    }
    environment += L"TEMP=" + temp + L'\0' + L"TMP=" + temp + L'\0' + L'\0';
    const std::wstring program = suite + L"Freshet.exe";
    std::wstring line = L"\"" + program + L"\" " + std::wstring(argument);
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION started{};
    Outcome outcome;
    if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                          environment.data(), nullptr, &startup, &started)) {
      ADD_FAILURE() << "Freshet did not start";
      return outcome;
    }
    platform::Handle process(started.hProcess), thread(started.hThread);
    test::PumpUntil(
        [&] {
          for (const HWND box : WindowsOf(started.dwProcessId, L"#32770")) {
            outcome.said.push_back(StaticTexts(box));
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
          }
          if (during) during(started.dwProcessId);
          return ::WaitForSingleObject(process.Get(), 100) == WAIT_OBJECT_0;
        },
        std::chrono::seconds(60));
    if (::WaitForSingleObject(process.Get(), 0) != WAIT_OBJECT_0) {
      ADD_FAILURE() << "Freshet did not end";
      ::TerminateProcess(process.Get(), 1);
    }
    ::GetExitCodeProcess(process.Get(), &outcome.exitCode);
    return outcome;
  }

  test::ScratchFolder scratch;
  const std::wstring suite = scratch / L"suite\\", temp = scratch / L"temp\\";
  test::LoopbackServer server;
  publisher::SigningKey key;
  std::string fixture;
  platform::Handle integrator;
};

TEST_F(FreshetRun, SaysSoWhenAllIsUpToDateAndChangesNothing) {
  Publish({});
  const auto before = Contents(suite);
  const auto values = SettingsValues();
  const Outcome outcome = Run();
  EXPECT_THAT(outcome.said, ElementsAre(Text(text::UpToDate, L"Tolvane Utilities")));
  EXPECT_EQ(Contents(suite), before);
  EXPECT_EQ(SettingsValues(), values);
  EXPECT_THAT(Marks(), IsEmpty());
  EXPECT_TRUE(SuiteProgramRuns());
  EXPECT_EQ(server.Requests("/update/setup.exe"), 0);
}

TEST_F(FreshetRun, StartsTheNewInstallerAndOnlyThenEndsTheSuitesPrograms) {
  Publish({.version = "2.0"});
  const Outcome outcome = Run();
  EXPECT_THAT(outcome.said, IsEmpty());
  ASSERT_TRUE(test::PumpUntil([] { return !Marks().empty(); }));
  const std::vector<std::wstring> marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_TRUE(marks[0].starts_with(L"tusetup")) << Narrow(marks[0]);
  EXPECT_TRUE(test::PumpUntil([this] { return !SuiteProgramRuns(); }));
  const auto values = SettingsValues();
  EXPECT_EQ(values.at(L"UpdateVer"), L"2.0");
  EXPECT_TRUE(values.at(L"UpdateFile").starts_with(temp + L"tusetup"));
  EXPECT_EQ(ReadAll(values.at(L"UpdateFile")), fixture);
  EXPECT_FALSE(values.at(L"UpdateDate").empty());
  EXPECT_EQ(values.at(L"Version"), L"1.0");
}

TEST_F(FreshetRun, UnpacksNewDataAndLanguagesAndRemembersTheirVersions) {
  Publish({.data = "r2", .languages = "l2"});
  const Outcome outcome = Run();
  EXPECT_THAT(outcome.said, ElementsAre(Text(text::PackagesUpdated, L"https://www.tolvane.example/")));
  EXPECT_EQ(ReadAll(suite + L"data\\new.txt"), "fresh");
  EXPECT_EQ(ReadAll(suite + L"data\\sub\\deep.txt"), "deeper");
  EXPECT_EQ(ReadAll(suite + L"languages\\extra.lng"), "[Language]\r\n");
  const auto values = SettingsValues();
  EXPECT_EQ(values.at(L"RefVersion"), L"r2");
  EXPECT_EQ(values.at(L"LngVersion"), L"l2");
  EXPECT_FALSE(values.at(L"UpdateDate").empty());
  EXPECT_FALSE(values.contains(L"UpdateFile"));
  EXPECT_TRUE(SuiteProgramRuns());
}

TEST_F(FreshetRun, FetchesNothingUntilAPublisherKeyIsSet) {
  WriteSettings(false);
  Publish({.version = "2.0"});
  const Outcome outcome = Run();
  EXPECT_THAT(outcome.said, ElementsAre(Text(text::NotSetUp)));
  EXPECT_EQ(server.AllRequests(), 0);
  EXPECT_THAT(Marks(), IsEmpty());
}

// Each answer that is not the publisher's whole and signed one: nothing runs, and nothing in the suite, its
// settings or the temp folder changes, but for the saved version file when that one was sound.
TEST_F(FreshetRun, RunsAndChangesNothingAfterAHostileAnswer) {
  const std::string evil = fixture + "changed";
  struct Case {
    const char* what;
    std::function<void(FreshetRun&)> serve;
    bool cancel = false;
  };
  const Case cases[] = {
      {"a 404 page for the version file",
       [](FreshetRun& run) {
         run.Publish({.version = "2.0"});
         run.server.Serve("/update/version.ini", {404, "<html>Not here</html>"});
       }},
      {"a 404 page for the installer",
       [](FreshetRun& run) {
         run.Publish({.version = "2.0"});
         run.server.Serve("/update/setup.exe", {404, "<html>Not here</html>"});
       }},
      {"a truncated installer",
       [](FreshetRun& run) {
         run.Publish({.version = "2.0"});
         run.server.Serve("/update/setup.exe", {200, run.fixture, run.fixture.size() / 2});
       }},
      {"an installer with another hash",
       [&](FreshetRun& run) {
         run.Publish({.version = "2.0"});
         run.server.Serve("/update/setup.exe", {200, evil});
       }},
      {"a version file changed after signing",
       [&](FreshetRun& run) {
         run.Publish({.version = "2.0", .afterSigning = [&](std::string& file) {
                        const size_t at = file.find("ProSha256=") + 10;
                        file.replace(at, 64, Sha(evil));
                      }});
         run.server.Serve("/update/setup.exe", {200, evil});
       }},
      {"a version file without the installer's hash",
       [](FreshetRun& run) {
         run.Publish({.version = "2.0", .beforeSigning = [](std::string& text) {
                        const size_t at = text.find("ProSha256=");
                        text.erase(at, text.find('\n', at) + 1 - at);
                      }});
       }},
      {"a data package with an entry named ..\\x",
       [](FreshetRun& run) {
         run.Publish({.data = "r2", .dataZip = Zip({{L"ok.txt", "fine"}, {L"..\\x", "escaped"}})});
       }},
      {"a stalled installer, then cancelled",
       [](FreshetRun& run) {
         // Long enough that the window shows some progress before the stall.
         const std::string padded = run.fixture + std::string(400'000, 'x');
         run.Publish({.version = "2.0", .setup = padded});
         run.server.Serve("/update/setup.exe", {200, padded, {}, 200'000});
       },
       true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    each.serve(*this);
    const auto suiteBefore = Contents(suite);
    const auto values = SettingsValues();
    bool clicked = false;
    std::optional<std::chrono::steady_clock::time_point> stalled;
    const Outcome outcome = Run({}, [&](DWORD process) {
      if (!each.cancel || clicked || !server.Stalled()) return;
      // Long enough for the window to show the rate and the time left.
      if (!stalled) stalled = std::chrono::steady_clock::now();
      if (std::chrono::steady_clock::now() - *stalled < std::chrono::milliseconds(2500)) return;
      for (const HWND window : WindowsOf(process, L"TolvaneForm")) {
        if (const HWND button = test::FindChild(window, Text(text::Close))) {
          test::Screenshot(window, L"freshet_stalled");
          ::PostMessageW(button, BM_CLICK, 0, 0);
          clicked = true;
        }
      }
    });
    server.Release();
    if (each.cancel) {
      EXPECT_TRUE(clicked);
      EXPECT_THAT(outcome.said, IsEmpty());
    } else {
      EXPECT_THAT(outcome.said, ElementsAre(Text(text::CheckFailed, L"https://www.tolvane.example/")));
    }
    test::Pump(std::chrono::milliseconds(300));
    EXPECT_THAT(Marks(), IsEmpty());
    EXPECT_TRUE(SuiteProgramRuns());
    EXPECT_EQ(Contents(suite), suiteBefore);
    EXPECT_FALSE(platform::FileExists(scratch / L"x"));
    EXPECT_EQ(SettingsValues(), values);
    for (const auto& [name, content] : Contents(temp)) {
      EXPECT_EQ(name, L"~tolvaneutilities-version.dat");
    }
    for (const auto& [name, content] : Contents(temp)) Ignore(platform::DeleteFileOrLink(temp + name));
  }
}

}  // namespace
}  // namespace freshet

namespace freshet {
namespace {

// What a click on the tray balloon sends the icon's window.
void ClickBalloon(DWORD process) {
  for (const HWND window : WindowsOfAnyVisibility(process, L"TolvaneTrayIcon")) {
    ::PostMessageW(window, WM_APP + 0x2A1, 0, NIN_BALLOONUSERCLICK);
  }
}

// A scheduled run leaves the installer waiting; at logon it is offered again, checked again before it starts, and
// forgotten once its version is installed.
TEST_F(FreshetRun, OffersAWaitingInstallerOnlyWhileItIsTheSignedOne) {
  Publish({.version = "2.0"});
  bool clicked = false;
  // A change while it waited: the click is refused.
  Outcome outcome = Run(L"/schedulestart", [&](DWORD process) {
    const auto values = SettingsValues();
    if (clicked || !values.contains(L"UpdateFile")) return;
    const std::wstring file = values.at(L"UpdateFile");
    test::Pump(std::chrono::milliseconds(300));
    ASSERT_TRUE(platform::WriteWholeFile(file, formats::AsBytes(fixture + "changed")));
    ClickBalloon(process);
    clicked = true;
  });
  EXPECT_THAT(outcome.said, ElementsAre(Text(text::InstallerRefused, L"2.0")));
  EXPECT_THAT(Marks(), IsEmpty());
  EXPECT_TRUE(SuiteProgramRuns());

  // Whole again, it starts at logon from the balloon.
  const std::wstring waiting = SettingsValues().at(L"UpdateFile");
  ASSERT_TRUE(platform::WriteWholeFile(waiting, formats::AsBytes(fixture)));
  outcome = Run(L"/initstart", [](DWORD process) { ClickBalloon(process); });
  EXPECT_THAT(outcome.said, IsEmpty());
  EXPECT_TRUE(test::PumpUntil([] { return !Marks().empty(); }));
  EXPECT_TRUE(test::PumpUntil([this] { return !SuiteProgramRuns(); }));
  EXPECT_EQ(server.Requests("/update/setup.exe"), 1);

  // Once the suite says 2.0, the installer is not offered again, and the check finds all up to date.
  auto root = platform::RegKey::Create(HKEY_CURRENT_USER, foundation::kSettingsRoot);
  ASSERT_TRUE(root && root->WriteString(L"Version", L"2.0"));
  outcome = Run(L"/initstart");
  EXPECT_THAT(outcome.said, ElementsAre(Text(text::UpToDate, L"Tolvane Utilities")));
  EXPECT_FALSE(SettingsValues().contains(L"UpdateFile"));
  EXPECT_FALSE(platform::FileExists(waiting));
}

}  // namespace
}  // namespace freshet

namespace freshet {
namespace {

// A waiting installer that was let through is the file that was checked until its process has started: while it is
// held, nobody can write, replace or delete it.
TEST_F(FreshetRun, NobodyChangesTheCheckedInstallerWhileItIsHeld) {
  const std::string sha = Sha(fixture);
  const std::string text =
      "[Version]\r\nProVersion=2.0\r\nProUpdateUrl=http://127.0.0.1/s\r\nProSha256=" + sha +
      "\r\nRefVersion=r1\r\nRefUpdateUrl=http://127.0.0.1/r\r\nRefSha256=" + sha +
      "\r\n\r\n[Languages]\r\nUpdateDate=l1\r\nUpdateUrl=http://127.0.0.1/l\r\nUpdateSha256=" + sha + "\r\n\r\n";
  ASSERT_TRUE(platform::WriteWholeFile(VersionFilePath(temp), formats::AsBytes(key.SignText(text))));
  const std::wstring installer = NewInstallerPath(temp, 3), other = temp + L"other.exe";
  ASSERT_TRUE(platform::WriteWholeFile(installer, formats::AsBytes(fixture)));
  ASSERT_TRUE(platform::WriteWholeFile(other, formats::AsBytes(fixture + "changed")));
  UpdateSetup setup{suite, temp, {}, key.Public()};
  {
    auto held = HoldCheckedInstaller(setup, installer, L"2.0");
    ASSERT_TRUE(held);
    const HANDLE writer =
        ::CreateFileW(installer.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    if (writer != INVALID_HANDLE_VALUE) ::CloseHandle(writer);
    EXPECT_FALSE(::MoveFileExW(other.c_str(), installer.c_str(), MOVEFILE_REPLACE_EXISTING));
    // Nor moved away, to make room for another under its name.
    EXPECT_FALSE(::MoveFileExW(installer.c_str(), (temp + L"moved.exe").c_str(), 0));
    EXPECT_FALSE(::DeleteFileW(installer.c_str()));
    EXPECT_EQ(ReadAll(installer), fixture);
  }
  // Let go, it is an ordinary file again; changed, it is refused.
  ASSERT_TRUE(platform::WriteWholeFile(installer, formats::AsBytes(fixture + "changed")));
  EXPECT_EQ(HoldCheckedInstaller(setup, installer, L"2.0").Error(), error::Checksum);
}

// A file that the settings name as the waiting installer but that is not this program's own download is forgotten
// with the installed version, never deleted.
TEST_F(FreshetRun, DeletesOnlyItsOwnDownloadOnceTheWaitingVersionIsInstalled) {
  Publish({});
  const std::wstring own = NewInstallerPath(temp, 7), foreign = scratch / L"keep\\setup.exe",
                     lookalike = temp + L"setup.exe";
  for (const std::wstring& file : {own, foreign, lookalike}) {
    ASSERT_TRUE(platform::CreateFolders(platform::ParentFolder(file)));
    ASSERT_TRUE(platform::WriteWholeFile(file, formats::AsBytes(fixture)));
  }
  for (const std::wstring& file : {foreign, lookalike, own}) {
    SCOPED_TRACE(Narrow(file));
    auto root = platform::RegKey::Create(HKEY_CURRENT_USER, foundation::kSettingsRoot);
    ASSERT_TRUE(root && root->WriteString(L"UpdateFile", file) && root->WriteString(L"UpdateVer", L"1.0"));
    const Outcome outcome = Run(L"/initstart");
    EXPECT_THAT(outcome.said, ElementsAre(Text(text::UpToDate, L"Tolvane Utilities")));
    EXPECT_FALSE(SettingsValues().contains(L"UpdateFile"));
    EXPECT_FALSE(SettingsValues().contains(L"UpdateVer"));
    EXPECT_EQ(platform::FileExists(file), file != own);
  }
}

// A package that fails while its files take their places puts back every file that it had already replaced, and
// neither a failed nor a whole one touches a file that it does not name, whatever that file is called.
TEST_F(FreshetRun, APackageThatFailsHalfWayLeavesTheOldFilesAsTheyWere) {
  const std::wstring data = scratch / L"unpacked\\";
  ASSERT_TRUE(platform::CreateFolders(data));
  const std::wstring pid = std::to_wstring(::GetCurrentProcessId());
  ASSERT_TRUE(platform::WriteWholeFile(data + L"a.txt", formats::AsBytes(std::string("old a"))));
  ASSERT_TRUE(platform::WriteWholeFile(data + L"b.txt", formats::AsBytes(std::string("old b"))));
  // Names that a file kept aside might have had.
  for (const std::wstring& name :
       {std::wstring(L"a.txt.tolvane-old"), std::wstring(L"a.txt.old"), L"a.txt." + pid + L"-0.old"}) {
    ASSERT_TRUE(platform::WriteWholeFile(data + name, formats::AsBytes(std::string("the user's"))));
  }
  const std::string package = Zip(
      {{L"a.txt", "new a"}, {L"b.txt", "new b"}, {L"c.txt", "new c"}, {L"b.txt." + pid + L"-0.old", "new aside-like"}});
  const std::wstring file = temp + L"~tolvane_ref.dat";
  ASSERT_TRUE(platform::WriteWholeFile(file, formats::AsBytes(package)));
  const auto sha256 = formats::HashSha256(formats::AsBytes(package));
  const std::map<std::wstring, std::string> before = Contents(data);
  {
    // Another program has b.txt open and lets nobody replace it.
    auto busy = platform::File::Open(data + L"b.txt", platform::File::kReadLocked);
    ASSERT_TRUE(busy);
    EXPECT_FALSE(InstallPackage(file, data, sha256));
  }
  EXPECT_EQ(Contents(data), before);
  // Once it is free, the package goes in whole.
  EXPECT_TRUE(InstallPackage(file, data, sha256));
  std::map<std::wstring, std::string> after = before;
  after[L"a.txt"] = "new a";
  after[L"b.txt"] = "new b";
  after[L"c.txt"] = "new c";
  after[L"b.txt." + pid + L"-0.old"] = "new aside-like";
  EXPECT_EQ(Contents(data), after);
}

// A body longer than the download may bring fails before it fills the disk, and leaves no file, whether the server
// declares its length or not.
TEST_F(FreshetRun, ADownloadStopsAtItsLimit) {
  for (const bool declared : {true, false}) {
    SCOPED_TRACE(declared ? "declared length" : "no length");
    server.Serve("/big.bin", {.body = std::string(300'000, 'x'), .declareLength = declared});
    const std::wstring file = temp + L"big.bin";
    DownloadOptions options;
    options.limit = 100'000;
    const Downloaded refused = DownloadFile(server.Url("/big.bin"), file, options);
    EXPECT_EQ(refused.result, DownloadResult::kFailed);
    EXPECT_EQ(refused.why, error::TooLarge);
    for (const auto& [name, content] : Contents(temp)) EXPECT_FALSE(name.starts_with(L"big.bin")) << Narrow(name);
    options.limit = 300'000;
    EXPECT_EQ(DownloadFile(server.Url("/big.bin"), file, options).result, DownloadResult::kDone);
    EXPECT_EQ(ReadAll(file).size(), 300'000u);
    ASSERT_TRUE(platform::DeleteFileOrLink(file));
  }
}

}  // namespace
}  // namespace freshet
