// For tests that run under Wine: scratch folders and registry roots, answered message boxes, and a window driver.
#pragma once

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "formats/bytes.h"
#include "platform/registry.h"

namespace test {

// A new empty folder on C: that goes away with this object.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;

  // With a trailing backslash.
  const std::wstring& Path() const { return path_; }
  std::wstring operator/(std::wstring_view name) const { return path_ + std::wstring(name); }
  // Writes a file, making its folders.
  void Write(std::wstring_view name, std::string_view content) const;

 private:
  std::wstring path_;
};

// While it lives, the predefined root (HKEY_CURRENT_USER by default) is a new empty key of its own.
class ScratchRegistry {
 public:
  explicit ScratchRegistry(HKEY root = HKEY_CURRENT_USER);
  ~ScratchRegistry();
  ScratchRegistry(const ScratchRegistry&) = delete;

  // The real key behind the root, as the system's registry tool names it: a process of its own sees it only there.
  // Made while HKEY_LOCAL_MACHINE was itself overridden, it lies below that scratch key instead.
  std::wstring Path() const { return L"HKEY_LOCAL_MACHINE\\" + path_; }

 private:
  HKEY root_;
  std::wstring path_;
  platform::KeyHandle key_;
};

// Denies everyone reading the key (a path below the root), or allows everyone all again.
bool LockKey(HKEY root, std::wstring_view path, bool locked);

// Answers the suite's message boxes in order and keeps what they said. A box beyond the answers fails the test.
class MessageBoxes {
 public:
  explicit MessageBoxes(std::vector<int> answers = {});
  ~MessageBoxes();
  struct Shown {
    std::wstring text, caption;
    UINT flags;
  };
  const std::vector<Shown>& shown() const { return shown_; }

 private:
  std::vector<int> answers_;
  std::vector<Shown> shown_;
};

// Serves messages until `done` holds or the time is up; returns whether it holds.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20));
void Pump(std::chrono::milliseconds time = std::chrono::milliseconds(50));

// Window driving: finds a child window by its caption (after "&" is dropped) or class, anywhere below `parent`.
HWND FindChild(HWND parent, std::wstring_view caption, std::wstring_view windowClass = {});
std::wstring TextOf(HWND window);
// Clicks a button as a user would and serves messages until the click has been handled.
void Click(HWND button);
// Presses a key in the focused window and serves it as the program's message loop would, forms first (Enter, Esc).
void Key(UINT key);
// Once a visible window of this thread has the caption, calls `act` with it, once. It is looked for on a timer, so
// that it works inside the modal loop of the window that the test then opens.
void WhenShown(std::wstring_view caption, std::function<void(HWND)> act);
// What a keyboard or screen-reader user misses in a window: a button or check box without a caption, and, where the
// window has a main action (`mainAction`, or a button captioned OK), no default button for Enter to press (one that
// waits for input to be enabled counts). Only the controls shown within the window count. Empty for a sound window.
std::vector<std::wstring> KeyboardFaults(HWND window, bool mainAction = false);
// Saves the window as C:\screenshots\NAME.png (the sandbox copies it to build/screenshots).
void Screenshot(HWND window, std::wstring_view name);
// The window's children whose text is clipped by their own width (labels, buttons, check boxes).
std::vector<std::wstring> ClippedTexts(HWND window);

// A shortcut to `target`, which need not exist. The shell saves only to short paths, so a longer one is saved in the
// temp folder and moved into place.
void WriteShortcut(const std::wstring& file, const std::wstring& target, const std::wstring& description = {});

// A rule list as the data folder holds it: two bytes, then the zlib stream of its text.
std::string PackedRuleList(std::string_view text);

formats::Bytes ReadFileBytes(std::wstring_view path);
// What the system's own registry tool writes out for a key (a full path, root name first), as bytes: what a restore
// is judged by.
formats::Bytes SystemExport(const std::wstring& key, const std::wstring& file);

// A file of `size` bytes that takes no room, marked sparse where the file system allows it.
bool MakeSparse(const std::wstring& path, uint64_t size);

// The time `days` before now, and a file or folder given it as its last-write time.
FILETIME DaysAgo(double days);
void Age(const std::wstring& path, double days);

// Answers the shell's own delete confirmation, which is a dialog of its own, from another thread.
class ShellConfirmation {
 public:
  explicit ShellConfirmation(int answer);
  ~ShellConfirmation();
  // How many times it answered.
  std::atomic<int> answered{0};

 private:
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace test
