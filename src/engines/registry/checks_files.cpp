// The checks whose values name files and folders.
#include <string>

#include "engines/registry/check_steps.h"
#include "engines/registry/checks.h"
#include "engines/registry/key_walk.h"
#include "engines/registry/path_test.h"
#include "engines/registry/texts.h"
#include "formats/strings.h"
#include "foundation/commands.h"
#include "foundation/paths.h"
#include "platform/files.h"

namespace engines::registry {
namespace {

using foundation::Text;
using platform::RegValue;

constexpr std::wstring_view kExplorer = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";

// The text of a string value; nothing for other types.
std::optional<std::wstring> TextOf(const RegValue& value) { return value.AsString(); }

}  // namespace

void CheckShellFolders(CheckContext& context) {
  const std::wstring keys[] = {std::wstring(kExplorer) + L"\\User Shell Folders",
                               std::wstring(kExplorer) + L"\\Shell Folders"};
  for (int half = 0; half < 2 && !context.Stopped(); ++half) {
    ForEachValue(context, HKEY_CURRENT_USER, keys[half], half * 50, half * 50 + 50, [&](const RegValue& value) {
      const auto text = TextOf(value);
      if (!text || PathIsValid(*text)) return;
      context.Report(HKEY_CURRENT_USER, keys[half], value.name, *text, IssueKind::kValue,
                     Text(text::RegMissingShellFolder, value.name, *text));
    });
  }
}

void CheckMachineFiles(CheckContext& context) { ScanHive(context, HKEY_LOCAL_MACHINE); }

void CheckUserFiles(CheckContext& context) { ScanHive(context, HKEY_USERS); }

void CheckRunPrograms(CheckContext& context) {
  const std::wstring run = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  const HKEY roots[] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
  for (int half = 0; half < 2 && !context.Stopped(); ++half) {
    ForEachValue(context, roots[half], run, half * 50, half * 50 + 50, [&](const RegValue& value) {
      const auto command = TextOf(value);
      // An empty command names nothing that could be missing.
      if (!command || formats::Trim(*command).empty()) return;
      const std::wstring expanded =
          command->find(L'%') == command->npos ? *command : foundation::ExpandSystemMacros(*command);
      if (foundation::CommandFileExists(expanded, true)) return;
      context.Report(roots[half], run, value.name, *command, IssueKind::kValue,
                     Text(text::RegMissingStartupProgram, value.name, *command));
    });
  }
}

void CheckSharedFiles(CheckContext& context) {
  const std::wstring shared = std::wstring(kCurrentVersion) + L"\\SharedDLLs";
  ForEachValue(context, HKEY_LOCAL_MACHINE, shared, 0, 100, [&](const RegValue& value) {
    const uint32_t count = value.AsInt().value_or(1);
    const std::wstring data = std::to_wstring(count);
    if (!PathIsValid(value.name)) {
      context.Report(HKEY_LOCAL_MACHINE, shared, value.name, data, IssueKind::kValue,
                     Text(text::RegMissingSharedFile, value.name));
    } else if (count == 0) {
      context.Report(HKEY_LOCAL_MACHINE, shared, value.name, data, IssueKind::kValue,
                     Text(text::RegUnusedSharedFile, value.name));
    }
  });
}

void CheckAppPaths(CheckContext& context) {
  ForEachSubKey(
      context, HKEY_LOCAL_MACHINE, std::wstring(kCurrentVersion) + L"\\App Paths", 0, 100,
      [&](const std::wstring& name, const std::wstring& path) {
        const auto key = platform::RegKey::Open(HKEY_LOCAL_MACHINE, path);
        if (!key) return;
        std::wstring program = DefaultText(*key);
        const std::wstring folder = key->ReadString(L"Path").value_or(L"");
        if (formats::SameText(program, name) && !folder.empty()) {
          program = platform::IncludeTrailingSlash(folder) + program;
        }
        if (program.empty() || program.find(L':') == program.npos || foundation::CommandFileExists(program, true)) {
          return;
        }
        context.Report(HKEY_LOCAL_MACHINE, path, L"", program, IssueKind::kKey, Text(text::RegMissingAppPath, program));
      });
}

void CheckInstallerFolders(CheckContext& context) {
  const std::wstring folders = std::wstring(kCurrentVersion) + L"\\Installer\\Folders";
  ForEachValue(context, HKEY_LOCAL_MACHINE, folders, 0, 100, [&](const RegValue& value) {
    if (PathIsValid(value.name)) return;
    context.Report(HKEY_LOCAL_MACHINE, folders, value.name, TextOf(value).value_or(L""), IssueKind::kValue,
                   Text(text::RegMissingFolder, value.name));
  });
}

void CheckFonts(CheckContext& context) {
  const std::wstring_view os = context.Options().osName;
  const std::wstring fonts = os == L"xp" || os == L"2000"
                                 ? std::wstring(L"\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\fonts")
                                 : std::wstring(kCurrentVersion) + L"\\fonts";
  const std::wstring& windows = context.Options().windowsDir;
  ForEachValue(context, HKEY_LOCAL_MACHINE, fonts, 0, 100, [&](const RegValue& value) {
    const auto file = TextOf(value);
    if (!file || foundation::CommandFileExists(*file, true)) return;
    // A file named without a drive may be in the fonts folder; with nowhere to look it is not known to be missing.
    if (file->find(L':') == file->npos) {
      if (windows.empty() || foundation::CommandFileExists(platform::JoinPath(windows, L"Fonts\\" + *file), true)) {
        return;
      }
    }
    context.Report(HKEY_LOCAL_MACHINE, fonts, value.name, *file, IssueKind::kValue,
                   Text(text::RegMissingFont, *file, value.name));
  });
}

void CheckHelpFiles(CheckContext& context) {
  const std::wstring keys[] = {L"\\SOFTWARE\\Microsoft\\Windows\\Help", L"\\SOFTWARE\\Microsoft\\Windows\\Html Help"};
  for (int half = 0; half < 2 && !context.Stopped(); ++half) {
    ForEachValue(context, HKEY_LOCAL_MACHINE, keys[half], half * 50, half * 50 + 50, [&](const RegValue& value) {
      const auto folder = TextOf(value);
      if (!folder) return;
      // A folder given without a drive is looked for along the search paths, as any relative command is.
      const std::wstring file = platform::IncludeTrailingSlash(*folder) + value.name;
      if (foundation::CommandFileExists(file, true)) return;
      context.Report(HKEY_LOCAL_MACHINE, keys[half], value.name, *folder, IssueKind::kValue,
                     Text(text::RegMissingHelpFile, value.name, file));
    });
  }
}

void CheckSoundEvents(CheckContext& context) {
  ScanKeyTree(context, HKEY_CURRENT_USER, 50, {}, L"\\AppEvents\\Schemes\\Apps");
}

void CheckRecentFiles(CheckContext& context) {
  const std::wstring base = std::wstring(kExplorer) + L"\\ComDlg32\\OpenSaveMRU";
  auto checkList = [&](const std::wstring& path) {
    const auto key = platform::RegKey::Open(HKEY_CURRENT_USER, path);
    if (!key) return;
    const std::wstring order = key->ReadString(L"MRUList").value_or(L"");
    for (const wchar_t letter : order) {
      if (context.Stopped()) return;
      const std::wstring name(1, letter);
      const std::wstring file = key->ReadString(name).value_or(L"");
      if (file.empty() || foundation::CommandFileExists(file, true)) continue;
      context.Report(HKEY_CURRENT_USER, path, name, file, IssueKind::kValue,
                     Text(text::RegMissingRecentFile, name, file));
    }
  };
  ForEachSubKey(context, HKEY_CURRENT_USER, base, 0, 100,
                [&](const std::wstring&, const std::wstring& path) { checkList(path); });
  if (!context.Stopped()) checkList(base);
}

void CheckServices(CheckContext& context) {
  const std::wstring services = L"\\SYSTEM\\CurrentControlSet\\Services";
  ForEachSubKey(
      context, HKEY_LOCAL_MACHINE, services, 0, 100,
      [&](const std::wstring&, const std::wstring& path) {
        const auto key = platform::RegKey::Open(HKEY_LOCAL_MACHINE, path);
        if (!key) return;
        const auto image = key->ReadString(L"ImagePath");
        if (!image || PathIsValid(*image)) return;
        context.Report(HKEY_LOCAL_MACHINE, path, L"ImagePath", *image, IssueKind::kKey,
                       Text(text::RegMissingService, *image));
      },
      true);
}

void CheckVirtualDevices(CheckContext& context) {
  ScanKeyTree(context, HKEY_LOCAL_MACHINE, 50, {}, L"\\SYSTEM\\CurrentControlSet\\Services\\VxD");
  if (!context.Stopped()) {
    ScanKeyTree(context, HKEY_LOCAL_MACHINE, 100, {}, L"\\SYSTEM\\CurrentControlSet\\Control\\VirtualDeviceDrivers");
  }
}

}  // namespace engines::registry
