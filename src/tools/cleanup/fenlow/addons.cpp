#include "addons.h"

#include <algorithm>

#include "engines/backup/backup_writer.h"
#include "formats/strings.h"
#include "foundation/file_info.h"
#include "foundation/globals.h"
#include "foundation/registry_copy.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"

namespace fenlow {
namespace {

const HKEY kMachine[] = {HKEY_LOCAL_MACHINE};
const HKEY kUser[] = {HKEY_CURRENT_USER};
const HKEY kBoth[] = {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER};

const KindInfo kKinds[] = {
    {AddonKind::kHelperObjects, L"bhos",
     L"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects", kMachine, kBoth, false},
    {AddonKind::kToolbars, L"toolbars", L"\\SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar", kMachine, kBoth, true},
    {AddonKind::kExplorerBars, L"explorerbars", L"\\SOFTWARE\\Microsoft\\Internet Explorer\\Explorer Bars", kBoth,
     kBoth, false},
    {AddonKind::kMenuEntries, L"extramenus", L"\\Software\\Microsoft\\Internet Explorer\\MenuExt", kUser, kBoth, false},
    {AddonKind::kButtons, L"extrabuttons", L"\\SOFTWARE\\MICROSOFT\\INTERNET EXPLORER\\EXTENSIONS", kMachine, kBoth,
     false},
    {AddonKind::kActiveX, L"activex", L"\\SOFTWARE\\Microsoft\\Code Store Database\\Distribution Units", kMachine,
     kMachine, false},
};

// The browser's own bars, which are part of it rather than add-ons.
constexpr std::wstring_view kBuiltInBars =
    L"{4D5C8C25-D075-11d0-B416-00C04FB90376}{A202B231-EF71-4a08-BDB9-4CE5AE8BDE0A}{30D02401-6A81-11D0-8274-"
    L"00C04FD5AE38}{32683183-48a0-441b-a342-7c2a440a9478}{C4EE31F3-4768-11D2-BE5C-00A0C9A83DA1}{EFA24E61-B078-11D0-"
    L"89E4-00C04FC9E26E}{EFA24E62-B078-11D0-89E4-00C04FC9E26E}{EFA24E64-B078-11D0-89E4-00C04FC9E26E}";

const BrowserKey kBackupKeys[] = {
    {HKEY_LOCAL_MACHINE, L"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects"},
    {HKEY_LOCAL_MACHINE, L"\\SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar"},
    {HKEY_LOCAL_MACHINE, L"\\SOFTWARE\\Microsoft\\Internet Explorer\\Explorer Bars"},
    {HKEY_CURRENT_USER, L"\\SOFTWARE\\Microsoft\\Internet Explorer\\Explorer Bars"},
    {HKEY_CURRENT_USER, L"\\Software\\Microsoft\\Internet Explorer\\MenuExt"},
    {HKEY_LOCAL_MACHINE, L"\\SOFTWARE\\MICROSOFT\\INTERNET EXPLORER\\EXTENSIONS"},
    {HKEY_LOCAL_MACHINE, L"\\SOFTWARE\\Microsoft\\Code Store Database\\Distribution Units"},
    {HKEY_LOCAL_MACHINE, L"\\SOFTWARE\\Microsoft\\Internet Explorer\\Main"},
    {HKEY_CURRENT_USER, L"\\Software\\Microsoft\\Internet Explorer\\Main"},
    {HKEY_LOCAL_MACHINE, L"\\SOFTWARE\\Microsoft\\Internet Explorer\\Search"},
    {HKEY_CURRENT_USER, L"\\Software\\Microsoft\\Internet Explorer\\SearchUrl"},
    {HKEY_LOCAL_MACHINE, L"\\Software\\Microsoft\\Internet Explorer\\SearchUrl"},
    {HKEY_LOCAL_MACHINE, L"\\SOFTWARE\\Microsoft\\Internet Explorer\\AboutURLs"},
};

bool backupPending = false;

std::wstring WithSlash(std::wstring_view path) {
  std::wstring result(path);
  if (result.empty() || result.back() != L'\\') result += L'\\';
  return result;
}

std::wstring DefaultOf(HKEY root, std::wstring_view path) {
  auto key = platform::RegKey::Open(root, path);
  return key ? key->ReadString(L"").value_or(std::wstring()) : std::wstring();
}

std::wstring StripQuotes(std::wstring text) {
  std::erase_if(text, [](wchar_t c) { return c == L'"' || c == L'\''; });
  return text;
}

// Fills the shown name, file and company of one add-on by its kind's order of names.
void Resolve(AddonKind kind, HKEY root, const std::wstring& parent, const std::wstring& id, AddonItem& item) {
  const std::wstring classKey = L"\\CLSID\\" + id;
  if (kind == AddonKind::kMenuEntries) {
    item.fileName = DefaultOf(root, parent + id);
  } else {
    item.fileName = DefaultOf(HKEY_CLASSES_ROOT, classKey + L"\\InprocServer32");
  }
  std::wstring product;
  if (!item.fileName.empty()) {
    const std::wstring file = platform::ExpandEnvironment(StripQuotes(item.fileName));
    if (platform::FileExists(file)) {
      if (const auto info = foundation::GetFileInfo(file)) {
        product = info->productName;
        item.company = info->companyName;
      }
    }
  }
  std::vector<std::wstring> names;
  switch (kind) {
    case AddonKind::kHelperObjects:
    case AddonKind::kExplorerBars: names = {product, DefaultOf(HKEY_CLASSES_ROOT, classKey), id}; break;
    case AddonKind::kToolbars: {
      std::wstring data;
      if (auto key = platform::RegKey::Open(root, parent)) data = key->ReadString(id).value_or(std::wstring());
      names = {DefaultOf(HKEY_CLASSES_ROOT, classKey), product, data, id};
      break;
    }
    case AddonKind::kMenuEntries: names = {id}; break;
    case AddonKind::kButtons:
      if (auto key = platform::RegKey::Open(root, parent + id)) {
        names = {key->ReadString(L"MenuText").value_or(std::wstring()),
                 key->ReadString(L"ButtonText").value_or(std::wstring())};
        item.classId = key->ReadString(L"CLSID").value_or(std::wstring());
        item.command = key->ReadString(L"Exec").value_or(std::wstring());
      }
      break;
    case AddonKind::kActiveX:
      names = {DefaultOf(HKEY_CLASSES_ROOT, classKey), product};
      item.codeBase = [&] {
        auto key = platform::RegKey::Open(root, parent + id + L"\\DownloadInformation");
        return key ? key->ReadString(L"CODEBASE").value_or(std::wstring()) : std::wstring();
      }();
      if (auto files = platform::RegKey::Open(root, parent + id + L"\\Contains\\Files")) {
        for (const std::wstring& name : files->ValueNames().Or({})) {
          if (!platform::FileExists(StripQuotes(name))) {
            item.damaged = true;
            break;
          }
        }
      }
      break;
  }
  for (const std::wstring& name : names) {
    if (!name.empty()) {
      item.displayName = name;
      break;
    }
  }
  if (kind == AddonKind::kHelperObjects) std::erase(item.displayName, L'&');
}

void ListPlace(AddonKind kind, HKEY openRoot, HKEY itemRoot, const std::wstring& parent, bool blocked,
               std::vector<AddonItem>& into) {
  auto key = platform::RegKey::Open(openRoot, parent);
  if (!key) return;
  const bool values = InfoOf(kind).values;
  for (const std::wstring& name : (values ? key->ValueNames() : key->SubKeyNames()).Or({})) {
    if (kind == AddonKind::kExplorerBars && formats::ContainsText(kBuiltInBars, name)) continue;
    if (kind == AddonKind::kActiveX && (name.size() < 2 || name.front() != L'{' || name.back() != L'}')) continue;
    AddonItem item;
    item.root = itemRoot;
    item.keyPath = parent;
    item.blocked = blocked;
    (values ? item.valueName : item.keyName) = name;
    Resolve(kind, openRoot, parent, name, item);
    into.push_back(std::move(item));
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

Status MoveValue(HKEY fromRoot, const std::wstring& fromKey, HKEY toRoot, const std::wstring& toKey,
                 const std::wstring& name) {
  auto source = platform::RegKey::Open(fromRoot, fromKey, KEY_READ | KEY_WRITE);
  if (!source) return source.Error();
  auto destination = platform::RegKey::Create(toRoot, toKey);
  if (!destination) return destination.Error();
  if (destination->HasValue(name)) return error::FileExists;
  Status status = foundation::CopyRegValue(*source, *destination, name);
  if (status) status = source->DeleteValue(name);
  if (!status) Ignore(destination->DeleteValue(name));
  return status;
}

// The name that a move works on. An empty one would make the path name the parent, with all its add-ons.
const std::wstring& NameOf(const KindInfo& info, const AddonItem& item) {
  return info.values ? item.valueName : item.keyName;
}

}  // namespace

std::span<const KindInfo> Kinds() { return kKinds; }

const KindInfo& InfoOf(AddonKind kind) { return kKinds[static_cast<size_t>(kind)]; }

std::wstring StorePath(AddonKind kind, HKEY root) {
  return std::wstring(foundation::kSettingsRoot) + L"\\Fenlow\\Blocked\\" + std::wstring(InfoOf(kind).folder) + L"\\" +
         platform::RootKeyToName(root) + L"\\";
}

std::vector<AddonItem> ListAddons(AddonKind kind) {
  const KindInfo& info = InfoOf(kind);
  std::vector<AddonItem> items;
  for (HKEY root : info.liveRoots) ListPlace(kind, root, root, WithSlash(info.livePath), false, items);
  for (HKEY root : info.storeRoots) ListPlace(kind, HKEY_CURRENT_USER, root, StorePath(kind, root), true, items);
  return items;
}

Status Block(AddonKind kind, AddonItem& item) {
  const KindInfo& info = InfoOf(kind);
  const std::wstring& name = NameOf(info, item);
  if (name.empty() || item.blocked) return error::InvalidName;
  const std::wstring store = StorePath(kind, item.root);
  const Status status = info.values ? MoveValue(item.root, item.keyPath, HKEY_CURRENT_USER, store, name)
                                    : MoveKey(item.root, item.keyPath + name, HKEY_CURRENT_USER, store + name);
  if (!status) return status;
  item.keyPath = store;
  item.blocked = true;
  return {};
}

Status Unblock(AddonKind kind, AddonItem& item) {
  const KindInfo& info = InfoOf(kind);
  const std::wstring& name = NameOf(info, item);
  if (name.empty() || !item.blocked) return error::InvalidName;
  const std::wstring live = WithSlash(info.livePath);
  const Status status = info.values ? MoveValue(HKEY_CURRENT_USER, item.keyPath, item.root, live, name)
                                    : MoveKey(HKEY_CURRENT_USER, item.keyPath + name, item.root, live + name);
  if (!status) return status;
  item.keyPath = live;
  item.blocked = false;
  return {};
}

Status Remove(AddonKind kind, const AddonItem& item) {
  const KindInfo& info = InfoOf(kind);
  const std::wstring& name = NameOf(info, item);
  if (name.empty()) return error::InvalidName;
  const HKEY root = item.blocked ? HKEY_CURRENT_USER : item.root;
  if (!info.values) return platform::DeleteKeyTree(root, item.keyPath + name);
  auto key = platform::RegKey::Open(root, item.keyPath, KEY_READ | KEY_WRITE);
  if (!key) return key.Error();
  return key->DeleteValue(name);
}

std::span<const BrowserKey> BrowserBackupKeys() { return kBackupKeys; }

void ResetBrowserBackup() { backupPending = foundation::IsModuleProtected(L"Fenlow"); }

bool BrowserBackupPending() { return backupPending; }

Status TakeBrowserBackup() {
  if (!backupPending) return {};
  auto writer = engines::BackupWriter::Open(engines::Catalogue(foundation::Globals().backupsDir),
                                            engines::BackupKind::kRegistryDump,
                                            engines::BackupPlace::Own(engines::backup_type::kBrowserAddOns));
  if (!writer) return writer.Error();
  for (const BrowserKey& key : kBackupKeys) {
    // A key that is not there has nothing to lose.
    if (const Status added = writer->AddRegistryKey(key.root, key.path); !added && !added.NotFound()) return added;
  }
  if (const Status committed = writer->Commit(); !committed) return committed;
  backupPending = false;
  return {};
}

}  // namespace fenlow
