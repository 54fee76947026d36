// The record that every list and screen of the startup manager shares: one entry of a Run key or a StartUp folder
// (switched on or off), or one item of the delayed-start list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engines/startup/delay_items.h"
#include "engines/startup/startup_scan.h"
#include "platform/win.h"

namespace startup {

enum ItemType { kRegistryItem = 1, kFolderItem = 2, kDelayedItem = 3 };
// Ratings: not looked up yet, and not in the rule list.
inline constexpr int kNotRated = -2, kNoRule = -1;
inline constexpr int kFirstFolderKind = 14, kDefaultKind = 8;

struct TStartupItem {
  // A delayed item's place in the delayed list, and the name of its stored value; 0 for the others.
  int order = 0;
  // Seconds before a delayed item is started.
  int delay = 0;
  // The value name; for a folder entry the file name, a shortcut's without ".lnk".
  std::wstring name, command;
  int iconIndex = -1;
  // In its live place rather than in the "-Disabled" twin; for a delayed item, its box.
  bool enabled = true;
  // The place, 1 to 15; a delayed item keeps the kind of the place it came from.
  int kind = kDefaultKind;
  int itemType = kRegistryItem;
  HKEY root = nullptr;
  // Always the live place: a key path, or a folder without a trailing backslash.
  std::wstring location, fileName;
  // The program that the command starts; empty when it was not found.
  std::wstring programPath, comment;
  int rating = kNotRated;
  // A value of the delayed list that cannot be read: kept as it is stored, never started.
  std::optional<formats::RegValue> unreadable;

  bool IsFolder() const { return itemType == kFolderItem; }
  bool IsDelayed() const { return itemType == kDelayedItem; }
};

struct StartupLists {
  // Registry and folder entries, switched on and off.
  std::vector<TStartupItem> startupList;
  std::vector<TStartupItem> delayList;
};

bool IsFolderKind(int kind);
// The root and the live place of a kind; a folder kind has no root.
HKEY KindRoot(int kind);
std::wstring KindLocation(int kind);
// The key path or folder that holds the entry now: its live place, or the twin when it is switched off.
std::wstring CurrentPlace(const TStartupItem& item);
// The file of a folder entry where it lies now.
std::wstring CurrentFile(const TStartupItem& item);

// A program path with blanks is quoted, so that the command starts that program and no other.
std::wstring QuotedProgram(std::wstring_view path);
// A shortcut's command, as read by the scan, with its target quoted when it holds blanks.
std::wstring QuoteShortcutCommand(std::wstring_view command, std::wstring_view target);

TStartupItem FromFinding(engines::StartupFinding&& finding);
// A delayed item as the store holds it, before it is rated.
TStartupItem FromDelayItem(const engines::DelayItem& stored);
engines::DelayItem ToDelayItem(const TStartupItem& item);

// The entry's page of the startup library on the maker's site: "startuplibrary/" + name + "=" + the program's file
// name + ".html", the two names escaped for a web address.
std::wstring StartupLibraryAddress(std::wstring_view site, const TStartupItem& item);

}  // namespace startup
