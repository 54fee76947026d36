#include "settings.h"

#include "foundation/globals.h"
#include "platform/registry.h"

namespace geminor {
namespace {

constexpr const wchar_t* kDefaultMasks[] = {
    L"*.avi", L"*.mpg", L"*.wmv", L"*.wma", L"*.mp3", L"*.wav", L"*.mid", L"*.m3u", L"*.ace", L"*.zip", L"*.rar",
    L"*.txt", L"*.rtf", L"*.doc", L"*.xls", L"*.wri", L"*.pdf", L"*.gif", L"*.jpg", L"*.bmp", L"*.png", L"*.exe"};

bool Flag(platform::RegKey& key, std::wstring_view name, bool fallback) {
  if (const auto value = key.ReadBool(name)) return *value;
  Ignore(key.WriteBool(name, fallback));
  return fallback;
}

Result<CheckedNames> ReadChecked(std::wstring_view subkey) {
  auto key = platform::RegKey::Open(HKEY_CURRENT_USER, SettingsKey() + L"\\" + std::wstring(subkey));
  if (!key) return key.Error();
  CheckedNames names;
  for (const platform::RegValue& value : key->Values().Or({})) {
    names.emplace_back(value.name, key->ReadBool(value.name).value_or(false));
  }
  return names;
}

Status WriteChecked(std::wstring_view subkey, const CheckedNames& names) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, SettingsKey() + L"\\" + std::wstring(subkey));
  if (!key) return key.Error();
  Status status;
  for (const auto& [name, checked] : names) status.Merge(key->WriteBool(name, checked));
  return status;
}

formats::Strings TickedNames(const CheckedNames& names) {
  formats::Strings ticked;
  for (const auto& [name, checked] : names) {
    if (checked) ticked.push_back(name);
  }
  return ticked;
}

}  // namespace

std::wstring SettingsKey() { return std::wstring(foundation::kSettingsRoot) + L"\\Geminor"; }

CheckedNames DefaultFileMasks() {
  CheckedNames masks;
  for (const wchar_t* mask : kDefaultMasks) masks.emplace_back(mask, true);
  return masks;
}

Settings LoadSettings() {
  Settings settings;
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, SettingsKey());
  if (key) {
    settings.drives = Flag(*key, L"rbDrives", true);
    settings.sameName = Flag(*key, L"SameFileName", true);
    settings.sameSize = Flag(*key, L"SameSize", true);
    settings.sameTime = Flag(*key, L"SameTime", true);
    settings.ignoreSmall = Flag(*key, L"IgnoreFile", true);
    if (const auto size = key->ReadInt(L"IgnoreSize")) {
      settings.ignoreSizeMb = *size;
    } else {
      Ignore(key->WriteInt(L"IgnoreSize", 1));
    }
    settings.allTypes = Flag(*key, L"ScanAll", false);
  }
  const auto names = [](std::wstring_view subkey) {
    formats::Strings ticked = TickedNames(ReadChecked(subkey).Or({}));
    return ticked;
  };
  settings.scanDrives = names(L"ScanDrives");
  settings.scanFolders = names(L"ScanFolders");
  Result<CheckedNames> masks = ReadChecked(L"FileExts");
  settings.fileMasks = masks ? std::move(*masks) : DefaultFileMasks();
  settings.excludeFolders = ReadChecked(L"ExcludeFolders").Or({});
  return settings;
}

Status SaveSettings(const Settings& settings) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, SettingsKey());
  if (!key) return key.Error();
  Status status;
  status.Merge(key->WriteBool(L"rbDrives", settings.drives));
  status.Merge(key->WriteBool(L"SameFileName", settings.sameName));
  status.Merge(key->WriteBool(L"SameSize", settings.sameSize));
  status.Merge(key->WriteBool(L"SameTime", settings.sameTime));
  status.Merge(key->WriteBool(L"IgnoreFile", settings.ignoreSmall));
  status.Merge(key->WriteInt(L"IgnoreSize", settings.ignoreSizeMb));
  status.Merge(key->WriteBool(L"ScanAll", settings.allTypes));
  for (const wchar_t* subkey : {L"ScanDrives", L"ScanFolders", L"FileExts", L"ExcludeFolders"}) {
    const std::wstring path = SettingsKey() + L"\\" + subkey;
    if (platform::KeyExists(HKEY_CURRENT_USER, path)) status.Merge(platform::DeleteKeyTree(HKEY_CURRENT_USER, path));
  }
  const auto ticked = [](const formats::Strings& names) {
    CheckedNames all;
    for (const std::wstring& name : names) all.emplace_back(name, true);
    return all;
  };
  status.Merge(WriteChecked(L"ScanDrives", ticked(settings.scanDrives)));
  status.Merge(WriteChecked(L"ScanFolders", ticked(settings.scanFolders)));
  status.Merge(WriteChecked(L"FileExts", settings.fileMasks));
  status.Merge(WriteChecked(L"ExcludeFolders", settings.excludeFolders));
  return status;
}

formats::Strings UsableLines(const formats::Strings& lines) {
  formats::Strings usable;
  for (const std::wstring& line : lines) {
    const std::wstring trimmed = formats::Trim(line);
    if (trimmed.empty() || trimmed[0] == L';' || trimmed[0] == L'/') continue;
    std::wstring cut = formats::Trim(trimmed.substr(0, trimmed.find(L'/')));
    if (!cut.empty()) usable.push_back(std::move(cut));
  }
  return usable;
}

}  // namespace geminor
