#include "settings_values.h"

#include "foundation/globals.h"
#include "platform/registry.h"

namespace integrator {
namespace {

const std::wstring kRoot(foundation::kSettingsRoot);
const std::wstring kSettings = kRoot + L"\\Settings", kContextMenu = kSettings + L"\\ContextMenu",
                   kModules = kSettings + L"\\AvailableModules", kTracks = kSettings + L"\\PrivacyTracks",
                   kIgnoreList = kRoot + L"\\Mendary\\IgnoreList";
constexpr std::wstring_view kContextMenuNames[] = {
    L"Analyze Diskspace", L"Wipe", L"Encrypt", L"Decrypt", L"Split", L"Join", L"EmptyFolder"};
constexpr std::wstring_view kModuleNames[] = {L"DiskCleaner", L"EmptyFolderFinder", L"RegistryCleaner",  L"Pathwell",
                                              L"Fenlow",      L"OneClick",          L"UninstallManager", L"startup",
                                              L"Guardel"};

bool ReadSetting(platform::RegKey* key, std::wstring_view name, bool fallback) {
  if (!key) return fallback;
  if (!key->HasValue(name)) Ignore(key->WriteBool(name, fallback));
  return key->ReadBool(name).value_or(fallback);
}

std::vector<Switch> ReadSwitches(const std::wstring& path, std::span<const std::wstring_view> names) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, path);
  std::vector<Switch> switches;
  for (std::wstring_view name : names)
    switches.push_back({std::wstring(name), ReadSetting(key ? &*key : nullptr, name, true)});
  return switches;
}

void WriteSwitches(const std::wstring& path, const std::vector<Switch>& switches) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, path);
  if (!key) return;
  for (const Switch& entry : switches) Ignore(key->WriteBool(entry.name, entry.on));
}

}  // namespace

SettingsValues ReadSettings() {
  SettingsValues values;
  if (auto root = platform::RegKey::Open(HKEY_CURRENT_USER, kRoot)) {
    values.language = root->ReadString(L"Language").value_or(L"");
  }
  values.contextMenu = ReadSwitches(kContextMenu, kContextMenuNames);
  values.modules = ReadSwitches(kModules, kModuleNames);
  auto settings = platform::RegKey::Create(HKEY_CURRENT_USER, kSettings);
  platform::RegKey* key = settings ? &*settings : nullptr;
  values.autoLoad = ReadSetting(key, L"AutoLoad", false);
  values.minitotray = ReadSetting(key, L"Minitotray", false);
  values.showBalloon = ReadSetting(key, L"ShowBalloonMinitotray", true);
  if (key) {
    if (!key->HasValue(L"BackupsDelete")) Ignore(key->WriteInt(L"BackupsDelete", foundation::kDefaultBackupsDelete));
    if (!key->HasValue(L"BackupsMax")) Ignore(key->WriteInt(L"BackupsMax", foundation::kDefaultBackupsMax));
    values.backupsDelete = static_cast<int>(key->ReadInt(L"BackupsDelete").value_or(foundation::kDefaultBackupsDelete));
    values.backupsMax = static_cast<int>(key->ReadInt(L"BackupsMax").value_or(foundation::kDefaultBackupsMax));
  }
  auto tracks = platform::RegKey::Create(HKEY_CURRENT_USER, kTracks);
  values.eraseTracks = ReadSetting(tracks ? &*tracks : nullptr, L"EraseTracks", false);
  // The names whose value is true, in the registry's order, as the registry scan reads them.
  if (auto ignore = platform::RegKey::Create(HKEY_CURRENT_USER, kIgnoreList)) {
    if (auto entries = ignore->ValueNames()) {
      for (const std::wstring& name : *entries) {
        if (ignore->ReadBool(name).value_or(false)) values.ignoredIssues.push_back(name);
      }
    }
  }
  return values;
}

void WriteLanguage(std::wstring_view file) {
  if (auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kRoot)) Ignore(key->WriteString(L"Language", file));
}

void WriteSettings(const SettingsValues& values) {
  if (auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kSettings)) {
    Ignore(key->WriteBool(L"AutoLoad", values.autoLoad));
    Ignore(key->WriteBool(L"Minitotray", values.minitotray));
    Ignore(key->WriteBool(L"ShowBalloonMinitotray", values.showBalloon));
  }
  WriteSwitches(kContextMenu, values.contextMenu);
  if (auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kTracks)) {
    Ignore(key->WriteBool(L"EraseTracks", values.eraseTracks));
  }
  if (auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kSettings)) {
    Ignore(key->WriteInt(L"BackupsDelete", static_cast<uint32_t>(values.backupsDelete)));
    Ignore(key->WriteInt(L"BackupsMax", static_cast<uint32_t>(values.backupsMax)));
  }
  WriteSwitches(kModules, values.modules);
  Ignore(platform::DeleteKeyTree(HKEY_CURRENT_USER, kIgnoreList));
  if (auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kIgnoreList)) {
    for (const std::wstring& line : values.ignoredIssues) Ignore(key->WriteBool(line, true));
  }
}

IgnoreRow ToIgnoreRow(std::wstring_view line) {
  if (!line.empty() && line[0] == L';') return {std::wstring(line.substr(1, 999)), false};
  return {std::wstring(line), true};
}

std::wstring FromIgnoreRow(const IgnoreRow& row) { return row.ticked ? row.caption : L";" + row.caption; }

}  // namespace integrator
