// The programs that Windows lists for removal: read from the machine's Uninstall key, with the folder each was put
// in, when, and how large it is.
#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "formats/result.h"
#include "formats/strings.h"
#include "platform/locale.h"
#include "platform/progress.h"
#include "platform/win.h"

namespace uninstaller {

inline constexpr std::wstring_view kUninstallKey = L"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
inline constexpr std::wstring_view kSettingsKey = L"\\Software\\RivurivIrer\\Tolvane Utilities\\Uninstaller";

enum class ModifyState { kRemoveOnly = 1, kChangeAndRemove = 2, kNoModify = 3 };

struct Program {
  std::wstring keyName, displayName, uninstallCommand;
  int iconIndex = -1;
  // Long form with a trailing backslash, or empty.
  std::wstring installFolder;
  std::wstring installDateText;
  // Whole days since 30 December 1899; 0 when unknown.
  double installDate = 0;
  std::wstring lastUsedText;
  std::wstring sizeText;
  bool isNew = false, hasSupportInfo = false, isUpdate = false;
  // Ticked in batch mode.
  bool ticked = false;
  ModifyState modifyState = ModifyState::kRemoveOnly;
  std::wstring modifyCommand, publisher;
  std::wstring EntryKey() const { return std::wstring(kUninstallKey) + L"\\" + keyName; }
};

struct ListOptions {
  bool hideUpdates = true;
  // The last-seen list: "..name.." per program listed when the window last closed; empty on a first run.
  std::wstring lastSeen;
  std::wstring windowsDir, programFilesDir;
  // The user's order of day, month and year, for install dates written as short dates.
  platform::DateTimeOrder::Order dateOrder = platform::DateTimeOrder::kMonthDayYear;
  // Today, as days; for the mark of programs installed in the last two days.
  double today = 0;
  // The small system icon of a file; a test leaves it out.
  std::function<int(std::wstring_view file)> iconIndex;
};

// The folder a program was installed in, from its entry's values; empty when none can be told.
std::wstring InstallFolderOf(std::wstring_view installLocation, std::wstring_view innoAppPath,
                             std::wstring_view uninstallString, std::wstring_view windowsDir);
// "YYYYMMDD" as days, else a date written in the user's short date order (day, month and year as numbers between
// separators); nothing when it is neither.
std::optional<double> ParseInstallDate(std::wstring_view text,
                                       platform::DateTimeOrder::Order order = platform::DateTimeOrder::kMonthDayYear);
// The folder of an InstallShield entry's set-up program below "InstallShield Installation Information", named by
// its uninstall command; empty for any other command.
std::wstring InstallShieldFolder(std::wstring_view uninstallString, std::wstring_view programFilesDir);
// "2.0MB": an "EstimatedSize" in kilobytes, else the folder's bytes; empty for nothing.
std::wstring SizeText(std::optional<uint32_t> estimatedKilobytes, uint64_t folderBytes);
// The bytes of every file below the folder, links not followed; what was counted until `stop`, once asked.
uint64_t FolderSize(std::wstring_view folder, std::stop_token stop = {});
std::wstring ShortDateText(double days);

// Reads every listed program in the key's order; `add` gets each as it is read. An error when the key, or one of its
// entries, could not be read: the programs are then not all known.
Status LoadPrograms(const ListOptions& options, std::stop_token stop, platform::Progress& progress,
                    const std::function<void(Program)>& add);

// The last-seen list as it is stored: one "..key.." line a program.
std::wstring LastSeenText(const std::vector<Program>& programs);

}  // namespace uninstaller
