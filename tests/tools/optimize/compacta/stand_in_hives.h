// Hives that live as files of a scratch folder: saving writes a smaller copy, and replacing and restarting are
// only written down.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "compacta/hive_system.h"
#include "support/support.h"

namespace compacta::test_hives {

class StandInHives final : public HiveSystem {
 public:
  struct Hive {
    std::wstring key;
    // In device form; empty for a hive without a file.
    std::wstring file;
    // What a save writes, in percent of the live file's size; negative: it cannot be opened; 0: the save fails.
    int copyPercent = 90;
  };
  std::vector<Hive> hives;
  std::map<wchar_t, std::wstring> devices{{L'C', L"\\Device\\HarddiskVolume1"}, {L'D', L"\\Device\\HarddiskVolume10"}};

  struct Replaced {
    HKEY root;
    std::wstring subkey, fresh, old;
  };
  std::vector<Replaced> replaced;
  std::vector<std::wstring> saved, privileges;
  // The replacement that is refused (counted from 0), and with what.
  int refuseReplacement = -1;
  int restarts = 0;
  // Runs on the save's thread before each save.
  std::function<void()> beforeSave;

  // The device form of a path on C:.
  static std::wstring OnVolume1(std::wstring_view path) {
    return L"\\Device\\HarddiskVolume1" + std::wstring(path.substr(2));
  }

  Result<std::vector<std::pair<std::wstring, std::wstring>>> HiveList() override {
    std::vector<std::pair<std::wstring, std::wstring>> list;
    for (const Hive& hive : hives) list.emplace_back(hive.key, hive.file);
    return list;
  }
  std::wstring DeviceOf(wchar_t letter) override {
    const auto found = devices.find(letter);
    return found == devices.end() ? std::wstring() : found->second;
  }
  Status EnablePrivilege(std::wstring_view name) override {
    privileges.emplace_back(name);
    return {};
  }
  SaveResult SaveHive(HKEY, std::wstring_view subkey, std::wstring_view file) override {
    if (beforeSave) beforeSave();
    for (const Hive& hive : hives) {
      if (!hive.key.ends_with(L"\\" + std::wstring(subkey))) continue;
      if (hive.copyPercent < 0) return {false, {}};
      if (hive.copyPercent == 0) return {true, error::AccessDenied};
      const std::wstring live = L"C:" + hive.file.substr(std::wstring_view(L"\\Device\\HarddiskVolume1").size());
      const size_t size = ::test::ReadFileBytes(live).size() * hive.copyPercent / 100;
      std::FILE* out = ::_wfopen(std::wstring(file).c_str(), L"wb");
      if (!out) return {true, error::AccessDenied};
      const std::string bytes(size, 'h');
      std::fwrite(bytes.data(), 1, bytes.size(), out);
      std::fclose(out);
      saved.emplace_back(subkey);
      return {true, {}};
    }
    return {false, {}};
  }
  Status ReplaceHive(HKEY root, std::wstring_view subkey, std::wstring_view fresh, std::wstring_view old) override {
    if (static_cast<int>(replaced.size()) == refuseReplacement) return error::AccessDenied;
    replaced.push_back({root, std::wstring(subkey), std::wstring(fresh), std::wstring(old)});
    return {};
  }
  Status Restart() override {
    ++restarts;
    return {};
  }
};

}  // namespace compacta::test_hives
