// The browser's add-ons of six kinds, where the browser reads them and where Fenlow keeps the blocked ones, and the
// moves between the two.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/result.h"
#include "platform/win.h"

namespace fenlow {

enum class AddonKind { kHelperObjects, kToolbars, kExplorerBars, kMenuEntries, kButtons, kActiveX };

struct KindInfo {
  AddonKind kind;
  // The folder of the kind in the Blocked store.
  std::wstring_view folder;
  // The parent key of the add-ons, under each root in `liveRoots`.
  std::wstring_view livePath;
  std::span<const HKEY> liveRoots, storeRoots;
  // Toolbars are values of the parent key; the other kinds are subkeys.
  bool values;
};

// In the order of the tabs.
std::span<const KindInfo> Kinds();
const KindInfo& InfoOf(AddonKind kind);

struct AddonItem {
  HKEY root = HKEY_LOCAL_MACHINE;
  // The parent key that holds the add-on now, with a trailing backslash: its live place or its place in the store.
  std::wstring keyPath;
  // The subkey of key-based kinds; empty for toolbars.
  std::wstring keyName;
  // Toolbars: the value name, a class id.
  std::wstring valueName;
  std::wstring classId, displayName, company, fileName;
  bool blocked = false;
  std::wstring command, codeBase;
  // ActiveX: a file that the unit lists is missing.
  bool damaged = false;
};

// The store key of a kind for the add-ons of `root`, under HKEY_CURRENT_USER, with a trailing backslash.
std::wstring StorePath(AddonKind kind, HKEY root);

// The live add-ons of the kind, then the blocked ones. A place that cannot be opened adds nothing.
std::vector<AddonItem> ListAddons(AddonKind kind);

// Moves the add-on into the store, or back. The source goes only after a complete copy with every value type; on
// failure the add-on stays where it was, the item is unchanged and the status says why.
Status Block(AddonKind kind, AddonItem& item);
Status Unblock(AddonKind kind, AddonItem& item);
// Deletes it where it is now: a blocked one from the store only.
Status Remove(AddonKind kind, const AddonItem& item);

// The thirteen browser keys that the backup holds, in its order.
struct BrowserKey {
  HKEY root;
  std::wstring_view path;
};
std::span<const BrowserKey> BrowserBackupKeys();

// At most one browser backup a run: pending from start-up while the module's backup setting is on, until a backup
// has been committed. Taking it while it is not pending does nothing and succeeds.
void ResetBrowserBackup();
bool BrowserBackupPending();
// Writes the thirteen keys as one registry dump, listed in the catalogue under the manager's Type. A failure leaves
// it pending; the caller must then make no change.
Status TakeBrowserBackup();

}  // namespace fenlow
