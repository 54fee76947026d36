// What the uninstall manager does with a program: runs its uninstaller and waits, removes and backs up entries, and
// clears the folder and shortcuts that a removed program left behind, never a folder that others need.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engines/backup/catalogue.h"
#include "formats/result.h"
#include "formats/strings.h"
#include "programs.h"

namespace uninstaller {

// How a started uninstaller ended. `started` false: it could not be started at all (the entry is an orphan); any
// exit code, -1 too, means that it ran.
struct RunOutcome {
  bool started = false;
  DWORD exitCode = 0;
  Status why;
};
// Starts the command line as given and waits for it, serving this thread's messages meanwhile. A program that asks
// for elevation is started again through the shell with it.
RunOutcome RunAndWait(std::wstring_view commandLine, const std::function<bool()>& stopWaiting = {});

// "MsiExec.exe /I{code}" becomes "MSIexec.exe /x{code} /qb"; nothing for any other command.
std::optional<std::wstring> MsiRemoveCommand(std::wstring_view uninstallCommand);

// Whether the program is still registered: its key opens and has a "DisplayName". A key that cannot be opened for
// any reason but its absence counts as still there.
bool IsStillRegistered(std::wstring_view keyName);

// The backup of entries: one catalogue section of Type "12001" holding each entry key whole.
Result<std::wstring> BackupEntries(const engines::Catalogue& catalogue, const formats::Strings& keyNames);
// Deletes an entry key; an empty name is refused, as it would name the Uninstall key itself.
Status DeleteEntry(std::wstring_view keyName);

// The folders that a leftover clean-up must never take, nor anything that holds them.
struct ProtectedFolders {
  formats::Strings folders;
  std::wstring windowsDir;
  // The known folders of this system: drive roots aside, the profiles, the shell folders and both Program Files.
  static ProtectedFolders System();
};
// Whether a removed program's folder may be deleted and its shortcuts cleared: not a drive root, nothing inside
// Windows, no protected folder and nothing holding one, and no folder of another listed program nor one that holds
// or lies inside one.
bool IsLeftoverFolderSafe(std::wstring_view folder, const ProtectedFolders& guard, const formats::Strings& others);

// Deletes the folder for good; the reason when it, or anything in it, is still there.
Status RemoveLeftoverFolder(std::wstring_view folder);
// The folder that could not be removed, kept for the next start, and clearing it.
inline constexpr std::wstring_view kRemoveDirValue = L"RemoveDir";
std::wstring PendingFolder();
Status SetPendingFolder(std::wstring_view folder);

// The shortcut folders walked for shortcuts to a removed program, in order.
formats::Strings ShortcutFolders();
// Deletes every shortcut below the folders whose target lies directly in `removedFolder`; the number deleted.
size_t CleanShortcuts(std::wstring_view removedFolder, const formats::Strings& folders);

// Writes the two values of an edited entry, each keeping its type (an expandable command stays expandable).
Status WriteEntryValues(std::wstring_view keyName, std::wstring_view displayName, std::wstring_view command);

}  // namespace uninstaller
