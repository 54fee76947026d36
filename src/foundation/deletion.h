// Deleting files and folder trees, with the guards of the temp-folder cleaning. The walks never enter a link
// (junction, symbolic link, mount point); a link is removed itself, never what it leads to.
#pragma once

#include <string>
#include <string_view>

#include "formats/result.h"
#include "formats/strings.h"
#include "platform/win.h"

namespace foundation {

// False for a folder that no cleaning may empty: empty text, a relative path, a drive root, and the Windows,
// system, program, profile and all-users folders and any folder that holds one of them.
bool IsSafeToClean(std::wstring_view folder);

// Deletes the files of the folder whose long names match the mask ("*.tmp" never takes "x.tmp1"), but not system
// files; with recursive, also in the sub-folders whose names match. The first failure, or success.
Status DeleteFilesByMask(std::wstring_view folder, std::wstring_view mask, bool recursive);
// Deletes every file of the tree but system files, removes the emptied folders and then the folder itself; the
// result says whether the folder is gone.
Status DeleteFolderTree(std::wstring_view folder);

// The temp-folder passes: every file that KeepTempFile does not keep goes, and every sub-folder that is not
// protected is emptied the same way and removed. DeleteTempTree also removes the folder itself and says whether it
// is gone; CleanTempFolder keeps it and gives the first file that could not be deleted.
Status CleanTempFolder(std::wstring_view folder);
Status DeleteTempTree(std::wstring_view folder);

// Folders below the temp folders that installers and the browsers still need. Built on first use, by any thread.
const formats::Strings& InstallSources();
formats::Strings BuildInstallSourceList();
bool IsProtectedTempFolder(std::wstring_view folder);
bool IsProtectedTempFolder(std::wstring_view folder, const formats::Strings& sources);

// A file stays when it is in use, a system file, or (with checkAge) written within the last two days.
bool KeepTempFile(std::wstring_view file, DWORD attributes, const FILETIME& written, bool checkAge);

}  // namespace foundation
