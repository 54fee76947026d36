// The shell's menu entries that Menovia switches: the commands and handlers of the files-and-folders menus, the
// "New" entries of file types and the items of the Send To menu. Switching one off moves it out of the shell's
// sight into Menovia's own store; switching it on moves it back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "formats/result.h"

namespace menovia {

struct MenuEntry {
  std::wstring name;
  // The location key under HKEY_CLASSES_ROOT, for switched-off entries too.
  std::wstring keyPath;
  bool enabled = true;
  // Which menu it belongs to, as the locations number them.
  int location = 0;
  // Lower case, with the folder macros expanded.
  std::wstring programFile;
  std::wstring description;
  std::wstring entryKey;
};

// The menu locations, in the order listed: each one's id and the text id of its name.
struct MenuLocation {
  int id;
  std::vector<std::wstring> keys;
  int textId;
};
const std::vector<MenuLocation>& MenuLocations();

// The store of switched-off entries under HKEY_CURRENT_USER.
std::wstring MenuStoreRoot();

// Every location's live entries, then its switched-off ones, leaving out the shell's own.
std::vector<MenuEntry> ListMenuEntries();
// Moves the entry to the place that `on` asks for. The source goes only after a complete copy; on failure nothing
// has moved and the entry keeps its state.
Status SwitchMenuEntry(MenuEntry& entry, bool on);
Status RemoveMenuEntry(const MenuEntry& entry);

struct NewEntry {
  std::wstring name;
  // "\.ext" or "\.ext\Type": the key whose "ShellNew" (on) or "old_ShellNew" (off) subkey is the entry.
  std::wstring typeKey;
  int icon = -1;
  bool enabled = true;
};
std::vector<NewEntry> ListNewEntries();
Status SwitchNewEntry(NewEntry& entry, bool on);
Status RemoveNewEntry(const NewEntry& entry);

struct SendToItem {
  std::wstring name;
  // Where the file lies now.
  std::wstring path;
  int icon = -1;
  bool enabled = true;
};
std::wstring SendToFolder();
std::wstring SendToStore();
std::vector<SendToItem> ListSendTo();
Status SwitchSendTo(SendToItem& item, bool on);
Status RemoveSendTo(const SendToItem& item);

// The program of a command line: quotes removed, cut after its first ".exe".
std::wstring ProgramOf(std::wstring_view programFile);
// Caption and value rows of the details list; the version rows only when the program exists.
std::vector<std::pair<std::wstring, std::wstring>> EntryDetails(const MenuEntry& entry);

}  // namespace menovia
