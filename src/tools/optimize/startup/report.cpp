#include "report.h"

#include "engines/backup/catalogue.h"
#include "engines/startup/startup_locations.h"
#include "formats/strings.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "texts.h"

namespace startup {
namespace {

std::wstring PlaceOf(HKEY root, std::wstring_view location) {
  if (!root) return std::wstring(location);
  return platform::RootKeyToName(root) + std::wstring(location.starts_with(L'\\') ? L"" : L"\\") +
         std::wstring(location);
}

void AddItem(formats::Strings& lines, const TStartupItem& item) {
  std::wstring place = item.IsDelayed() ? PlaceOf(KindRoot(item.kind), KindLocation(item.kind))
                                        : PlaceOf(item.IsFolder() ? nullptr : item.root, item.location);
  std::wstring status = foundation::Text(item.unreadable ? text::Unreadable
                                         : item.enabled  ? text::Enabled
                                                         : text::Disabled);
  if (item.IsDelayed() && item.enabled) status += L" " + foundation::Text(text::DelayedMark);
  lines.push_back({});
  lines.push_back(L"    " + foundation::Text(text::Name) + L": " + item.name);
  lines.push_back(L"    " + foundation::Text(text::Command) + L": " + item.command);
  lines.push_back(foundation::Text(text::Location) + L": " + place);
  lines.push_back(L" " + foundation::Text(text::StatusColumn) + L": " + status);
  lines.push_back(std::wstring(90, L'-'));
}

}  // namespace

std::wstring StartupReport(const StartupLists& lists, std::wstring_view date) {
  formats::Strings lines{foundation::Text(text::ReportTitle, date, foundation::Text(text::StartupManager)), {}};
  for (const TStartupItem& item : lists.startupList) AddItem(lines, item);
  for (const TStartupItem& item : lists.delayList) AddItem(lines, item);
  lines.push_back(
      foundation::Text(text::ReportCount, std::to_wstring(lists.startupList.size() + lists.delayList.size())));
  return formats::Join(lines, L"\r\n") + L"\r\n";
}

std::wstring ReportFileName(std::wstring_view chosen) {
  if (formats::SameText(platform::ExtensionOf(chosen), L".txt")) return std::wstring(chosen);
  return std::wstring(chosen) + L".txt";
}

Status SaveReport(std::wstring_view file, std::wstring_view report) {
  return platform::WriteWholeFile(file, engines::EncodeText(report));
}

}  // namespace startup
