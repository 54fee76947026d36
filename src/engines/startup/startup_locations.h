// The fifteen places that Windows starts programs from, their "-Disabled" twins, and how one entry of each is read.
// The one-click scan and the startup manager both list them through this table.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/result_lists.h"
#include "platform/registry.h"

namespace engines {

struct StartupLocation {
  // 1 to 15, in scan order.
  int kind;
  // Null for a StartUp folder.
  HKEY root;
  std::wstring_view key;
  // The group label of the one-click results, and the startup manager's label of the place.
  std::wstring_view section, label;
  bool commonFolder;

  bool IsFolder() const { return root == nullptr; }
};

std::span<const StartupLocation> StartupLocations();
// The label of a kind; anything outside 1 to 15 gets the current user's Run key's.
std::wstring_view GetStartupKindLabel(int kind);
// The key path, or the folder without a trailing backslash; empty when Windows names no such folder.
std::wstring StartupLocationPath(const StartupLocation& location);
// Where the place's switched-off entries are kept: a sibling key or a hidden sibling folder.
std::wstring DisabledTwin(std::wstring_view location);

// The program file of a command line, found as Windows would run it: quoted, or cut back at blanks, and looked for in
// the search paths when it names no folder. Nothing when no file is found.
std::optional<std::wstring> SplitStartupCommand(std::wstring_view command);

struct ProgramAndArguments {
  std::wstring program, arguments;
  // False when no program file was found: then the program is the whole command.
  bool found = false;
};
// The command's program file, as SplitStartupCommand finds it, and what follows it, with variables expanded.
ProgramAndArguments SplitCommandLine(std::wstring_view command);

// One entry as read from its place, before it is rated.
struct StartupEntry {
  std::wstring name, command;
  int iconIndex = -1;
  foundation::StartupKind kind = foundation::StartupKind::kRegistry;
  HKEY root = nullptr;
  // Always the live place, also for an entry read from the twin.
  std::wstring location, fileName;
  // The program file; empty when it was not found.
  std::wstring filePath;
};
// `done` is the share of the key's values read so far, with this one; a folder gives none.
using StartupVisitor = std::function<void(StartupEntry&&, std::optional<double> done)>;

// The string values of a Run-type key that is open, with the logon program's own entry cut down to what follows it.
// Values with an empty command are skipped. `location` is the path that the entries name as their place.
void ReadRunValues(const platform::RegKey& key, HKEY root, std::wstring_view location, const StartupVisitor& visit);
// The files of a StartUp folder ("desktop.ini" aside): a shortcut names its target, any other file itself. The caller
// has COM initialised. A folder that is not there yields nothing; one that cannot be listed gives its reason.
Status ReadStartupFolder(std::wstring_view folder, std::wstring_view location, const StartupVisitor& visit);

}  // namespace engines
