#include "hives.h"

#include <cmath>

#include "formats/strings.h"

namespace compacta {

std::wstring DriveLetterPath(std::wstring_view devicePath, const DeviceOf& deviceOf) {
  const std::wstring path = formats::Lower(devicePath);
  for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
    const std::wstring device = formats::Lower(formats::Trim(deviceOf(letter)));
    if (device.empty() || !path.starts_with(device)) continue;
    if (path.size() > device.size() && path[device.size()] != L'\\') continue;
    return std::wstring(1, letter) + L":" + std::wstring(devicePath.substr(device.size()));
  }
  return {};
}

std::wstring CopyName(std::wstring_view tempDir, std::wstring_view file, size_t number) {
  const size_t slash = file.rfind(L'\\');
  const std::wstring_view name = slash == std::wstring_view::npos ? file : file.substr(slash + 1);
  const std::wstring digits = number < 10 ? L"0" + std::to_wstring(number) : std::to_wstring(number);
  return std::wstring(tempDir) + L"~t" + std::wstring(name.substr(0, 4)) + digits + L".tmp";
}

std::vector<HiveEntry> HiveEntries(const std::vector<std::pair<std::wstring, std::wstring>>& hiveList,
                                   const DeviceOf& deviceOf, std::wstring_view tempDir) {
  std::vector<HiveEntry> entries;
  for (size_t i = 0; i < hiveList.size(); ++i) {
    const std::wstring file = DriveLetterPath(hiveList[i].second, deviceOf);
    if (formats::Trim(file).empty()) continue;
    entries.push_back({hiveList[i].first, file, CopyName(tempDir, file, i)});
  }
  return entries;
}

std::optional<HiveKey> HiveKeyOf(std::wstring_view key) {
  const std::wstring upper = formats::Upper(key);
  HKEY root = nullptr;
  if (upper.starts_with(L"\\REGISTRY\\MACHINE\\")) {
    root = HKEY_LOCAL_MACHINE;
  } else if (upper.starts_with(L"\\REGISTRY\\USER\\")) {
    root = HKEY_USERS;
  } else {
    return std::nullopt;
  }
  return HiveKey{root, std::wstring(key.substr(key.rfind(L'\\') + 1))};
}

int64_t RoundEven(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

int TargetBefore(size_t index, size_t count) {
  return count == 0 ? 100 : static_cast<int>(RoundEven((index + 1) * 100.0 / count));
}

void GaugeCreep::Report(int position, int target) {
  position_ = position;
  if (target != target_) delay_ = 0;
  target_ = target;
}

void GaugeCreep::Tick() {
  if (position_ < target_ && counter_ >= delay_) {
    ++position_;
    counter_ = -1;
    delay_ += 2;
  }
  ++counter_;
}

std::optional<Gain> ComputeGain(int64_t before, int64_t after) {
  if (before <= 0) return std::nullopt;
  const auto percent = [before](int64_t part) { return static_cast<int>(RoundEven(100.0 * part / before)); };
  Gain gain;
  gain.before = before;
  // A copy that much smaller is more likely a hive that could not be saved than a gain.
  gain.after = percent(before - after) > 14 ? before : after;
  gain.afterPercent = percent(gain.after);
  gain.differencePercent = percent(before - gain.after);
  gain.worthIt = gain.differencePercent >= 1;
  return gain;
}

std::wstring KbText(int64_t bytes, std::wstring_view thousands) {
  const int64_t kb = RoundEven(bytes / 1024.0);
  std::wstring digits = std::to_wstring(kb < 0 ? -kb : kb), grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += thousands;
    grouped += digits[i];
  }
  return (kb < 0 ? L"-" : L"") + grouped + L" KB";
}

}  // namespace compacta
