#include "settings.h"

#include "foundation/globals.h"
#include "platform/registry.h"

namespace orvane {
namespace {

int Number(platform::RegKey& key, std::wstring_view name, int fallback) {
  if (const auto value = key.ReadInt(name)) return static_cast<int>(*value);
  Ignore(key.WriteInt(name, static_cast<uint32_t>(fallback)));
  return fallback;
}

bool Flag(platform::RegKey& key, std::wstring_view name, bool fallback) {
  if (const auto value = key.ReadBool(name)) return *value;
  Ignore(key.WriteBool(name, fallback));
  return fallback;
}

struct SortValues {
  const wchar_t *column, *direction;
  SortOrder ViewSettings::*order;
};
constexpr SortValues kSorts[] = {{L"sortfolder", L"sortfolderdirection", &ViewSettings::folders},
                                 {L"sortexts", L"sortextsdirection", &ViewSettings::extensions},
                                 {L"sortextfiles", L"sortextfilesdirection", &ViewSettings::extensionFiles},
                                 {L"sortfiles", L"sortfilesdirection", &ViewSettings::files}};

}  // namespace

std::wstring SettingsKey() { return std::wstring(foundation::kSettingsRoot) + L"\\Orvane"; }

ScanChoice LoadScanChoice() {
  ScanChoice choice;
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, SettingsKey());
  if (!key) return choice;
  const int selection = Number(*key, L"seltype", 1);
  choice.selection =
      selection >= 0 && selection <= 2 ? static_cast<Selection>(selection) : Selection::kIndividualDrives;
  if (auto drives = key->ReadString(L"Drives")) {
    choice.drives = std::move(*drives);
  } else {
    Ignore(key->WriteString(L"Drives", choice.drives));
  }
  choice.folder = key->ReadString(L"folder").value_or(L"");
  return choice;
}

Status SaveScanChoice(const ScanChoice& choice) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, SettingsKey());
  if (!key) return key.Error();
  Status status = key->WriteInt(L"seltype", static_cast<uint32_t>(choice.selection));
  status.Merge(key->WriteString(L"Drives", choice.drives));
  status.Merge(key->WriteString(L"folder", choice.folder));
  return status;
}

ViewSettings LoadViewSettings() {
  ViewSettings settings;
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, SettingsKey());
  if (!key) return settings;
  for (const SortValues& sort : kSorts) {
    (settings.*sort.order).column = Number(*key, sort.column, 1);
    (settings.*sort.order).direction = Number(*key, sort.direction, 1);
  }
  settings.extPanelWidth = Number(*key, L"ExtPanelWidth", 200);
  settings.filesPanelHeight = Number(*key, L"FilesPanelHeight", 160);
  settings.extsVisible = Flag(*key, L"ExtsVisible", true);
  settings.filesVisible = Flag(*key, L"Filesvisible", true);
  settings.toolbarVisible = Flag(*key, L"Toolbarvisible", true);
  settings.statusbarVisible = Flag(*key, L"Statusbarvisible", true);
  return settings;
}

Status SaveViewSettings(const ViewSettings& settings) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, SettingsKey());
  if (!key) return key.Error();
  Status status;
  for (const SortValues& sort : kSorts) {
    status.Merge(key->WriteInt(sort.column, static_cast<uint32_t>((settings.*sort.order).column)));
    status.Merge(key->WriteInt(sort.direction, static_cast<uint32_t>((settings.*sort.order).direction)));
  }
  status.Merge(key->WriteInt(L"ExtPanelWidth", static_cast<uint32_t>(settings.extPanelWidth)));
  status.Merge(key->WriteInt(L"FilesPanelHeight", static_cast<uint32_t>(settings.filesPanelHeight)));
  status.Merge(key->WriteBool(L"ExtsVisible", settings.extsVisible));
  status.Merge(key->WriteBool(L"Filesvisible", settings.filesVisible));
  status.Merge(key->WriteBool(L"Toolbarvisible", settings.toolbarVisible));
  status.Merge(key->WriteBool(L"Statusbarvisible", settings.statusbarVisible));
  return status;
}

}  // namespace orvane
