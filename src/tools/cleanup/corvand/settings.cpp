#include "settings.h"

#include "foundation/globals.h"
#include "platform/registry.h"

namespace corvand {

std::wstring DefaultBackupFolder() { return foundation::Globals().appDataDir + L"RivurivIrer\\Mendary\\Backups\\"; }

CorvandSettings LoadSettings() {
  CorvandSettings settings{.regBackupCount = 30, .regBackupFolder = DefaultBackupFolder()};
  const auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kSettingsKey);
  if (!key) return settings;
  if (const auto count = key->ReadInt(L"regbackupcount")) settings.regBackupCount = static_cast<int>(*count);
  if (auto folder = key->ReadString(L"regbackupfolder"); folder && !folder->empty()) {
    if (!folder->ends_with(L'\\')) *folder += L'\\';
    settings.regBackupFolder = std::move(*folder);
  }
  return settings;
}

Status SaveSettings(const CorvandSettings& settings) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kSettingsKey);
  if (!key) return key.Error();
  if (const Status count = key->WriteInt(L"regbackupcount", static_cast<uint32_t>(settings.regBackupCount)); !count) {
    return count;
  }
  return key->WriteString(L"regbackupfolder", settings.regBackupFolder);
}

}  // namespace corvand
