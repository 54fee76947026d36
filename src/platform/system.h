// The system itself: its version, the user, privileges, version resources and 64-bit file-system redirection.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/result.h"
#include "platform/win.h"

namespace platform {

struct WindowsVersion {
  DWORD major = 0, minor = 0, build = 0, platform = 0;
};
// What GetVersionEx reports; nothing when it fails.
std::optional<WindowsVersion> QueryWindowsVersion();
bool Is64BitWindows();

std::wstring CurrentUserName();
Status SetProcessPrivilege(std::wstring_view name, bool enable);

// Switches 64-bit file-system redirection off for this thread until Revert or the end of the object.
class RedirectionOff {
 public:
  RedirectionOff() { Disable(); }
  ~RedirectionOff() { Revert(); }
  RedirectionOff(const RedirectionOff&) = delete;
  void Disable();
  void Revert();

 private:
  void* old_ = nullptr;
  bool off_ = false;
};

// The string table of a file's version resource, by the first translation it lists.
class VersionInfo {
 public:
  static std::optional<VersionInfo> Read(std::wstring_view file);
  // Empty when the resource holds no such string.
  std::wstring String(std::wstring_view name) const;
  // The fixed information, when there is one.
  const VS_FIXEDFILEINFO* Fixed() const;

 private:
  std::wstring prefix_;
  std::basic_string<uint8_t> data_;
};

// True when the file cannot be opened for reading and writing with others reading it: in use, locked or missing.
bool IsFileInUse(std::wstring_view file);

}  // namespace platform
