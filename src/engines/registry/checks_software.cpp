// The checks of installed software, file extensions and the Start menu's order.
#include <string>

#include "engines/registry/check_steps.h"
#include "engines/registry/checks.h"
#include "engines/registry/texts.h"
#include "formats/strings.h"
#include "foundation/commands.h"
#include "foundation/paths.h"
#include "platform/files.h"

namespace engines::registry {
namespace {

using foundation::Text;

const std::wstring kUninstall = std::wstring(kCurrentVersion) + L"\\Uninstall";

void CheckStartMenuFolders(const CheckContext& context, std::wstring_view path, std::wstring_view relative) {
  const CheckOptions& options = context.Options();
  const formats::Strings names = SubKeys(HKEY_CURRENT_USER, path);
  for (size_t i = 0; i < names.size() && !context.Stopped(); ++i) {
    const std::wstring& name = names[i];
    const std::wstring key = Below(path, name);
    const std::wstring folder = relative.empty() ? name : std::wstring(relative) + L"\\" + name;
    if (relative.empty()) context.Progress(100.0 * i / names.size(), StatusOf(key));
    if (!SubKeys(HKEY_CURRENT_USER, key).empty()) {
      CheckStartMenuFolders(context, key, folder);
      continue;
    }
    // The folder may be in either profile's Start menu; where no profile is known nothing can be missing.
    const std::wstring places[] = {
        options.allUsersDir.empty() ? L"" : platform::JoinPath(options.allUsersDir, L"Start Menu\\Programs"),
        options.userProfileDir.empty() ? L"" : platform::JoinPath(options.userProfileDir, L"Start Menu\\Programs"),
        options.commonProgramsDir,
        options.programsDir,
    };
    bool known = false, found = false;
    for (const std::wstring& place : places) {
      if (place.empty()) continue;
      known = true;
      found = found || foundation::PathExists(platform::JoinPath(place, folder), false);
    }
    if (!known) continue;
    if (!found) {
      context.Report(HKEY_CURRENT_USER, key, L"", L"", IssueKind::kKey, Text(text::RegMissingStartMenuFolder, name));
    } else if (const auto opened = platform::RegKey::Open(HKEY_CURRENT_USER, key);
               opened && !opened->HasValue(L"Order")) {
      context.Report(HKEY_CURRENT_USER, key, L"", L"", IssueKind::kKey, Text(text::RegEmptyKey));
    }
  }
}

}  // namespace

void CheckEmptySoftware(CheckContext& context) {
  const HKEY roots[] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
  for (int half = 0; half < 2 && !context.Stopped(); ++half) {
    ForEachSubKey(context, roots[half], L"\\SOFTWARE", half * 50, half * 50 + 50,
                  [&](const std::wstring& name, const std::wstring&) {
                    if (formats::SameText(name, L"POLICIES")) return;
                    const std::wstring path = L"\\software\\" + name;
                    if (IsKeyEmpty(roots[half], path, true)) {
                      context.Report(roots[half], path, L"", L"", IssueKind::kKey, Text(text::RegEmptyKey));
                    }
                  });
  }
}

void CheckFileExtensions(CheckContext& context) {
  ForEachSubKey(context, HKEY_CURRENT_USER, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts", 0,
                100, [&](const std::wstring& name, const std::wstring& path) {
                  if (formats::SameText(name, L"ddecache") || formats::SameText(name, L"openwithlist")) return;
                  // Not only the two lists count: the user's choice of program sits in a subkey of its own.
                  if (IsKeyEmpty(HKEY_CURRENT_USER, path, true)) {
                    context.Report(HKEY_CURRENT_USER, path, L"", L"", IssueKind::kKey, Text(text::RegEmptyKey));
                  }
                });
}

void CheckStartMenuOrder(CheckContext& context) {
  CheckStartMenuFolders(
      context, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\MenuOrder\\Start Menu2\\Programs", L"");
}

void CheckUninstallEntries(CheckContext& context) {
  ForEachSubKey(context, HKEY_LOCAL_MACHINE, kUninstall, 0, 100, [&](const std::wstring&, const std::wstring& path) {
    const auto key = platform::RegKey::Open(HKEY_LOCAL_MACHINE, path);
    if (!key) return;
    const auto names = key->ValueNames();
    if (!names) return;
    const bool described = std::ranges::any_of(*names, [](const std::wstring& name) {
      const std::wstring upper = formats::Upper(name);
      return upper.find(L"UNINSTALLSTRING") != upper.npos || upper.find(L"SYSTEMCOMPONENT") != upper.npos;
    });
    if (described) {
      std::wstring command = key->ReadString(L"UninstallString").value_or(L"");
      if (command.empty()) command = key->ReadString(L"QuietUninstallString").value_or(L"");
      if (command.empty() || foundation::CommandFileExists(command, true)) return;
      context.Report(HKEY_LOCAL_MACHINE, path, L"", command, IssueKind::kKey,
                     Text(text::RegObsoleteUninstall, command));
    } else if (const auto children = key->SubKeyNames(); children && children->empty()) {
      context.Report(HKEY_LOCAL_MACHINE, path, L"", L"", IssueKind::kKey, Text(text::RegUninstallWithoutCommand));
    }
  });
}

void CheckArpCache(CheckContext& context) {
  ForEachSubKey(context, HKEY_LOCAL_MACHINE, std::wstring(kCurrentVersion) + L"\\App Management\\ARPCache", 0, 100,
                [&](const std::wstring& name, const std::wstring& path) {
                  if (!KeyMissing(HKEY_LOCAL_MACHINE, Below(kUninstall, name))) return;
                  context.Report(HKEY_LOCAL_MACHINE, path, L"", L"", IssueKind::kKey,
                                 Text(text::RegObsoleteUninstall, name));
                });
}

}  // namespace engines::registry
