#include "foundation/volume_label.h"

#include <array>

#include "platform/win.h"

namespace foundation {

std::wstring GetVolumeLabel(std::wstring_view root) {
  std::array<wchar_t, MAX_PATH + 1> label = {};
  std::array<wchar_t, 32> fileSystem = {};
  DWORD serial = 0, longestName = 0, flags = 0;
  const std::wstring terminated(root);
  const BOOL read = ::GetVolumeInformationW(terminated.c_str(), label.data(), MAX_PATH, &serial, &longestName, &flags,
                                            fileSystem.data(), static_cast<DWORD>(fileSystem.size()));
  return read ? std::wstring(label.data()) : std::wstring();
}

}  // namespace foundation
