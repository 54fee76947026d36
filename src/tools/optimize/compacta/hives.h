// The registry hives of the running system as Compacta sees them, and the figures of its two pages; no windows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win.h"

namespace compacta {

struct HiveEntry {
  // "\REGISTRY\MACHINE\SYSTEM" and the like, as the hive list names it.
  std::wstring key;
  // The hive's file with a drive letter, and the file that its saved copy goes into.
  std::wstring file, copy;
};

// The device name that a drive letter stands for ("\Device\HarddiskVolume1"); empty when it has none.
using DeviceOf = std::function<std::wstring(wchar_t letter)>;

// The path with the device of the first drive letter that it lies on replaced by that letter; empty when it lies on
// none. A device matches only as a whole folder: HarddiskVolume1 is not the start of HarddiskVolume10.
std::wstring DriveLetterPath(std::wstring_view devicePath, const DeviceOf& deviceOf);

// "~t", the first four characters of the file's name, the entry's number in two digits and ".tmp", in the
// temporary folder (which ends with a backslash).
std::wstring CopyName(std::wstring_view tempDir, std::wstring_view file, size_t number);

// The hives from the hive list's values (key name, file in device form), numbered in the list's order; those
// without a file, or on a volume without a drive letter, are left out.
std::vector<HiveEntry> HiveEntries(const std::vector<std::pair<std::wstring, std::wstring>>& hiveList,
                                   const DeviceOf& deviceOf, std::wstring_view tempDir);

// The root and subkey that a hive's key name stands for; nothing for a name under neither root.
struct HiveKey {
  HKEY root;
  std::wstring subkey;
};
std::optional<HiveKey> HiveKeyOf(std::wstring_view key);

// Round to the nearest whole number, a half to the even one.
int64_t RoundEven(double value);

// The gauge's next target while hive i (from 0) is saved: Round((i + 1) * 100 / n).
int TargetBefore(size_t index, size_t count);

// The gauge of the wait window: it jumps to what the save has reached and creeps on towards the next target, each
// step waiting two ticks longer than the one before.
class GaugeCreep {
 public:
  void Report(int position, int target);
  // One tick of the second's timer.
  void Tick();
  int Position() const { return position_; }

 private:
  int position_ = 0, target_ = 0, counter_ = 0, delay_ = 0;
};

// What the result page shows. Nothing when the hives have no size.
struct Gain {
  int64_t before = 0, after = 0;
  int afterPercent = 0, differencePercent = 0;
  // Whether replacing the hives is worth it: the copies are at least one percent smaller.
  bool worthIt = false;
};
std::optional<Gain> ComputeGain(int64_t before, int64_t after);
// "1,234 KB" of a size in bytes: rounded, the user's thousands separator.
std::wstring KbText(int64_t bytes, std::wstring_view thousands);

}  // namespace compacta
