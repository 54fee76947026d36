// The shell and the environment: known folders, starting programs, shortcuts, the Recycle Bin, icons and type names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/result.h"
#include "platform/handle.h"
#include "platform/win.h"

namespace platform {

std::optional<std::wstring> Environment(std::wstring_view name);
// Expands %name% references that are set; those that are not stay as they were written.
std::wstring ExpandEnvironment(std::wstring_view text);
// True when the text still holds a %name% after expanding: such a path says nothing about what exists.
bool HasUnexpandedVariable(std::wstring_view text);

// A folder that the shell knows by its CSIDL, without a trailing backslash; nothing when it names none.
std::optional<std::wstring> SpecialFolder(int csidl);

struct ShellStart {
  std::wstring_view file, parameters, folder, verb;
  int show = SW_SHOWNORMAL;
  HWND owner = nullptr;
  // Returns only once the shell has handed the file over to its program, for a caller that may end right after.
  bool handOverFirst = false;
};
// Starts a program or opens a document. The process handle, when the shell gives one, is owned by the result, so
// a caller that only starts something closes it by letting the result go.
Result<Handle> ShellRun(const ShellStart& start);
// Starts the program and waits, serving this thread's messages and sleeping in between. Returns the exit code, or
// why it could not be started (error::Cancelled also when the user refused it the rights that its verb asks for, or
// the program is ending). A program that really ends with 259 is told apart from one still running.
Result<DWORD> RunAndWait(const ShellStart& start);
Status ShowFileProperties(std::wstring_view path, HWND owner);

// A resolved shortcut.
struct ShellLinkInfo {
  std::wstring target, arguments, description, workingDir, iconLocation;
  int iconIndex = 0, showCmd = 0;
  WORD hotKey = 0;
};
// Reads a shortcut file without touching what it points to.
Result<ShellLinkInfo> ReadShellLink(std::wstring_view file);
// Points a shortcut file at a new target and saves it in place, keeping all else that it holds.
Status SetShellLinkTarget(std::wstring_view file, std::wstring_view target);

struct RecycleBinSize {
  int64_t bytes = 0, items = 0;
};
// An empty root means all drives.
Result<RecycleBinSize> QueryRecycleBin(std::wstring_view root);
Status EmptyRecycleBin(std::wstring_view root, HWND owner);
// Moves files to the Recycle Bin with the shell's own confirmation and undo; error::Cancelled when the user stopped it.
Status RecycleFiles(const std::wstring& pathsDoubleNulled, HWND owner, bool confirm);

// Indexes into the small system image list; -1 when the shell gives none.
int FileIconIndex(std::wstring_view path);
int TypeIconIndex(std::wstring_view name);
HIMAGELIST SystemImageList(bool small);
// The shell's name for the type of a file, by its extension only; the file need not exist.
std::wstring FileTypeName(std::wstring_view name);

// The dialog for choosing one existing file. `filter` holds "name|pattern" pairs, as "Pieces (*.tfs)|*.tfs"; nothing
// when the user cancels. An empty title leaves the system's own.
std::optional<std::wstring> ChooseFile(HWND owner, std::wstring_view filter, std::wstring_view initial,
                                       std::wstring_view title = {});

// The dialog for naming a file to save, which asks before it overwrites one; `filter` as for ChooseFile.
std::optional<std::wstring> ChooseSaveFile(HWND owner, std::wstring_view filter);

// The folder dialog; nothing when the user cancels.
std::optional<std::wstring> BrowseForFolder(HWND owner, std::wstring_view title, std::wstring_view initial,
                                            bool newStyle);

}  // namespace platform
