// Which of Windows' own maintenance programs each of Toolrack's buttons starts, by the version of Windows.
#pragma once

#include <string>

namespace toolrack {

enum class WindowsTool { kCheckDisk, kDefragmenter, kSystemRestore, kFileChecker, kBackup };

struct ToolStart {
  std::wstring program, parameters;
  // Toolrack hides itself until a waited-for program has ended.
  bool wait;
  // It needs administrator rights: where Windows has UAC (Vista and later) it is started so that Windows asks for
  // them, as otherwise it refuses and its console closes at once.
  bool elevate = false;
};

// `systemDir` and `windowsDir` end with a backslash.
ToolStart ToolFor(WindowsTool tool, unsigned osMajor, const std::wstring& systemDir, const std::wstring& windowsDir);

}  // namespace toolrack
