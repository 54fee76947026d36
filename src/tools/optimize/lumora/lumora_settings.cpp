#include "lumora_settings.h"

#include "foundation/globals.h"
#include "memory.h"
#include "platform/registry.h"

namespace lumora {
namespace {

constexpr std::wstring_view kRunKey = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::wstring SettingsKey() { return std::wstring(foundation::kSettingsRoot) + L"\\Lumora"; }

}  // namespace

LumoraSettings DefaultSettings(int64_t totalMb) {
  return {true, static_cast<int>(RoundEven(totalMb * 0.1)), static_cast<int>(RoundEven(totalMb * 0.25)), 10, false};
}

LumoraSettings LoadSettings(int64_t totalMb) {
  const LumoraSettings defaults = DefaultSettings(totalMb);
  Result<platform::RegKey> key = platform::RegKey::Create(HKEY_CURRENT_USER, SettingsKey());
  if (!key) return defaults;
  const auto settle = [&](std::wstring_view name, uint32_t fallback) {
    if (!key->HasValue(name)) Ignore(key->WriteInt(name, fallback));
    return key->ReadInt(name).value_or(fallback);
  };
  LumoraSettings settings;
  settings.autoOptimize = settle(L"AutoOptimize", defaults.autoOptimize) != 0;
  settings.optimizeAt = static_cast<int>(settle(L"OptimizeAt", defaults.optimizeAt));
  settings.optimizeTo = static_cast<int>(settle(L"OptimizeTo", defaults.optimizeTo));
  settings.optimizeCpu = static_cast<int>(settle(L"OptimizeCPU", defaults.optimizeCpu));
  settings.autoStart = settle(L"AutoStart", defaults.autoStart) != 0;
  return settings;
}

Status SaveSettings(const LumoraSettings& settings) {
  Result<platform::RegKey> key = platform::RegKey::Create(HKEY_CURRENT_USER, SettingsKey());
  if (!key) return key.Error();
  Status status = key->WriteBool(L"AutoOptimize", settings.autoOptimize);
  status.Merge(key->WriteInt(L"OptimizeAt", static_cast<uint32_t>(settings.optimizeAt)));
  status.Merge(key->WriteInt(L"OptimizeTo", static_cast<uint32_t>(settings.optimizeTo)));
  status.Merge(key->WriteInt(L"OptimizeCPU", static_cast<uint32_t>(settings.optimizeCpu)));
  status.Merge(key->WriteBool(L"AutoStart", settings.autoStart));
  return status;
}

Status SetAutoStart(bool on, std::wstring_view programFile) {
  if (!on) {
    Result<platform::RegKey> key = platform::RegKey::Open(HKEY_CURRENT_USER, kRunKey, KEY_SET_VALUE);
    if (!key) return key.Error().NotFound() ? Status() : key.Error();
    const Status deleted = key->DeleteValue(kRunValue);
    return deleted.NotFound() ? Status() : deleted;
  }
  Result<platform::RegKey> key = platform::RegKey::Create(HKEY_CURRENT_USER, kRunKey, KEY_SET_VALUE);
  if (!key) return key.Error();
  return key->WriteString(kRunValue, L"\"" + std::wstring(programFile) + L"\" /autostart");
}

}  // namespace lumora
