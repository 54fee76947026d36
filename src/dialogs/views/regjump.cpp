#include "dialogs/views/regjump.h"

#include <commctrl.h>
#include <shellapi.h>

#include <thread>

#include "formats/strings.h"
#include "foundation/globals.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "ui/app.h"

namespace dialogs {
namespace {

struct Root {
  std::wstring_view name;
  int code;
  HKEY key;
};
// In the order in which the beginnings are tried.
const Root kRoots[] = {
    {L"HKEY_LOCAL_MACHINE", 3, HKEY_LOCAL_MACHINE},   {L"HKEY_CURRENT_USER", 2, HKEY_CURRENT_USER},
    {L"HKEY_CLASSES_ROOT", 1, HKEY_CLASSES_ROOT},     {L"HKEY_USERS", 5, HKEY_USERS},
    {L"HKEY_CURRENT_CONFIG", 4, HKEY_CURRENT_CONFIG}, {L"HKEY_DYN_DATA", 6, HKEY_DYN_DATA},
};

constexpr std::chrono::milliseconds kPause{750};

HWND FindEditor() { return ::FindWindowW(L"RegEdit_RegEdit", nullptr); }

// Serves this thread's messages meanwhile, so that the program's own windows stay drawn.
void Wait(std::chrono::milliseconds time) {
  const auto until = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < until) {
    ui::ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

HWND StartEditor(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  SHELLEXECUTEINFOW start{sizeof start};
  start.fMask = SEE_MASK_NOCLOSEPROCESS;
  // Windows Vista and later ask for elevation this way; the editor needs it for most of the machine's keys.
  start.lpVerb = foundation::Globals().osMajor >= 6 ? L"runas" : L"open";
  start.lpFile = L"regedit.exe";
  start.nShow = SW_SHOWNORMAL;
  if (!::ShellExecuteExW(&start)) return nullptr;
  const platform::Handle process(start.hProcess);
  if (process) ::WaitForInputIdle(process.Get(), static_cast<DWORD>(limit.count()));
  // The editor may be idle before its window exists, and an elevated one answers no wait at all.
  for (;;) {
    if (const HWND editor = FindEditor()) return editor;
    if (std::chrono::steady_clock::now() >= deadline) return nullptr;
    if (process && ::WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0) return nullptr;
    Wait(std::chrono::milliseconds(100));
  }
}

struct Search {
  const wchar_t* className;
  HWND found;
};

BOOL CALLBACK FindClassChild(HWND child, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  wchar_t name[64];
  if (::GetClassNameW(child, name, 64) && ::lstrcmpiW(name, search.className) == 0) {
    search.found = child;
    return FALSE;
  }
  return TRUE;
}

// The first window of the class anywhere below `parent`: some editors keep their panes in a window of their own.
HWND FindBelow(HWND parent, const wchar_t* className) {
  Search search{className, nullptr};
  ::EnumChildWindows(parent, &FindClassChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND Focused(HWND parent, const wchar_t* className) {
  const HWND child = FindBelow(parent, className);
  if (child) {
    ::BringWindowToTop(child);
    ::SetFocus(child);
  }
  return child;
}

}  // namespace

RegistryPath SplitRegistryPath(std::wstring_view path) {
  const std::wstring upper = formats::Upper(path);
  for (const Root& root : kRoots) {
    if (!upper.starts_with(root.name)) continue;
    RegistryPath split;
    const std::wstring prefix = std::wstring(root.name) + L"\\";
    const size_t at = formats::FindText(path, prefix);
    split.rest = at == std::wstring_view::npos
                     ? std::wstring(path.substr(root.name.size()))
                     : std::wstring(path.substr(0, at)) + std::wstring(path.substr(at + prefix.size()));
    split.root = root.key;
    // Only a key that is there, and that the user may change, is worth the editor's while.
    if (!platform::RegKey::Open(root.key, split.rest, KEY_ALL_ACCESS)) return {};
    split.code = root.code;
    return split;
  }
  return {};
}

bool JumpToRegistryKey(std::wstring_view path, std::wstring_view valueName, std::chrono::milliseconds limit) {
  if (SplitRegistryPath(path).code == 0) return false;
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  const bool pauses = ::EnumDisplaySettingsW(nullptr, 0, &mode) && mode.dmBitsPerPel > 8;
  const auto pause = [&] {
    if (pauses) Wait(kPause);
  };

  HWND editor = FindEditor();
  if (!editor) editor = StartEditor(limit);
  if (!editor) return false;
  ::ShowWindow(editor, ::IsIconic(editor) ? SW_RESTORE : SW_SHOW);
  ::SetForegroundWindow(editor);
  const HWND tree = Focused(editor, WC_TREEVIEWW);
  if (!tree) return false;
  for (int i = 0; i < 31; ++i) ::SendMessageW(tree, WM_KEYDOWN, VK_LEFT, 0);
  pause();

  WPARAM last = 0;
  const std::wstring walk = L"\\" + std::wstring(path);
  for (const wchar_t c : walk) {
    if (c == L'\\') {
      last = VK_RIGHT;
      ::SendMessageW(tree, WM_KEYDOWN, VK_RIGHT, 0);
      pause();
    } else {
      last = formats::Upper(c);
      ::SendMessageW(tree, WM_CHAR, last, 0);
    }
  }
  ::SendMessageW(tree, WM_LBUTTONDOWN, last, 0);

  if (!valueName.empty()) {
    if (const HWND list = Focused(editor, WC_LISTVIEWW)) {
      Wait(std::chrono::seconds(1));
      ::SendMessageW(list, WM_KEYDOWN, VK_HOME, 0);
      for (const wchar_t c : valueName) ::SendMessageW(list, WM_CHAR, formats::Upper(c), 0);
    }
  }
  ::SetForegroundWindow(editor);
  ::SetFocus(editor);
  return true;
}

}  // namespace dialogs
