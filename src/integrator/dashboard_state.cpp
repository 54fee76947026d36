#include "dashboard_state.h"

#include "foundation/globals.h"
#include "platform/registry.h"

namespace integrator {
namespace {

const std::wstring kSettingsKey = std::wstring(foundation::kSettingsRoot) + L"\\Settings";

void WriteIntIfMissing(platform::RegKey& key, std::wstring_view name, uint32_t value) {
  if (!key.HasValue(name)) Ignore(key.WriteInt(name, value));
}

}  // namespace

ShownState SettleAtShow(std::wstring_view version, std::wstring_view programFolder) {
  ShownState state;
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, foundation::kSettingsRoot);
  if (!key) return state;
  state.language = key->ReadString(L"Language").value_or(L"");
  WriteIntIfMissing(*key, L"Current View", 1);
  WriteIntIfMissing(*key, L"Current Page", 0);
  Ignore(key->WriteString(L"Version", version));
  Ignore(key->WriteString(L"RootDir", programFolder));
  state.currentView = static_cast<int>(key->ReadInt(L"Current View").value_or(1));
  state.currentPage = static_cast<int>(key->ReadInt(L"Current Page").value_or(0));
  return state;
}

bool BuildsOneClickAtShow(int currentView) { return currentView != static_cast<int>(View::kTools); }

void MarkCreated() {
  if (auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kSettingsKey)) Ignore(key->WriteInt(L"FirstRun", 1));
}

void SaveAtClose(int view, int page) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, foundation::kSettingsRoot);
  if (!key) return;
  Ignore(key->WriteInt(L"Current Page", static_cast<uint32_t>(page)));
  Ignore(key->WriteInt(L"Current View", static_cast<uint32_t>(view)));
}

CloseChoice ReadCloseChoice() {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kSettingsKey);
  if (!key) return {};
  if (!key->HasValue(L"Minitotray")) Ignore(key->WriteBool(L"Minitotray", false));
  if (!key->HasValue(L"ShowBalloonMinitotray")) Ignore(key->WriteBool(L"ShowBalloonMinitotray", true));
  const uint32_t firstRun = key->ReadInt(L"FirstRun").value_or(0);
  Ignore(key->WriteInt(L"FirstRun", 2));
  CloseChoice choice;
  choice.toTray = key->ReadBool(L"Minitotray").value_or(false);
  choice.balloon = choice.toTray && firstRun == 1 && key->ReadBool(L"ShowBalloonMinitotray").value_or(true);
  return choice;
}

}  // namespace integrator
