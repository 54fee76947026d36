#include "menu_entries.h"

#include <algorithm>

#include "formats/strings.h"
#include "foundation/file_info.h"
#include "foundation/globals.h"
#include "foundation/paths.h"
#include "foundation/registry_copy.h"
#include "foundation/tool_services.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "texts.h"

namespace menovia {
namespace {

constexpr std::wstring_view kHandlers = L"\\shellex\\ContextMenuHandlers";

std::wstring DefaultOf(HKEY root, std::wstring_view path) {
  auto key = platform::RegKey::Open(root, path);
  return key ? key->ReadString(L"").value_or(std::wstring()) : std::wstring();
}

// A language text as a list shows it, without the doubled "&" that controls need.
std::wstring Plain(foundation::TextId id) {
  std::wstring text = foundation::Text(id);
  for (size_t at = text.find(L"&&"); at != std::wstring::npos; at = text.find(L"&&", at + 1)) text.erase(at, 1);
  return text;
}

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = formats::Lower(c);
  return text;
}

bool EndsWith(std::wstring_view text, std::wstring_view end) {
  return text.size() >= end.size() && formats::SameText(text.substr(text.size() - end.size()), end);
}

// The shell's own entries, which are not offered.
bool Hidden(const std::wstring& program, const std::wstring& name) {
  const foundation::GlobalVars& globals = foundation::Globals();
  const std::wstring files[] = {Lower(globals.systemDir + L"shell32.dll"),
                                Lower(globals.windowsDir + L"explorer.exe"),
                                L"syncui.dll",
                                L"mmc.exe",
                                L"diskcopy.dll",
                                L"cscui.dll",
                                L"ntshrui.dll"};
  for (const std::wstring& file : files) {
    if (program.find(file) != std::wstring::npos) return true;
  }
  for (std::wstring_view hidden : {L"removeproperties", L"open", L"runas", L"{00021401-0000-0000-C000-000000000046}",
                                   L"{645FF040-5081-101B-9F08-00AA002F954E}"}) {
    if (formats::SameText(name, hidden)) return true;
  }
  return false;
}

std::wstring CleanProgram(const std::wstring& program) {
  std::wstring expanded = platform::ExpandEnvironment(foundation::ExpandPathMacros(program));
  return Lower(foundation::GetLongPath(expanded));
}

void ListLocation(const MenuLocation& location, const std::wstring& locationKey, HKEY root, const std::wstring& path,
                  bool enabled, std::vector<MenuEntry>& into) {
  auto parent = platform::RegKey::Open(root, path);
  if (!parent) return;
  const bool handlers = EndsWith(locationKey, kHandlers);
  for (const std::wstring& name : parent->SubKeyNames().Or({})) {
    auto key = platform::RegKey::Open(root, path + L"\\" + name);
    if (!key) continue;
    MenuEntry entry{.keyPath = locationKey, .enabled = enabled, .location = location.id, .entryKey = name};
    std::wstring program;
    if (handlers) {
      std::wstring classId;
      if (name.starts_with(L'{')) {
        classId = name;
        entry.name = key->ReadString(L"").value_or(std::wstring());
      } else {
        classId = key->ReadString(L"").value_or(std::wstring());
      }
      if (entry.name.empty()) entry.name = name;
      if (!classId.empty()) {
        const std::wstring classKey = L"\\CLSID\\" + classId;
        program = DefaultOf(HKEY_CLASSES_ROOT, classKey + L"\\InProcServer32");
        if (program.empty()) program = DefaultOf(HKEY_CLASSES_ROOT, classKey + L"\\InProcServer");
        entry.description = DefaultOf(HKEY_CLASSES_ROOT, classKey);
      }
    } else {
      entry.name = key->ReadString(L"").value_or(std::wstring());
      std::erase(entry.name, L'&');
      if (entry.name.empty()) entry.name = name;
      program = DefaultOf(root, path + L"\\" + name + L"\\command");
    }
    entry.programFile = program.empty() ? Plain(text::NoProgram) : CleanProgram(program);
    if (Hidden(entry.programFile, entry.name)) continue;
    into.push_back(std::move(entry));
  }
}

// Copies the key tree and deletes the source only when the copy was complete. A key already at the destination is
// never merged into, as moving it back would then bring along what was there. A failed copy is taken away again, so
// that nothing is in two places; but once the deletion of the source has begun, the copy is the whole key and stays.
Status MoveKey(HKEY fromRoot, const std::wstring& from, HKEY toRoot, const std::wstring& to) {
  if (!platform::KeyExists(fromRoot, from)) return error::NotFound;
  if (platform::KeyExists(toRoot, to)) return error::FileExists;
  if (const Status copied = foundation::CopyRegKey(fromRoot, toRoot, from, to); !copied) {
    Ignore(platform::DeleteKeyTree(toRoot, to));
    return copied;
  }
  return platform::DeleteKeyTree(fromRoot, from);
}

}  // namespace

const std::vector<MenuLocation>& MenuLocations() {
  static const std::vector<MenuLocation> locations = [] {
    const auto pair = [](std::wstring base) {
      return std::vector<std::wstring>{base + L"\\shell", base + std::wstring(kHandlers)};
    };
    return std::vector<MenuLocation>{
        {1, pair(L"\\*"), 25008},
        {2, pair(L"\\Folder"), 25009},
        {3, pair(L"\\Directory"), 25010},
        {4, pair(L"\\Drive"), 25011},
        {5, pair(L"\\SystemFileAssociations\\Directory.Audio"), 25012},
        {6, pair(L"\\SystemFileAssociations\\Directory.Video"), 25013},
        {7, pair(L"\\SystemFileAssociations\\Directory.Image"), 25014},
        {8, pair(L"\\AllFilesystemObjects"), 25015},
        {12, pair(L"\\Directory\\Background"), 25018},
        {10, pair(L"\\CLSID\\{20D04FE0-3AEA-1069-A2D8-08002B30309D}"), 25016},
        {11, pair(L"\\CLSID\\{645ff040-5081-101b-9f08-00aa002f954e}"), 25017},
        {13,
         {L"\\lnkfile" + std::wstring(kHandlers), L"\\exefile\\shell", L"\\exefile" + std::wstring(kHandlers)},
         25019},
    };
  }();
  return locations;
}

std::wstring MenuStoreRoot() { return std::wstring(foundation::kSettingsRoot) + L"\\ContextMenu\\FilesFolders"; }

std::vector<MenuEntry> ListMenuEntries() {
  std::vector<MenuEntry> entries;
  for (const MenuLocation& location : MenuLocations()) {
    for (const std::wstring& key : location.keys) {
      ListLocation(location, key, HKEY_CLASSES_ROOT, key, true, entries);
      ListLocation(location, key, HKEY_CURRENT_USER, MenuStoreRoot() + key, false, entries);
    }
  }
  return entries;
}

Status SwitchMenuEntry(MenuEntry& entry, bool on) {
  // An empty name would make the path name the whole location, with every entry in it.
  if (entry.entryKey.empty()) return error::InvalidName;
  if (entry.enabled == on) return {};
  const std::wstring live = entry.keyPath + L"\\" + entry.entryKey;
  const std::wstring stored = MenuStoreRoot() + live;
  const Status moved = on ? MoveKey(HKEY_CURRENT_USER, stored, HKEY_CLASSES_ROOT, live)
                          : MoveKey(HKEY_CLASSES_ROOT, live, HKEY_CURRENT_USER, stored);
  if (moved) entry.enabled = on;
  return moved;
}

Status RemoveMenuEntry(const MenuEntry& entry) {
  if (entry.entryKey.empty()) return error::InvalidName;
  const std::wstring live = entry.keyPath + L"\\" + entry.entryKey;
  return entry.enabled ? platform::DeleteKeyTree(HKEY_CLASSES_ROOT, live)
                       : platform::DeleteKeyTree(HKEY_CURRENT_USER, MenuStoreRoot() + live);
}

std::vector<NewEntry> ListNewEntries() {
  std::vector<NewEntry> entries;
  auto classes = platform::RegKey::Open(HKEY_CLASSES_ROOT, L"");
  if (!classes) return entries;
  formats::Strings names = classes->SubKeyNames().Or({});
  std::ranges::sort(names, formats::LessText{});
  for (size_t i = 0; i < names.size(); ++i) {
    const std::wstring& extension = names[i];
    if (!extension.starts_with(L'.')) {
      // The extensions sort first; a few names before them are passed over.
      if (i > 20) break;
      continue;
    }
    if (formats::SameText(extension, L".lnk")) continue;
    const std::wstring extensionKey = L"\\" + extension;
    const std::wstring type = DefaultOf(HKEY_CLASSES_ROOT, extensionKey);
    struct Candidate {
      std::wstring typeKey;
      bool enabled;
    };
    std::vector<Candidate> candidates;
    if (!type.empty()) {
      candidates.push_back({extensionKey + L"\\" + type, false});
      candidates.push_back({extensionKey + L"\\" + type, true});
    }
    candidates.push_back({extensionKey, false});
    candidates.push_back({extensionKey, true});
    for (const Candidate& candidate : candidates) {
      auto key = platform::RegKey::Open(HKEY_CLASSES_ROOT,
                                        candidate.typeKey + (candidate.enabled ? L"\\ShellNew" : L"\\old_ShellNew"));
      if (!key) continue;
      const bool holds =
          std::ranges::any_of(std::initializer_list<std::wstring_view>{L"Command", L"Data", L"FileName", L"NullFile"},
                              [&](std::wstring_view name) { return key->HasValue(name); });
      if (holds) {
        entries.push_back({.name = foundation::GetFileTypeName(extension),
                           .typeKey = candidate.typeKey,
                           .icon = platform::TypeIconIndex(extension),
                           .enabled = candidate.enabled});
      }
      break;
    }
  }
  return entries;
}

Status SwitchNewEntry(NewEntry& entry, bool on) {
  if (entry.typeKey.empty()) return error::InvalidName;
  if (entry.enabled == on) return {};
  const std::wstring live = entry.typeKey + L"\\ShellNew", off = entry.typeKey + L"\\old_ShellNew";
  const Status moved = on ? MoveKey(HKEY_CLASSES_ROOT, off, HKEY_CLASSES_ROOT, live)
                          : MoveKey(HKEY_CLASSES_ROOT, live, HKEY_CLASSES_ROOT, off);
  if (moved) entry.enabled = on;
  return moved;
}

Status RemoveNewEntry(const NewEntry& entry) {
  if (entry.typeKey.empty()) return error::InvalidName;
  return platform::DeleteKeyTree(HKEY_CLASSES_ROOT,
                                 entry.typeKey + (entry.enabled ? L"\\ShellNew" : L"\\old_ShellNew"));
}

std::wstring SendToFolder() { return foundation::Globals().sendToDir; }

std::wstring SendToStore() { return foundation::Globals().dataDir + L"Menovia\\Sendto\\"; }

namespace {

void ListFolder(const std::wstring& folder, bool enabled, std::vector<SendToItem>& into) {
  WIN32_FIND_DATAW found;
  HANDLE find = ::FindFirstFileW(platform::ExtendedPath(folder + L"*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring path = folder + name;
    const size_t dot = name.rfind(L'.');
    into.push_back({.name = dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot),
                    .path = path,
                    .icon = platform::FileIconIndex(path),
                    .enabled = enabled});
  } while (::FindNextFileW(find, &found));
  ::FindClose(find);
}

}  // namespace

std::vector<SendToItem> ListSendTo() {
  std::vector<SendToItem> items;
  ListFolder(SendToFolder(), true, items);
  ListFolder(SendToStore(), false, items);
  return items;
}

Status SwitchSendTo(SendToItem& item, bool on) {
  if (item.enabled == on) return {};
  const std::wstring to = (on ? SendToFolder() : SendToStore()) + platform::FileNameOf(item.path);
  if (const Status made = platform::CreateFolders(on ? SendToFolder() : SendToStore()); !made) return made;
  if (const Status moved = platform::MovePath(item.path, to, false); !moved) return moved;
  item.path = to;
  item.enabled = on;
  return {};
}

Status RemoveSendTo(const SendToItem& item) { return platform::DeleteFileOrLink(item.path); }

std::wstring ProgramOf(std::wstring_view programFile) {
  std::wstring program(programFile);
  std::erase(program, L'"');
  if (const size_t exe = Lower(program).find(L".exe"); exe != std::wstring::npos) program.resize(exe + 4);
  return program;
}

std::vector<std::pair<std::wstring, std::wstring>> EntryDetails(const MenuEntry& entry) {
  std::vector<std::pair<std::wstring, std::wstring>> rows = {{Plain(text::Description), entry.description},
                                                             {Plain(text::FileMenu), entry.programFile}};
  const std::wstring program = ProgramOf(entry.programFile);
  if (program.empty() || !platform::FileExists(program)) return rows;
  const foundation::FileInfo info = foundation::GetFileInfo(program).value_or(foundation::FileInfo{});
  const std::wstring* values[] = {
      &info.companyName,     &info.fileDescription,  &info.fileVersion, &info.internalName,   &info.legalCopyright,
      &info.legalTrademarks, &info.originalFileName, &info.productName, &info.productVersion, &info.comments};
  rows.push_back({});
  rows.push_back({Plain(text::VersionInformation), {}});
  for (int i = 0; i < 10; ++i)
    rows.push_back({Plain(foundation::TextId{text::FirstVersionCaption.value + i}), *values[i]});
  return rows;
}

}  // namespace menovia
