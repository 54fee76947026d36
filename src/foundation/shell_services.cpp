#include "foundation/shell_services.h"

#include "platform/system.h"

namespace foundation {

std::optional<DWORD> RunAndWait(std::wstring_view file, std::wstring_view parameters, std::wstring_view folder,
                                ShowAs show, HWND owner) {
  static constexpr int kShow[] = {SW_SHOWNORMAL, SW_MINIMIZE, SW_MAXIMIZE};
  const auto code = platform::RunAndWait({.file = file,
                                          .parameters = parameters,
                                          .folder = folder,
                                          .show = kShow[static_cast<int>(show)],
                                          .owner = owner});
  if (!code) return std::nullopt;
  return *code;
}

Result<platform::ShellLinkInfo> GetShellLinkInfo(std::wstring_view file) {
  auto link = platform::ReadShellLink(file);
  if (link) link->target = platform::ExpandEnvironment(link->target);
  return link;
}

Result<std::wstring> RetargetShortcut(std::wstring_view shortcut, std::wstring_view target) {
  if (const Status set = platform::SetShellLinkTarget(shortcut, target); !set) return set;
  const auto info = GetShellLinkInfo(shortcut);
  if (!info) return info.Error();
  return info->target;
}

Status EnableDebugPrivilege() { return platform::SetProcessPrivilege(L"SeDebugPrivilege", true); }

}  // namespace foundation
