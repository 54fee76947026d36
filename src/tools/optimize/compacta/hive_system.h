// The system calls that Compacta's work rests on, behind one narrow interface: the real ones save, replace and
// restart for real, and tests put a stand-in in their place.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/result.h"
#include "platform/win.h"

namespace compacta {

class HiveSystem {
 public:
  virtual ~HiveSystem() = default;
  // The values of the system's hive list in the registry's order: each hive's key name and its file, in the
  // device form ("\Device\HarddiskVolume1\...").
  virtual Result<std::vector<std::pair<std::wstring, std::wstring>>> HiveList() = 0;
  // The device of a drive letter; empty when the letter stands for none.
  virtual std::wstring DeviceOf(wchar_t letter) = 0;
  virtual Status EnablePrivilege(std::wstring_view name) = 0;

  struct SaveResult {
    // False when the hive cannot be opened for a backup: it is then left alone, which is no failure.
    bool opened = false;
    Status saved;
  };
  // Saves the hive into a new file, which only administrators and the system can read.
  virtual SaveResult SaveHive(HKEY root, std::wstring_view subkey, std::wstring_view file) = 0;
  // Has Windows put `newFile` in the hive's place at its next start, keeping the old hive as `oldFile`.
  virtual Status ReplaceHive(HKEY root, std::wstring_view subkey, std::wstring_view newFile,
                             std::wstring_view oldFile) = 0;
  // Restarts Windows at once, closing the programs by force.
  virtual Status Restart() = 0;
};

std::unique_ptr<HiveSystem> WindowsHives();

// The access list of the saved copies: administrators and the system, nothing inherited.
inline constexpr wchar_t kCopySecurity[] = L"D:P(A;;FA;;;BA)(A;;FA;;;SY)";

}  // namespace compacta
