#include "areas.h"

#include "foundation/globals.h"
#include "platform/registry.h"

namespace wispen {

namespace privacy = engines::privacy;

namespace {

std::wstring SettingsKey() { return std::wstring(foundation::kSettingsRoot) + L"\\Wispen\\Settings"; }
constexpr std::wstring_view kShowOnlyAvailable = L"ShowOnlyAvailable";

}  // namespace

std::vector<Area> ListAreas(const std::vector<privacy::AppRule>& apps,
                            const std::function<bool(const privacy::AppRule&)>& present) {
  std::vector<Area> areas;
  for (const privacy::SectionGroup& group : privacy::SectionGroups()) {
    areas.push_back({std::wstring(group.id), foundation::Text(group.name), foundation::Text(group.description), true});
    if (group.sections.empty()) {
      for (const privacy::AppRule& app : apps) {
        areas.push_back({app.AreaId(), app.name, app.description, false, present(app)});
      }
    }
    for (const privacy::Section& section : group.sections) {
      areas.push_back(
          {std::wstring(section.id), foundation::Text(section.name), foundation::Text(section.description)});
    }
  }
  return areas;
}

std::wstring ReadSelectionText() {
  std::wstring selection;
  for (const std::wstring& id : privacy::ReadSelection(privacy::SelectionStore::kWispen)) {
    selection += L"\"" + id + L"\"";
  }
  return selection;
}

bool InSelection(std::wstring_view selection, std::wstring_view id) {
  return selection.find(L"\"" + std::wstring(id) + L"\"") != std::wstring_view::npos;
}

bool ReadShowOnlyAvailable() {
  if (auto key = platform::RegKey::Open(HKEY_CURRENT_USER, SettingsKey())) {
    if (const auto shown = key->ReadBool(kShowOnlyAvailable)) return *shown;
  }
  if (auto key = platform::RegKey::Create(HKEY_CURRENT_USER, SettingsKey()))
    Ignore(key->WriteBool(kShowOnlyAvailable, true));
  return true;
}

Status SaveChoice(const std::vector<std::wstring>& checked, bool showOnlyAvailable) {
  const std::wstring sections = privacy::SelectionKey(privacy::SelectionStore::kWispen);
  if (platform::KeyExists(HKEY_CURRENT_USER, sections)) {
    if (Status deleted = platform::DeleteKeyTree(HKEY_CURRENT_USER, sections); !deleted) return deleted;
  }
  std::vector<std::pair<std::wstring, bool>> ids;
  for (const std::wstring& id : checked) ids.emplace_back(id, true);
  if (Status written = privacy::WriteSelection(privacy::SelectionStore::kWispen, ids); !written) return written;
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, SettingsKey());
  if (!key) return key.Error();
  return key->WriteBool(kShowOnlyAvailable, showOnlyAvailable);
}

}  // namespace wispen
