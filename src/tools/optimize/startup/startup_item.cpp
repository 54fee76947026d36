#include "startup_item.h"

#include "engines/startup/startup_locations.h"
#include "formats/strings.h"
#include "platform/files.h"
#include "platform/shell.h"

namespace startup {

bool IsFolderKind(int kind) { return kind >= kFirstFolderKind && kind <= 15; }

HKEY KindRoot(int kind) {
  if (kind < 1 || kind > 15) kind = kDefaultKind;
  return engines::StartupLocations()[kind - 1].root;
}

std::wstring KindLocation(int kind) {
  if (kind < 1 || kind > 15) kind = kDefaultKind;
  return engines::StartupLocationPath(engines::StartupLocations()[kind - 1]);
}

std::wstring CurrentPlace(const TStartupItem& item) {
  return item.enabled ? item.location : engines::DisabledTwin(item.location);
}

std::wstring CurrentFile(const TStartupItem& item) { return platform::JoinPath(CurrentPlace(item), item.fileName); }

std::wstring QuotedProgram(std::wstring_view path) {
  if (path.find(L' ') == std::wstring_view::npos || path.starts_with(L'"')) return std::wstring(path);
  return L"\"" + std::wstring(path) + L"\"";
}

std::wstring QuoteShortcutCommand(std::wstring_view command, std::wstring_view target) {
  if (target.empty() || target.find(L' ') == std::wstring_view::npos || !command.starts_with(target)) {
    return std::wstring(command);
  }
  return QuotedProgram(target) + std::wstring(command.substr(target.size()));
}

TStartupItem FromFinding(engines::StartupFinding&& finding) {
  foundation::StartupData& found = finding.item;
  TStartupItem item{.name = std::move(found.name),
                    .command = std::move(found.command),
                    .iconIndex = found.iconIndex,
                    .enabled = finding.enabled,
                    .kind = finding.placeKind,
                    .itemType = found.kind == foundation::StartupKind::kFolder ? kFolderItem : kRegistryItem,
                    .root = found.root,
                    .location = std::move(found.location),
                    .fileName = std::move(found.fileName),
                    .programPath = std::move(found.filePath),
                    .comment = std::move(found.comment),
                    .rating = found.rating};
  if (item.IsFolder() && formats::SameText(platform::ExtensionOf(item.fileName), L".lnk")) {
    item.command = QuoteShortcutCommand(item.command, item.programPath);
  }
  return item;
}

TStartupItem FromDelayItem(const engines::DelayItem& stored) {
  TStartupItem item{.order = stored.order,
                    .delay = stored.delay,
                    .name = stored.name,
                    .command = stored.command,
                    .enabled = stored.enabled,
                    .kind = stored.kind,
                    .itemType = kDelayedItem,
                    .unreadable = stored.unreadable};
  if (item.unreadable) {
    item.iconIndex = platform::TypeIconIndex(L"1.exe");
    return item;
  }
  item.programPath = engines::SplitStartupCommand(item.command).value_or(L"");
  item.iconIndex =
      item.programPath.empty() ? platform::TypeIconIndex(L"1.exe") : platform::FileIconIndex(item.programPath);
  return item;
}

engines::DelayItem ToDelayItem(const TStartupItem& item) {
  return {.order = item.order,
          .enabled = item.enabled,
          .kind = item.kind,
          .delay = item.delay,
          .name = item.name,
          .command = item.command,
          .unreadable = item.unreadable};
}

std::wstring StartupLibraryAddress(std::wstring_view site, const TStartupItem& item) {
  const auto escape = [](std::wstring_view text) {
    std::wstring escaped;
    for (const unsigned char byte : formats::ToUtf8(text)) {
      if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' ||
          byte == '_' || byte == '.' || byte == '~') {
        escaped += static_cast<wchar_t>(byte);
      } else {
        escaped += L"%" + formats::Hex(byte, 2);
      }
    }
    return escaped;
  };
  std::wstring address(site);
  if (!address.empty() && address.back() != L'/') address += L'/';
  return address + L"startuplibrary/" + escape(item.name) + L"=" + escape(platform::FileNameOf(item.programPath)) +
         L".html";
}

}  // namespace startup
