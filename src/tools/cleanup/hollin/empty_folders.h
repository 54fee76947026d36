// Hollin's search: folders that hold no file anywhere below them, its settings and ignore list, and the deletion
// of the checked ones with their backup.
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "engines/backup/catalogue.h"
#include "formats/result.h"
#include "formats/strings.h"
#include "platform/progress.h"
#include "platform/thread.h"

namespace hollin {

// "SelectedDrives": the checked roots concatenated ("C:\D:\"); written as "C:\" when missing.
std::wstring ReadSelectedDrives();
Status WriteSelectedDrives(std::wstring_view drives);
// The masks of "IgnoreList" whose value is true, in registry order.
formats::Strings ReadIgnoreList();
Status AddToIgnoreList(const formats::Strings& folders);
// Replaces the list by these entries.
Status WriteIgnoreList(const formats::Strings& folders);

// The lines of "data\empty.dat": trimmed, without comments, each cut at its first "/".
formats::Strings ParseIgnoreLines(const formats::Strings& lines);
// The user's list, the rule list's lines and the system, Windows and profile folders, all in lower case.
formats::Strings BuildIgnoreMasks(const formats::Strings& user, const formats::Strings& rules);

struct EmptyFolder {
  std::wstring path;
  int iconIndex = -1;
  bool removed = false, checked = true;
};

// Reports each folder below and including each root that holds no file anywhere below it, children before their
// parent. A folder that matches an ignore mask is not entered and makes its parent not empty; so does a folder that
// cannot be listed, one that holds a link, one that is read-only, hidden or system, and one that cannot be renamed
// to its own name (it is in use). The progress status is the folder being looked at.
Status FindEmptyFolders(const formats::Strings& roots, const formats::Strings& ignoreMasks, std::stop_token stop,
                        platform::Progress& progress, const std::function<void(std::wstring)>& found);
// Whether the folder holds nothing but empty folders now, as just before deleting it.
bool IsStillEmpty(std::wstring_view folder);

// The records in path order (any case).
void SortByPath(std::vector<EmptyFolder>& folders);
// Of the records that are not removed, those that lie below `folder` (any case).
bool IsBelow(std::wstring_view path, std::wstring_view folder);

struct FolderDeleteReport {
  size_t removed = 0;
  Status backupFailure;
  // Folders that hold something now and so stayed.
  formats::Strings notEmpty;
  // The shell did not remove these.
  formats::Strings notDeleted;
  bool cancelled = false;
};

// Deletes the checked folders (those whose ancestor is checked go with it, checked or not), each only while it is
// still empty. With `protect`, a folder list of every folder that is to go is whole in the catalogue before the
// first deletion, and afterwards lists exactly those that went. `recycle` takes the double-NUL path list to the
// Recycle Bin. Every folder that went becomes Removed.
FolderDeleteReport DeleteCheckedFolders(std::vector<EmptyFolder>& folders, bool protect,
                                        const engines::Catalogue& catalogue,
                                        const std::function<Status(const std::wstring&)>& recycle);

class TScan : public platform::Worker {
 public:
  using Deliver = std::function<void(std::vector<std::wstring>&&)>;
  TScan(formats::Strings roots, formats::Strings ignoreMasks, Deliver deliver);
  ~TScan() override;
  platform::Progress& Progress() { return progress_; }

 protected:
  void Execute() override;

 private:
  formats::Strings roots_, ignoreMasks_;
  platform::Progress progress_;
  Deliver deliver_;
  std::vector<std::wstring> pending_;
};

}  // namespace hollin
