// The delayed-start list: programs taken out of Windows' own start-up that are started later, one after another,
// each after its pause. The startup manager edits the list; its "/delaystart" run and the logon program both start
// it through RunDelayItems, so that the two never differ in order or in what they skip.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/registry_text.h"
#include "formats/result.h"

namespace engines {

// Under HKEY_CURRENT_USER: one string value per item, named by its place in the list.
std::wstring DelayItemsKey();
// The longest pause before an item, in seconds: a week.
inline constexpr int kLongestDelay = 7 * 24 * 60 * 60;

struct DelayItem {
  // The place in the list, which is also the value's name.
  int order = 0;
  // The box of the delayed list; an unticked item stays listed but is not started.
  bool enabled = true;
  // The place (1 to 15) the entry came from.
  int kind = 8;
  // Seconds to wait before it is started.
  int delay = 30;
  std::wstring name, command;
  // A stored value that cannot be read as an item, as it was: it is listed, kept through every save (under its new
  // number) and never started.
  std::optional<formats::RegValue> unreadable;
};

// "1|8|60|Sync|C:\Sync\sync.exe /min": ticked, kind, delay, name, and the command, which takes the rest and so may
// hold "|" itself. A "|" within the name is written twice, so that it cannot move the start of the command; a name
// without one is stored as it stands.
std::wstring FormatDelayItem(const DelayItem& item);
// Nothing for a value whose name, kind or delay is not a number, or whose delay is longer than kLongestDelay.
std::optional<DelayItem> ParseDelayItem(std::wstring_view valueName, std::wstring_view data);

// The items of the store in the order of their numbers ("2" before "10"), without those that have no command. A value
// that does not parse is listed as unreadable, after the others when its name is no number. A missing store is an
// empty list; one that cannot be read gives its reason.
Result<std::vector<DelayItem>> ReadDelayItems();
// Writes the one value of an item, creating the store when it is missing.
Status WriteDelayItem(const DelayItem& item);
// Stores the list as it stands, numbered 0 to n - 1 in list order (the items' orders are set to match). Every value
// is written before the old ones beyond the list are removed, so a failure halfway loses no item.
Status SaveDelayItems(std::span<DelayItem> items);
Status DeleteDelayItem(int order);

// How a run waits and starts; tests give their own.
struct DelayRunner {
  std::function<void(int milliseconds)> wait;
  // Starts the command line without waiting for it; a failure is not reported and the run goes on.
  std::function<void(std::wstring_view command)> start;
  // Waits with Sleep and starts through StartDelayedCommand.
  static DelayRunner System();
};
// Starts the ticked items of the store in order, each after its delay; the delays add up. Returns the number of
// commands handed to `start`.
size_t RunDelayItems(const DelayRunner& runner);

// Starts a command as Windows starts an entry of its Run keys or StartUp folders, without waiting for it: variables
// expanded, a program (".exe", ".com", ".bat", ".cmd") with its command line, and any other file (a script, an
// Internet shortcut, a document) through the shell's open verb with the arguments that follow it.
Status StartDelayedCommand(std::wstring_view command);

}  // namespace engines
