#include "cleaner_settings.h"

#include <algorithm>

#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace scarrow {
namespace {

constexpr std::wstring_view kExtsInfo = L"ExtsInfo", kExts = L"Exts", kExclude = L"Exclude", kInclude = L"Include",
                            kPreDrives = L"PreDrives";

std::wstring KeyPath(std::wstring_view subkey) {
  std::wstring path = std::wstring(foundation::kSettingsRoot) + L"\\" + std::wstring(kCleanerKey);
  if (!subkey.empty()) path += L"\\" + std::wstring(subkey);
  return path;
}

Result<platform::RegKey> OpenOrCreate(std::wstring_view subkey) {
  return platform::RegKey::Create(HKEY_CURRENT_USER, KeyPath(subkey));
}

// A key made from an INI section, once: the user's choices are never overwritten by the defaults.
Status SeedMissing(std::wstring_view subkey, const formats::Ini& junkInfo, std::wstring_view section) {
  if (platform::KeyExists(HKEY_CURRENT_USER, KeyPath(subkey))) return {};
  auto key = OpenOrCreate(subkey);
  if (!key) return key.Error();
  Status result;
  for (const auto& entry : junkInfo.Entries(section)) result.Merge(key->WriteBool(entry.key, true));
  return result;
}

formats::Strings TrueNames(std::wstring_view subkey) {
  formats::Strings names;
  const auto key = OpenOrCreate(subkey);
  if (!key) return names;
  for (const auto& value : key->Values().Or({})) {
    if (key->ReadBool(value.name).value_or(false)) names.push_back(value.name);
  }
  return names;
}

std::vector<FolderMask> LoadFolders(std::wstring_view subkey) {
  std::vector<FolderMask> folders;
  const auto key = OpenOrCreate(subkey);
  if (!key) return folders;
  for (const auto& value : key->Values().Or({})) {
    folders.push_back({value.name, key->ReadBool(value.name).value_or(false)});
  }
  return folders;
}

}  // namespace

formats::Ini ReadJunkInfo(std::wstring_view programFolder) {
  const auto text = platform::ReadTextFile(std::wstring(programFolder) + L"data\\junkinfo.ini");
  return text ? formats::Ini(*text) : formats::Ini();
}

Status SeedCleanerSettings(const formats::Ini& junkInfo) {
  Status result;
  if (auto info = OpenOrCreate(kExtsInfo)) {
    for (const auto& entry : junkInfo.Entries(L"JunkTypeInfo")) result.Merge(info->WriteString(entry.key, entry.value));
  } else {
    result.Merge(info.Error());
  }
  result.Merge(SeedMissing(kExts, junkInfo, L"Default"));
  result.Merge(SeedMissing(kExclude, junkInfo, L"Exclude"));
  result.Merge(SeedMissing(kInclude, junkInfo, L"Include"));
  return result;
}

std::optional<formats::Strings> ReadRememberedDrives() {
  const auto key = platform::RegKey::Open(HKEY_CURRENT_USER, KeyPath(kPreDrives));
  if (!key) return std::nullopt;
  return key->ValueNames().Or({});
}

Status RememberDrives(const formats::Strings& roots) {
  auto key = OpenOrCreate(kPreDrives);
  if (!key) return key.Error();
  Status result;
  for (const std::wstring& root : roots) result.Merge(key->WriteString(root, L""));
  return result;
}

std::vector<JunkType> LoadJunkTypes(const formats::Strings& chosen) {
  std::vector<JunkType> types;
  const auto key = OpenOrCreate(kExtsInfo);
  if (!key) return types;
  for (const auto& value : key->Values().Or({})) {
    // The very mask must be chosen: "*.tmp" is not chosen because "*.tmp1" is.
    const bool isChosen =
        std::ranges::any_of(chosen, [&](const std::wstring& mask) { return formats::SameText(mask, value.name); });
    types.push_back({value.name, key->ReadString(value.name).value_or(L""), isChosen});
  }
  return types;
}

formats::Strings ChosenMasks() { return TrueNames(kExts); }

formats::Strings DefaultMasks(const formats::Ini& junkInfo) {
  formats::Strings masks;
  for (const auto& entry : junkInfo.Entries(L"Default")) masks.push_back(entry.key);
  return masks;
}

CleanerOptions LoadCleanerOptions() {
  return {LoadJunkTypes(ChosenMasks()), LoadFolders(kExclude), LoadFolders(kInclude)};
}

Status SaveCleanerOptions(const CleanerOptions& options) {
  Status result;
  for (const std::wstring_view subkey : {kExclude, kInclude, kExtsInfo, kExts}) {
    const Status deleted = platform::DeleteKeyTree(HKEY_CURRENT_USER, KeyPath(subkey));
    if (!deleted.NotFound()) result.Merge(deleted);
  }
  auto info = OpenOrCreate(kExtsInfo);
  auto chosen = OpenOrCreate(kExts);
  if (!info || !chosen) return info ? chosen.Error() : info.Error();
  for (const JunkType& type : options.types) {
    result.Merge(info->WriteString(type.mask, type.description));
    if (type.chosen) result.Merge(chosen->WriteBool(type.mask, true));
  }
  for (const auto& [subkey, folders] : {std::pair{kExclude, &options.exclude}, std::pair{kInclude, &options.include}}) {
    auto key = OpenOrCreate(subkey);
    if (!key) {
      result.Merge(key.Error());
      continue;
    }
    for (const FolderMask& folder : *folders) result.Merge(key->WriteBool(folder.folder, folder.checked));
  }
  return result;
}

formats::Strings CheckedFolders(std::wstring_view key) {
  formats::Strings folders;
  for (const std::wstring& name : TrueNames(key)) folders.push_back(platform::ExcludeTrailingSlash(name));
  return folders;
}

}  // namespace scarrow
