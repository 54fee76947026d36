// The problem texts of the registry checks.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
// %s the value name, %s2 its data.
constexpr foundation::TextId RegMissingFile{11042};
// %s the type key that the extension names.
constexpr foundation::TextId RegMissingFileType{11043};
constexpr foundation::TextId RegEmptyKey{11044};
// %s the class identifier.
constexpr foundation::TextId RegMissingClass{11045};
// %s the icon.
constexpr foundation::TextId RegMissingIcon{11046};
// %s the verb, %s2 its command or drop target.
constexpr foundation::TextId RegMissingCommand{11047};
constexpr foundation::TextId RegVerbWithoutCommand{11048};
constexpr foundation::TextId RegHandlerWithoutClass{11049};
// %s the file of the server.
constexpr foundation::TextId RegMissingInprocServer{11050};
constexpr foundation::TextId RegMissingLocalServer{11051};
// %s the type library identifier.
constexpr foundation::TextId RegMissingTypeLibrary{11052};
// %s the folder.
constexpr foundation::TextId RegMissingFolder{11053};
// %s the key that names no file.
constexpr foundation::TextId RegTypeLibraryWithoutFile{11054};
// %s the file.
constexpr foundation::TextId RegMissingTypeLibraryFile{11055};
// %s the program.
constexpr foundation::TextId RegMissingAppPath{11056};
// %s the font file, %s2 the font.
constexpr foundation::TextId RegMissingFont{11057};
// %s the help file's name, %s2 its path.
constexpr foundation::TextId RegMissingHelpFile{11058};
// %s the shared file.
constexpr foundation::TextId RegMissingSharedFile{11059};
constexpr foundation::TextId RegUnusedSharedFile{11060};
// %s the service's program.
constexpr foundation::TextId RegMissingService{11061};
// %s the letter, %s2 the file.
constexpr foundation::TextId RegMissingRecentFile{11062};
// %s the folder's name.
constexpr foundation::TextId RegMissingStartMenuFolder{11064};
// %s the entry, %s2 its command.
constexpr foundation::TextId RegMissingStartupProgram{11065};
constexpr foundation::TextId RegUninstallWithoutCommand{11066};
// %s the uninstall command, or the program's entry name.
constexpr foundation::TextId RegObsoleteUninstall{11067};
// %s the folder's name, %s2 its path.
constexpr foundation::TextId RegMissingShellFolder{11068};
}  // namespace text
