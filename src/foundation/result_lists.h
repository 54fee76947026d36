// The findings of the six maintenance scans, shared by the scan threads, the result views and the clean threads.
// Only the GUI thread touches them: scans hand their items over through Synchronize.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/strings.h"
#include "foundation/data_files.h"
#include "platform/win.h"

namespace foundation {

enum class IssueKind { kKey = 1, kValue = 2 };

// One registry issue.
struct RegData {
  std::wstring key, valueName, data;
  HKEY root = HKEY_CURRENT_USER;
  std::wstring description;
  IssueKind kind = IssueKind::kKey;
  std::wstring text1;
  int number1 = -1, number2 = 1;
  std::wstring text2;
  bool checked = true, flag = false;
};

// One broken shortcut, or an empty Start-menu folder.
struct ShortcutsData {
  // The path the shortcut resolves to, the shortcut file (or the folder) itself, and the shortcut's own
  // description. Target and description are empty for a folder.
  std::wstring target, path, description;
  int iconIndex = -1;
  bool checked = true, isFolder = false;
};

enum class StartupKind { kRegistry = 1, kFolder = 2 };

// One startup entry.
struct StartupData {
  std::wstring name, command;
  int iconIndex = -1;
  bool checked = true, flag = true;
  // The label of the location group.
  std::wstring section;
  StartupKind kind = StartupKind::kRegistry;
  // The root of the Run key, for a registry entry.
  HKEY root = nullptr;
  // The key path or folder.
  std::wstring location, fileName, filePath, comment;
  // -1 when unknown.
  int rating = -1;
};

enum class JunkType { kRecycleBin = 0, kTempFiles = 1, kInternetCache = 2 };

// The total of one junk type.
struct JunkData {
  std::wstring caption;
  int64_t size = 0, count = 0;
  JunkType junkType = JunkType::kRecycleBin;
  bool selected = false;
};

// One spyware finding.
struct SpywareData {
  std::wstring key, valueName, data;
  HKEY root = HKEY_CURRENT_USER;
  // The name of the spyware.
  std::wstring description;
  IssueKind kind = IssueKind::kKey;
  int number = 0;
  bool checked = true, flag = false;
};

struct ResultLists {
  std::vector<RegData> registry;
  std::vector<ShortcutsData> shortcuts;
  std::vector<StartupData> startup;
  std::vector<JunkData> junk;
  std::vector<SpywareData> spyware;
  formats::Strings privacyReport;

  // Kept across passes; reloaded when a pass starts, so that changes to the ignore list count.
  RegistryExclusions exclusions;
  // The section of the backup catalogue that the current one-click repair writes.
  std::wstring backupSession;

  // Empties the six lists of findings at the start of a pass.
  void Clear();
};

// The process's lists; for the GUI thread.
ResultLists& Results();

// Loads the exclusions of the process's lists. The programs that scan the registry call it at start and do not
// start when it fails, naming the rule list: without it a scan would report what the rule list leaves alone.
FileStatus CreateResultLists(std::wstring_view programFolder);

}  // namespace foundation
