// Every program of the distribution folder, started as a user or Windows starts it: it shows its window (or does its
// work and ends), closes on WM_CLOSE with exit code 0, and leaves no process behind. Then the same starts in portable
// mode and with damaged rule lists and settings, where a clear message or a sound default is right and a crash, a
// hang or a silent end is wrong.
#include "platform/win.h"
// After <windows.h>.
#include <tlhelp32.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "formats/strings.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/walk.h"
#include "support/support.h"

namespace {

using namespace std::chrono_literals;
using namespace std::string_view_literals;
using Clock = std::chrono::steady_clock;

const std::wstring kFolder = L"C:\\Tolvane\\";

enum class Kind {
  // Shows its main window and ends when that closes.
  kWindow,
  // Has no window: does its work and ends by itself.
  kWork,
  // The front of a program that the suite builds (a self-joining or self-decrypting file). Started bare, as a user
  // may start the copy in the folder, it says that it holds nothing and ends with its error code.
  kBareFront,
};

struct Program {
  std::wstring_view file, arguments;
  Kind kind;
  // Programs that it starts as part of its work, which then run on by design, blank-separated.
  std::wstring_view starts = {};
  // Its first window has one main action (or an OK), which Enter presses: a default button.
  bool mainAction = false;
};

// Everything that the folder ships; a program that is not named here fails the test rather than go unstarted.
constexpr Program kPrograms[] = {
    {L"Integrator.exe", L"", Kind::kWindow},
    {L"Brisola.exe", L"", Kind::kWindow},
    {L"Freshet.exe", L"", Kind::kWindow},
    {L"Initialize.exe", L"", Kind::kWork, L"Integrator.exe Freshet.exe"},
    {L"Corvand.exe", L"", Kind::kWindow},
    {L"Fenlow.exe", L"", Kind::kWindow},
    {L"Geminor.exe", L"", Kind::kWindow},
    {L"Hollin.exe", L"", Kind::kWindow},
    {L"Pathwell.exe", L"", Kind::kWindow},
    {L"Scarrow.exe", L"", Kind::kWindow, {}, true},
    {L"uninstaller.exe", L"", Kind::kWindow},
    {L"Compacta.exe", L"", Kind::kWindow, {}, true},
    {L"Dromil.exe", L"", Kind::kWindow},
    {L"Lumora.exe", L"", Kind::kWindow, {}, true},
    {L"Menovia.exe", L"", Kind::kWindow},
    {L"Orvane.exe", L"", Kind::kWindow},
    {L"startup.exe", L"", Kind::kWindow},
    {L"Toolrack.exe", L"", Kind::kWindow},
    {L"Guardel.exe", L"", Kind::kWindow, {}, true},
    {L"Slivary.exe", L"", Kind::kWindow, {}, true},
    {L"undelete.exe", L"", Kind::kWindow},
    {L"Vaultra.exe", L"", Kind::kWindow, {}, true},
    {L"Wispen.exe", L"", Kind::kWindow, {}, true},
    {L"joinexe.exe", L"", Kind::kBareFront},
    {L"encryptexe.exe", L"", Kind::kBareFront},
};

std::string Narrow(std::wstring_view text) { return formats::ToUtf8(text); }

bool Shipped(std::wstring_view file) {
#ifndef SHIPS_INITIALIZE
  // The logon program is built with its own folder; until then the folder has no copy of it.
  if (formats::SameText(file, L"Initialize.exe")) return false;
#endif
  (void)file;
  return true;
}

// What one start showed and how it ended.
struct Seen {
  bool started = false, window = false, ended = false;
  DWORD code = STILL_ACTIVE;
  std::wstring caption;
  // Of the first window: what a keyboard user misses in it.
  std::vector<std::wstring> faults;
  std::vector<std::wstring> boxes;
  std::vector<std::wstring> leftovers;
};

struct WindowSearch {
  DWORD process;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectVisible(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner == search.process && ::IsWindowVisible(window)) search.found.push_back(window);
  return TRUE;
}

std::vector<HWND> VisibleWindowsOf(DWORD process) {
  WindowSearch search{process, {}};
  ::EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool IsDialogBox(HWND window) {
  wchar_t name[16] = {};
  ::GetClassNameW(window, name, 16);
  return std::wstring_view(name) == L"#32770";
}

// The box's caption and its text, which a message box keeps in the static control 0xFFFF.
std::wstring BoxText(HWND box) {
  std::wstring text = test::TextOf(box) + L": ";
  if (HWND label = ::GetDlgItem(box, 0xFFFF)) return text + test::TextOf(label);
  for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    text += test::TextOf(child) + L" ";
  }
  return text;
}

// Answers as a careful user would: Cancel or No where the box has one, else OK.
void Dismiss(HWND box) {
  for (int id : {IDCANCEL, IDNO, IDOK}) {
    if (HWND button = ::GetDlgItem(box, id)) {
      ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
      return;
    }
  }
  ::PostMessageW(box, WM_CLOSE, 0, 0);
}

// The suite's processes other than this one; each is ended, so that one stray process spoils only its own start.
std::vector<std::wstring> EndLeftovers() {
  std::vector<std::wstring> left;
  platform::Handle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot || snapshot.Get() == INVALID_HANDLE_VALUE) return left;
  PROCESSENTRY32W entry{sizeof entry};
  for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more; more = ::Process32NextW(snapshot.Get(), &entry)) {
    if (entry.th32ProcessID == ::GetCurrentProcessId()) continue;
    const bool ours = std::any_of(std::begin(kPrograms), std::end(kPrograms), [&](const Program& program) {
      return formats::SameText(program.file, entry.szExeFile);
    });
    if (!ours) continue;
    left.push_back(entry.szExeFile);
    if (platform::Handle process{::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID)}) {
      ::TerminateProcess(process.Get(), 99);
      ::WaitForSingleObject(process.Get(), 10000);
    }
  }
  return left;
}

// Starts the program, closes its first window with WM_CLOSE and answers every message box it shows on the way.
Seen StartAndClose(const Program& program, std::wstring_view screenshot = {}) {
  Seen seen;
  std::wstring line = L"\"" + kFolder + std::wstring(program.file) + L"\"";
  if (!program.arguments.empty()) line += L" " + std::wstring(program.arguments);
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION info{};
  const auto start = [&] {
    return ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, kFolder.c_str(), &startup,
                            &info) != FALSE;
  };
  // Right after the programs of an earlier run have ended, Wine now and then refuses one start with an internal
  // error; a second try a moment later tells that apart from a program that cannot start.
  bool created = start();
  if (!created && ::GetLastError() == ERROR_INTERNAL_ERROR) {
    ::Sleep(1000);
    created = start();
  }
  if (!created) {
    seen.code = ::GetLastError();
    return seen;
  }
  seen.started = true;
  ::CloseHandle(info.hThread);
  platform::Handle process(info.hProcess);

  // Generous: seven other builds may share the machine, and some programs fill their lists before they show.
  const auto limit = Clock::now() + 120s;
  std::optional<Clock::time_point> closedAt;
  std::set<HWND> answered, closed;
  while (Clock::now() < limit) {
    if (::WaitForSingleObject(process.Get(), 100) == WAIT_OBJECT_0) {
      seen.ended = true;
      break;
    }
    for (HWND window : VisibleWindowsOf(info.dwProcessId)) {
      if (IsDialogBox(window)) {
        if (answered.insert(window).second) seen.boxes.push_back(BoxText(window));
        Dismiss(window);
        continue;
      }
      // A window that a modal one disabled waits for that one; a program may open one at start, over its main
      // window, and then both are closed in turn.
      if (!::IsWindowEnabled(window) || closed.contains(window)) continue;
      if (!seen.window) {
        seen.window = true;
        seen.caption = test::TextOf(window);
        seen.faults = test::KeyboardFaults(window, program.mainAction);
        if (!screenshot.empty()) {
          // Time to fill its lists and paint, so that the picture shows what a user sees first.
          test::Pump(1500ms);
          test::Screenshot(window, screenshot);
        }
      }
      closed.insert(window);
      ::PostMessageW(window, WM_CLOSE, 0, 0);
      closedAt = Clock::now();
      break;
    }
    // A window that hides on WM_CLOSE instead of ending the program counts as a hang.
    if (closedAt && Clock::now() - *closedAt > 30s) break;
  }
  if (!seen.ended) {
    ::TerminateProcess(process.Get(), 98);
    ::WaitForSingleObject(process.Get(), 10000);
  }
  ::GetExitCodeProcess(process.Get(), &seen.code);
  // A program that started another one has had the time of its own close to end it.
  for (std::wstring& left : EndLeftovers()) {
    const bool started = std::ranges::any_of(formats::Split(std::wstring(program.starts), L' '),
                                             [&](const auto& file) { return formats::SameText(file, left); });
    if (!started) seen.leftovers.push_back(std::move(left));
  }
  return seen;
}

std::string Describe(const Program& program, const Seen& seen) {
  std::string text = Narrow(program.file) + (seen.started ? "" : " did not start") +
                     (seen.window ? " showed \"" + Narrow(seen.caption) + "\"" : " showed no window") +
                     (seen.ended ? "" : ", did not end") + ", exit code " + std::to_string(seen.code);
  for (const std::wstring& box : seen.boxes) text += "\n  said: " + Narrow(box);
  for (const std::wstring& left : seen.leftovers) text += "\n  left running: " + Narrow(left);
  return text;
}

// The programs of the folder, each with its row; a file without a row fails.
std::vector<Program> ProgramsInFolder() {
  std::vector<Program> programs;
  std::vector<std::wstring> files;
  EXPECT_TRUE(platform::Walk(kFolder, {.recurse = false}, [&](const platform::WalkEntry& entry) {
    if (!entry.IsFolder() && formats::SameText(platform::ExtensionOf(entry.path), L".exe")) {
      files.push_back(platform::FileNameOf(entry.path));
    }
    return platform::WalkStep::kContinue;
  }));
  for (const std::wstring& file : files) {
    // The test programs are copied in beside the suite.
    if (file.size() > 9 && formats::SameText(std::wstring_view(file).substr(file.size() - 9), L"_test.exe")) continue;
    const auto row = std::find_if(std::begin(kPrograms), std::end(kPrograms),
                                  [&](const Program& program) { return formats::SameText(program.file, file); });
    EXPECT_NE(row, std::end(kPrograms)) << Narrow(file) << " is shipped but has no row, so it would go unstarted";
  }
  for (const Program& program : kPrograms) {
    const bool there = std::any_of(files.begin(), files.end(),
                                   [&](const std::wstring& file) { return formats::SameText(program.file, file); });
    if (there) {
      programs.push_back(program);
    } else {
      EXPECT_FALSE(Shipped(program.file)) << Narrow(program.file) << " is not in the folder";
    }
  }
  return programs;
}

// What a sound start looks like for each kind.
void ExpectCleanStart(const Program& program, const Seen& seen) {
  const std::string what = Describe(program, seen);
  EXPECT_TRUE(seen.started) << what;
  EXPECT_TRUE(seen.ended) << what;
  EXPECT_THAT(seen.leftovers, testing::IsEmpty()) << what;
  switch (program.kind) {
    case Kind::kWindow:
      EXPECT_TRUE(seen.window) << what;
      EXPECT_THAT(seen.faults, testing::IsEmpty()) << what;
      EXPECT_THAT(seen.boxes, testing::IsEmpty()) << what;
      EXPECT_EQ(seen.code, 0u) << what;
      break;
    case Kind::kWork:
      EXPECT_FALSE(seen.window) << what;
      EXPECT_THAT(seen.boxes, testing::IsEmpty()) << what;
      EXPECT_EQ(seen.code, 0u) << what;
      break;
    case Kind::kBareFront:
      EXPECT_EQ(seen.boxes.size(), 1u) << what;
      EXPECT_EQ(seen.code, 2u) << what;
      break;
  }
}

// With damaged input: the window, or a message that says what is wrong; an end by a crash or a hang never.
void ExpectSoundStart(const Program& program, const Seen& seen) {
  const std::string what = Describe(program, seen);
  std::cout << what << "\n";
  EXPECT_TRUE(seen.started) << what;
  EXPECT_TRUE(seen.ended) << what;
  EXPECT_THAT(seen.leftovers, testing::IsEmpty()) << what;
  // An exception ends a process with its code, which is far above any code that a program returns.
  EXPECT_LT(seen.code, 0x100u) << what;
  if (program.kind == Kind::kWindow) {
    EXPECT_TRUE(seen.window || !seen.boxes.empty()) << what << "\n  ended without a word";
    // Shown at the end of a start that went wrong, a message must say something.
    for (const std::wstring& box : seen.boxes) EXPECT_GT(box.size(), 20u) << what;
  }
}

std::vector<std::wstring> FilesIn(const std::wstring& folder) {
  std::vector<std::wstring> files;
  EXPECT_TRUE(platform::Walk(folder, {}, [&](const platform::WalkEntry& entry) {
    if (!entry.IsFolder()) files.emplace_back(entry.path);
    return platform::WalkStep::kContinue;
  }));
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadAll(const std::wstring& path) {
  const formats::Bytes bytes = test::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void WriteAll(const std::wstring& path, std::string_view content) {
  ASSERT_TRUE(platform::WriteWholeFile(path, formats::AsBytes(content))) << Narrow(path);
}

// Every value below the key, rewritten with a type that its reader does not expect.
void MistypeValues(HKEY root, const std::wstring& path, int& changed) {
  auto key = platform::RegKey::Open(root, path, KEY_READ | KEY_WRITE);
  if (!key) return;
  if (auto values = key->Values()) {
    for (const platform::RegValue& value : *values) {
      platform::RegValue wrong{value.name, REG_SZ, {}};
      if (value.type == REG_SZ || value.type == REG_EXPAND_SZ || value.type == REG_MULTI_SZ) {
        wrong = platform::RegValue::FromInt(value.name, 0xFFFFFFFFu);
      } else {
        wrong = platform::RegValue::FromString(value.name, L"not a number \x00FF\x00FE");
      }
      if (key->Write(wrong)) ++changed;
    }
  }
  if (auto names = key->SubKeyNames()) {
    for (const std::wstring& name : *names) MistypeValues(root, path + L"\\" + name, changed);
  }
}

// The settings file with [Portable] Type=1, the switch that an unpacked copy on a stick is made with.
std::string WithPortableType(std::string settings) {
  const size_t section = settings.find("[Portable]");
  const size_t type = section == std::string::npos ? section : settings.find("Type=", section);
  if (type == std::string::npos) return settings + "\r\n[Portable]\r\nType=1\r\n";
  const size_t end = settings.find_first_of("\r\n", type);
  return settings.replace(type, end == std::string::npos ? end : end - type, "Type=1");
}

class EveryProgram : public testing::Test {
 protected:
  void SetUp() override {
    settings_ = ReadAll(kFolder + L"settings.ini");
    for (const std::wstring& file : FilesIn(kFolder + L"data\\")) lists_.emplace_back(file, ReadAll(file));
  }
  void TearDown() override {
    WriteAll(kFolder + L"settings.ini", settings_);
    for (const auto& [file, content] : lists_) WriteAll(file, content);
  }

  // Each program once, judged by `expect`.
  void StartEach(void (*expect)(const Program&, const Seen&)) {
    const std::vector<Program> programs = ProgramsInFolder();
    ASSERT_FALSE(programs.empty());
    for (const Program& program : programs) expect(program, StartAndClose(program));
  }

  std::string settings_;
  std::vector<std::pair<std::wstring, std::string>> lists_;
};

// The runs that pretend another Windows must really do so, or they would only repeat the plain run.
TEST(WindowsVersion, IsTheOneThatTheRunAskedFor) {
  const auto version = platform::QueryWindowsVersion();
  ASSERT_TRUE(version);
  std::cout << "Windows " << version->major << "." << version->minor << "\n";
  const auto asked = platform::Environment(L"WINDOWS");
  if (!asked || asked->empty()) GTEST_SKIP() << "the run asked for no version";
  if (formats::SameText(*asked, L"winxp") || formats::SameText(*asked, L"winxp64")) {
    EXPECT_EQ(version->major, 5u);
  } else if (formats::SameText(*asked, L"win10")) {
    EXPECT_EQ(version->major, 10u);
  }
}

TEST_F(EveryProgram, StartsShowsItsWorkAndEndsCleanly) {
  // The first window of each, named by the scaling and the Windows of the run.
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);
  const std::wstring run = L"-" + std::to_wstring(dpi) + platform::Environment(L"WINDOWS").value_or(L"");
  const std::vector<Program> programs = ProgramsInFolder();
  ASSERT_FALSE(programs.empty());
  for (const Program& program : programs) {
    const std::wstring name = L"start-" + std::wstring(program.file.substr(0, program.file.size() - 4)) + run;
    ExpectCleanStart(program, StartAndClose(program, name));
  }
}

TEST_F(EveryProgram, StartsInPortableModeAndKeepsItsDataInThePortableFolder) {
  ASSERT_TRUE(foundation::InitGlobals());
  const std::wstring installed = foundation::Globals().dataDir;
  ASSERT_FALSE(installed.empty());
  // An earlier start may have made the installed data folder; this one must not.
  if (platform::FolderExists(installed)) {
    ASSERT_TRUE(platform::MovePath(platform::ExcludeTrailingSlash(installed),
                                   platform::ExcludeTrailingSlash(installed) + L" before", false));
  }
  const std::wstring portable = foundation::GetPortableDataPath(kFolder);
  WriteAll(kFolder + L"settings.ini", WithPortableType(settings_));
  StartEach(ExpectCleanStart);
  EXPECT_FALSE(platform::FolderExists(installed)) << "a portable start wrote to " << Narrow(installed);
  EXPECT_TRUE(platform::FolderExists(portable)) << Narrow(portable);
}

TEST_F(EveryProgram, StartsWithDamagedRuleLists) {
  ASSERT_FALSE(lists_.empty());
  // Half of the lists cut short, the other half overwritten with bytes that are no list at all.
  for (size_t i = 0; i < lists_.size(); ++i) {
    const std::string& content = lists_[i].second;
    WriteAll(lists_[i].first, i % 2 ? content.substr(0, content.size() / 2)
                                    : std::string("\x78\x9c garbage \xff\xfe\x00\x01 not a rule list"sv));
  }
  StartEach(ExpectSoundStart);
}

TEST_F(EveryProgram, StartsWithDamagedSettings) {
  // A first start of each writes its settings, so that they can be damaged next.
  for (const Program& program : ProgramsInFolder()) (void)StartAndClose(program);
  int changed = 0;
  MistypeValues(HKEY_CURRENT_USER, std::wstring(platform::KeyPath(foundation::kSettingsRoot)), changed);
  EXPECT_GT(changed, 0);
  WriteAll(
      kFolder + L"settings.ini",
      std::string("[Special\r\ncaption\r\n=\r\n[Portable]\r\nType=maybe\r\nDataPath=\x01\xff\r\n\0\0\0\xff\xfe"sv) +
          std::string(2000, '\xa7'));
  StartEach(ExpectSoundStart);
}

}  // namespace
