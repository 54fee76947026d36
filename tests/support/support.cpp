#include "support/support.h"

#include <gdiplus.h>
#include <shlobj.h>
// After the system headers that shlobj.h brings, which it builds on.
#include <sddl.h>
#include <winioctl.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "formats/strings.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "platform/thread.h"
#include "platform/walk.h"
#include "ui/app.h"
#include "ui/message_box.h"

namespace test {
namespace {

std::wstring UniqueName(std::wstring_view prefix) {
  static std::atomic<unsigned> counter{0};
  return std::wstring(prefix) + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
}

void DeleteTree(const std::wstring& folder) {
  Ignore(platform::Walk(folder, {.afterFolders = true}, [](const platform::WalkEntry& entry) {
    if (!entry.IsFolder() || entry.IsLink()) {
      Ignore(platform::DeleteFileOrLink(entry.path));
    } else if (entry.leaving) {
      Ignore(platform::RemoveFolder(entry.path));
    }
    return platform::WalkStep::kContinue;
  }));
  Ignore(platform::RemoveFolder(folder));
}

}  // namespace

ScratchFolder::ScratchFolder() : path_(L"C:\\scratch\\" + UniqueName(L"t") + L"\\") {
  EXPECT_TRUE(platform::CreateFolders(path_));
}

ScratchFolder::~ScratchFolder() { DeleteTree(path_); }

void ScratchFolder::Write(std::wstring_view name, std::string_view content) const {
  const std::wstring path = *this / name;
  ASSERT_TRUE(platform::CreateFolders(platform::ParentFolder(path)));
  ASSERT_TRUE(platform::WriteWholeFile(path, formats::AsBytes(content)));
}

ScratchRegistry::ScratchRegistry(HKEY root) : root_(root), path_(L"Software\\TolvaneTests\\" + UniqueName(L"r")) {
  HKEY key = nullptr;
  EXPECT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  key_.Reset(key);
  EXPECT_EQ(::RegOverridePredefKey(root_, key), ERROR_SUCCESS);
}

ScratchRegistry::~ScratchRegistry() {
  ::RegOverridePredefKey(root_, nullptr);
  key_.Reset();
  Ignore(platform::DeleteKeyTree(HKEY_LOCAL_MACHINE, path_));
}

bool LockKey(HKEY root, std::wstring_view path, bool locked) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(
          locked ? L"D:(D;;KR;;;WD)(A;;KA;;;WD)" : L"D:(A;;KA;;;WD)", SDDL_REVISION_1, &descriptor, nullptr)) {
    return false;
  }
  HKEY key = nullptr;
  const std::wstring below(platform::KeyPath(path));
  LONG result = ::RegOpenKeyExW(root, below.c_str(), 0, WRITE_DAC, &key);
  if (result == ERROR_SUCCESS) {
    result = ::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor);
    ::RegCloseKey(key);
  }
  ::LocalFree(descriptor);
  return result == ERROR_SUCCESS;
}

MessageBoxes::MessageBoxes(std::vector<int> answers) : answers_(std::move(answers)) {
  ui::SetMessageBoxAnswerer([this](std::wstring_view text, std::wstring_view caption, UINT flags) {
    shown_.push_back({std::wstring(text), std::wstring(caption), flags});
    if (answers_.size() < shown_.size()) {
      ADD_FAILURE() << "unexpected message box: " << formats::ToUtf8(caption) << ": " << formats::ToUtf8(text);
      return IDCANCEL;
    }
    return answers_[shown_.size() - 1];
  });
}

MessageBoxes::~MessageBoxes() {
  EXPECT_EQ(shown_.size(), answers_.size()) << "message boxes that were expected did not appear";
  ui::SetMessageBoxAnswerer([](std::wstring_view text, std::wstring_view caption, UINT) {
    ADD_FAILURE() << "unexpected message box: " << formats::ToUtf8(caption) << ": " << formats::ToUtf8(text);
    return IDCANCEL;
  });
}

void Pump(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  PumpUntil([&] { return std::chrono::steady_clock::now() >= end; }, time + std::chrono::seconds(1));
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

std::wstring TextOf(HWND window) {
  std::wstring text(::GetWindowTextLengthW(window) + 1, L'\0');
  text.resize(::GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
  return text;
}

HWND FindChild(HWND parent, std::wstring_view caption, std::wstring_view windowClass) {
  struct Search {
    std::wstring_view caption, windowClass;
    HWND found = nullptr;
  } search{caption, windowClass};
  ::EnumChildWindows(
      parent,
      [](HWND child, LPARAM data) -> BOOL {
        auto& search = *reinterpret_cast<Search*>(data);
        wchar_t name[64] = {};
        ::GetClassNameW(child, name, 64);
        const bool classMatches = search.windowClass.empty() || formats::SameText(name, search.windowClass);
        const bool captionMatches = search.caption.empty() || formats::ReplaceText(TextOf(child), L"&", L"") ==
                                                                  formats::ReplaceText(search.caption, L"&", L"");
        if (classMatches && captionMatches) {
          search.found = child;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

namespace {

struct Awaited {
  std::wstring caption;
  std::function<void(HWND)> act;
  UINT_PTR timer = 0;
};
std::vector<std::unique_ptr<Awaited>> awaited;

BOOL CALLBACK FindShownWindow(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<std::pair<std::wstring_view, HWND>*>(data);
  if (!::IsWindowVisible(window) || TextOf(window) != search.first) return TRUE;
  search.second = window;
  return FALSE;
}

void CALLBACK LookForShownWindow(HWND, UINT, UINT_PTR timer, DWORD) {
  const auto at = std::ranges::find_if(awaited, [&](const auto& entry) { return entry->timer == timer; });
  if (at == awaited.end()) return;
  std::pair<std::wstring_view, HWND> search{(*at)->caption, nullptr};
  ::EnumThreadWindows(::GetCurrentThreadId(), FindShownWindow, reinterpret_cast<LPARAM>(&search));
  if (!search.second) return;
  // Off before acting: the action may well open a modal loop of its own, where the timer would fire again.
  ::KillTimer(nullptr, timer);
  std::shared_ptr<Awaited> entry = std::move(*at);
  awaited.erase(at);
  // Not from here: the system quietly swallows a crash inside a timer's callback, which would hide a fault of the
  // window under test.
  platform::GuiQueue::Post([entry, window = search.second] { entry->act(window); });
}

}  // namespace

void WhenShown(std::wstring_view caption, std::function<void(HWND)> act) {
  auto entry = std::make_unique<Awaited>(Awaited{std::wstring(caption), std::move(act)});
  entry->timer = ::SetTimer(nullptr, 0, 50, LookForShownWindow);
  ASSERT_NE(entry->timer, 0u);
  awaited.push_back(std::move(entry));
}

void Click(HWND button) {
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(::IsWindowEnabled(button)) << formats::ToUtf8(TextOf(button)) << " is disabled";
  ::PostMessageW(button, BM_CLICK, 0, 0);
  Pump(std::chrono::milliseconds(30));
}

void Key(UINT key) {
  const HWND focus = ::GetFocus();
  ::PostMessageW(focus, WM_KEYDOWN, key, 1);
  ::PostMessageW(focus, WM_KEYUP, key, 1 | 0xC0000000);
  for (int i = 0; i < 5; ++i) {
    ui::ProcessMessages();
    Pump(std::chrono::milliseconds(10));
  }
}

void Screenshot(HWND window, std::wstring_view name) {
  Pump(std::chrono::milliseconds(100));
  RECT bounds;
  ::GetWindowRect(window, &bounds);
  const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, width, height, screen, bounds.left, bounds.top, SRCCOPY);
  ::SelectObject(memory, old);
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  {
    Gdiplus::Bitmap image(bitmap, nullptr);
    CLSID png;
    CLSIDFromString(L"{557CF406-1A04-11D3-9A73-0000F81EF32E}", &png);
    Ignore(platform::CreateFolders(L"C:\\screenshots"));
    image.Save((L"C:\\screenshots\\" + std::wstring(name) + L".png").c_str(), &png, nullptr);
  }
  Gdiplus::GdiplusShutdown(token);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
}

std::vector<std::wstring> ClippedTexts(HWND window) {
  std::vector<std::wstring> clipped;
  ::EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        wchar_t name[64] = {};
        ::GetClassNameW(child, name, 64);
        if (!::IsWindowVisible(child) || (!formats::SameText(name, L"Static") && !formats::SameText(name, L"Button"))) {
          return TRUE;
        }
        const std::wstring text = formats::ReplaceText(TextOf(child), L"&", L"");
        if (text.empty() || text.find(L'\n') != text.npos) return TRUE;
        RECT client;
        ::GetClientRect(child, &client);
        HDC dc = ::GetDC(child);
        HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(child, WM_GETFONT, 0, 0)));
        RECT needed{0, 0, client.right, 0};
        ::DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK);
        ::SelectObject(dc, old);
        ::ReleaseDC(child, dc);
        // Buttons and check boxes need room for their frame or box as well.
        const int extra = formats::SameText(name, L"Button") ? 8 : 0;
        if (needed.bottom > client.bottom || needed.right + extra > client.right + 1) {
          reinterpret_cast<std::vector<std::wstring>*>(data)->push_back(text);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&clipped));
  return clipped;
}

formats::Bytes SystemExport(const std::wstring& key, const std::wstring& file) {
  std::wstring command = L"reg.exe export \"" + key + L"\" \"" + file + L"\" /y";
  STARTUPINFOW startup = {.cb = sizeof(STARTUPINFOW)};
  PROCESS_INFORMATION started = {};
  // Under load Wine now and then fails to start a process at the first try.
  bool startedOnce = false;
  for (int attempt = 0; attempt < 5 && !startedOnce; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    startedOnce = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                                   &startup, &started);
  }
  if (!startedOnce) {
    ADD_FAILURE() << "reg.exe did not start: " << ::GetLastError();
    return {};
  }
  const platform::Handle process(started.hProcess), thread(started.hThread);
  EXPECT_EQ(::WaitForSingleObject(process.Get(), 60'000), WAIT_OBJECT_0);
  DWORD code = 1;
  EXPECT_TRUE(::GetExitCodeProcess(process.Get(), &code));
  EXPECT_EQ(code, 0u) << formats::ToUtf8(command);
  return ReadFileBytes(file);
}

void WriteShortcut(const std::wstring& file, const std::wstring& target, const std::wstring& description) {
  // A helper of its own, it does not lean on the thread that calls it.
  const platform::ComScope com;
  platform::ComPtr<IShellLinkW> link;
  ASSERT_TRUE(
      SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid())));
  link->SetPath(target.c_str());
  if (!description.empty()) link->SetDescription(description.c_str());
  platform::ComPtr<IPersistFile> persist;
  ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, persist.PutVoid())));
  ASSERT_TRUE(platform::CreateFolders(platform::ParentFolder(file)));
  if (file.size() < MAX_PATH) {
    ASSERT_TRUE(SUCCEEDED(persist->Save(file.c_str(), TRUE)));
    return;
  }
  wchar_t temp[MAX_PATH] = {};
  ASSERT_NE(::GetTempPathW(MAX_PATH, temp), 0u);
  const std::wstring shortPlace = std::wstring(temp) + L"shortcut being written.lnk";
  ASSERT_TRUE(SUCCEEDED(persist->Save(shortPlace.c_str(), TRUE)));
  ASSERT_TRUE(platform::MovePath(shortPlace, file, false));
}

std::string PackedRuleList(std::string_view text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string packed(size, '\0');
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                      static_cast<uLong>(text.size()), 9),
            Z_OK);
  packed.resize(size);
  return "TU" + packed;
}

formats::Bytes ReadFileBytes(std::wstring_view path) {
  auto bytes = platform::ReadWholeFile(path);
  EXPECT_TRUE(bytes) << formats::ToUtf8(path) << ": " << formats::ToUtf8(platform::ErrorText(bytes.Error()));
  return bytes.Or({});
}

bool MakeSparse(const std::wstring& path, uint64_t size) {
  if (!platform::CreateFolders(platform::ParentFolder(path))) return false;
  auto file = platform::File::Open(path, platform::File::kCreate);
  if (!file) return false;
  DWORD returned = 0;
  ::DeviceIoControl(file->Handle(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  return ::SetFilePointerEx(file->Handle(), end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file->Handle());
}

ShellConfirmation::ShellConfirmation(int answer)
    : thread_([this, answer] {
        while (!done_) {
          const HWND box = ::FindWindowW(L"#32770", nullptr);
          DWORD process = 0;
          if (box && ::GetWindowThreadProcessId(box, &process) && process == ::GetCurrentProcessId() &&
              ::IsWindowVisible(box)) {
            ::PostMessageW(box, WM_COMMAND, answer, 0);
            ++answered;
          }
          ::Sleep(50);
        }
      }) {}

ShellConfirmation::~ShellConfirmation() {
  done_ = true;
  thread_.join();
}

FILETIME DaysAgo(double days) {
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  const uint64_t ticks = (uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime) -
                         static_cast<uint64_t>(days * 24 * 60 * 60 * 10'000'000);
  return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

void Age(const std::wstring& path, double days) {
  // Folders open only with the backup-semantics flag.
  const HANDLE handle = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  const FILETIME time = DaysAgo(days);
  EXPECT_TRUE(::SetFileTime(handle, nullptr, nullptr, &time));
  ::CloseHandle(handle);
}

}  // namespace test
