// What Pathwell does to its findings: its settings, pointing a shortcut at a new target, and deleting the ticked
// findings after saving them in one archive.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engines/backup/catalogue.h"
#include "formats/result.h"
#include "formats/strings.h"
#include "foundation/result_lists.h"

namespace pathwell {

struct PathwellSettings {
  bool scanDrives = false, includeEmptyFolder = true;
  // The roots of the ticked drives, concatenated ("C:\D:\").
  std::wstring selectedDrives = L"C:\\";
};
// Missing values are written with their defaults.
PathwellSettings ReadSettings();
Status WriteSettings(const PathwellSettings& settings);

// One line of the list: a broken shortcut or an empty folder (then without a target).
struct Finding {
  std::wstring name, target, location, description;
  int iconIndex = -1;
  bool checked = true;

  bool IsFolder() const { return target.empty(); }
  // The location with its backslash, and the name.
  std::wstring Path() const;
  static Finding From(const foundation::ShortcutsData& found);
};

// Points the shortcut at `target` and gives the target that it reads back.
Result<std::wstring> FixShortcut(std::wstring_view shortcut, std::wstring_view target);

struct DeleteFailure {
  std::wstring path;
  Status why;
};
struct DeleteReport {
  size_t deleted = 0;
  Status backupFailure;
  std::vector<DeleteFailure> notSaved, notDeleted;
};

// With `protect`, saves the ticked findings in one archive of the catalogue (a shortcut as the entry of its row
// number, a folder in the manifest) that is whole before the first deletion, and deletes only what was saved.
// Deleted rows leave `findings`; the others stay. `recycle` takes one path to the Recycle Bin.
DeleteReport DeleteFindings(std::vector<Finding>& findings, bool protect, const engines::Catalogue& catalogue,
                            const std::function<Status(const std::wstring&)>& recycle);

}  // namespace pathwell
