// The problem texts of the registry checks.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
// %s the value name, %s2 its data.
inline constexpr foundation::TextId RegMissingFile{11042};
// %s the type key that the extension names.
inline constexpr foundation::TextId RegMissingFileType{11043};
inline constexpr foundation::TextId RegEmptyKey{11044};
// %s the class identifier.
inline constexpr foundation::TextId RegMissingClass{11045};
// %s the icon.
inline constexpr foundation::TextId RegMissingIcon{11046};
// %s the verb, %s2 its command or drop target.
inline constexpr foundation::TextId RegMissingCommand{11047};
inline constexpr foundation::TextId RegVerbWithoutCommand{11048};
inline constexpr foundation::TextId RegHandlerWithoutClass{11049};
// %s the file of the server.
inline constexpr foundation::TextId RegMissingInprocServer{11050};
inline constexpr foundation::TextId RegMissingLocalServer{11051};
// %s the type library identifier.
inline constexpr foundation::TextId RegMissingTypeLibrary{11052};
// %s the folder.
inline constexpr foundation::TextId RegMissingFolder{11053};
// %s the key that names no file.
inline constexpr foundation::TextId RegTypeLibraryWithoutFile{11054};
// %s the file.
inline constexpr foundation::TextId RegMissingTypeLibraryFile{11055};
// %s the program.
inline constexpr foundation::TextId RegMissingAppPath{11056};
// %s the font file, %s2 the font.
inline constexpr foundation::TextId RegMissingFont{11057};
// %s the help file's name, %s2 its path.
inline constexpr foundation::TextId RegMissingHelpFile{11058};
// %s the shared file.
inline constexpr foundation::TextId RegMissingSharedFile{11059};
inline constexpr foundation::TextId RegUnusedSharedFile{11060};
// %s the service's program.
inline constexpr foundation::TextId RegMissingService{11061};
// %s the letter, %s2 the file.
inline constexpr foundation::TextId RegMissingRecentFile{11062};
// %s the folder's name.
inline constexpr foundation::TextId RegMissingStartMenuFolder{11064};
// %s the entry, %s2 its command.
inline constexpr foundation::TextId RegMissingStartupProgram{11065};
inline constexpr foundation::TextId RegUninstallWithoutCommand{11066};
// %s the uninstall command, or the program's entry name.
inline constexpr foundation::TextId RegObsoleteUninstall{11067};
// %s the folder's name, %s2 its path.
inline constexpr foundation::TextId RegMissingShellFolder{11068};
}  // namespace text
