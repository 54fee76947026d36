#include "start_up.h"

#include "formats/strings.h"
#include "foundation/globals.h"
#include "foundation/registry_copy.h"
#include "platform/registry.h"

namespace integrator {

std::wstring MainWindowClass(std::wstring_view appName) {
  const std::wstring name = formats::Trim(appName);
  return name.empty() ? std::wstring(kFallbackClass) : name;
}

bool ShowRunningDashboard(std::wstring_view className) {
  const HWND running = ::FindWindowW(std::wstring(className).c_str(), nullptr);
  if (!running) return false;
  ::PostMessageW(running, WM_SHOW_INSTANCE, 0, 0);
  ::SetForegroundWindow(running);
  return true;
}

bool IsAutostart(std::span<const std::wstring> arguments) {
  return !arguments.empty() && formats::SameText(arguments[0], L"/autostart");
}

SwapUndo UndoPortableSwap(const KeyCopier& copy) {
  const std::wstring_view suite = foundation::kSettingsRoot;
  {
    auto key = platform::RegKey::Open(HKEY_CURRENT_USER, suite);
    if (!key || !key->ReadBool(L"Portable").value_or(false)) return SwapUndo::kNothing;
  }
  if (!platform::KeyExists(HKEY_CURRENT_USER, kBackupRoot)) return SwapUndo::kNothing;

  const auto keepTrying = [&] {
    if (auto key = platform::RegKey::Create(HKEY_CURRENT_USER, suite)) Ignore(key->WriteBool(L"Portable", true));
    return SwapUndo::kFailed;
  };
  // What the portable run left is its own; the user's settings are in the backup until the copy is whole.
  if (!platform::DeleteKeyTree(HKEY_CURRENT_USER, suite)) return keepTrying();
  if (!copy(HKEY_CURRENT_USER, HKEY_CURRENT_USER, kBackupRoot, suite)) return keepTrying();
  Ignore(platform::DeleteKeyTree(HKEY_CURRENT_USER, kBackupRoot));
  return SwapUndo::kRestored;
}

SwapUndo UndoPortableSwap() { return UndoPortableSwap(foundation::CopyRegKey); }

}  // namespace integrator
