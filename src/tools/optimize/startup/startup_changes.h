// The changes that the startup manager makes to Windows' start-up: switching an entry off (into its place's
// "-Disabled" twin) and on, deleting, adding and editing, moving entries to the delayed-start list and back, and the
// backup of the whole start-up before the first change of a run. Each change writes its new state before it removes
// the old one, so that a failure halfway leaves the entry where it was.
#pragma once

#include <string>
#include <string_view>

#include "engines/backup/catalogue.h"
#include "formats/result.h"
#include "startup_item.h"

namespace startup {

// Every Run-type key and its twin, the delayed list, and every file of both StartUp folders and their twins, in one
// archive listed under the startup manager's own Type. Its name once it is whole.
Result<std::wstring> TakeFirstChangeBackup(const engines::Catalogue& catalogue);

// Moves the entry between its place and the twin, the registry value with its own type and data; the place it goes
// to is created when missing. Sets `enabled` once it is done.
Status SwitchEntry(TStartupItem& item, bool on);
// Removes the entry from where it lies now; a delayed item's value from the store. Not there counts as done.
Status RemoveEntry(const TStartupItem& item);

// Writes a shortcut file; error::InvalidName unless the file's extension is ".lnk".
Status CreateShortcut(std::wstring_view target, std::wstring_view arguments, std::wstring_view linkFile,
                      std::wstring_view description);
// The shortcut's file name for an entry name: ".lnk" is added unless the name ends with it (in any case).
std::wstring ShortcutFileName(std::wstring_view name);
// A name that stays within its folder: not empty, no "\ / : * ? " < > |", not "." or "..".
bool IsPlainFileName(std::wstring_view name);

struct EntryInput {
  std::wstring name, command;
  int kind = kDefaultKind;
};
// Writes a new entry, or the edited form of `replacing` (which keeps its on or off state and, for a registry value,
// its type), and only then removes the old one. An edited shortcut is rewritten from the old one, in place while its
// name stays; an edit that changes nothing writes nothing. error::FileExists when another entry of that name is at
// the place already, error::InvalidName for a shortcut name that is not a plain file name, error::NotSupported for
// a change to a StartUp-folder file that is not a shortcut: that file is the user's own and stays as it is. The entry
// as it now stands.
Result<TStartupItem> PlaceEntry(const EntryInput& input, const TStartupItem* replacing);

// A delayed item at `order` for the entry, written to the store, and the entry taken from its place. A program or
// script that lies in a StartUp folder itself is kept, in the folder's twin, and started from there.
Result<TStartupItem> MoveToDelayed(const TStartupItem& entry, int order);
// The entry that a delayed item becomes in its place again, switched off when the item was unticked. The caller
// then takes the item out of the list and saves the list.
Result<TStartupItem> MoveBack(const TStartupItem& delayed);

}  // namespace startup
