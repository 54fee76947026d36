// The texts of the uninstall manager.
#pragma once

#include "dialogs/texts.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId UninstallAction{12005};
inline constexpr foundation::TextId ProgramsLabel{12010};
inline constexpr foundation::TextId PublisherColumn{12012};
inline constexpr foundation::TextId CommandLine{12017};
inline constexpr foundation::TextId ProgramCount{12021};
inline constexpr foundation::TextId AskRetryFolder{12022};
inline constexpr foundation::TextId NewMark{12023};
inline constexpr foundation::TextId InstalledOn{12027};
inline constexpr foundation::TextId AskMsiRemove{12030};
inline constexpr foundation::TextId AskRemoveEntry{12036};
inline constexpr foundation::TextId OrphanEntry{12037};
inline constexpr foundation::TextId RemoveEntryAction{12038};
inline constexpr foundation::TextId LeftoverFolder{12040};
inline constexpr foundation::TextId OpenLeftoverFolder{12041};
inline constexpr foundation::TextId DeleteLeftoverFolder{12042};
inline constexpr foundation::TextId BackupEntryFirst{12043};
inline constexpr foundation::TextId BackupEntryAction{12076};
inline constexpr foundation::TextId UninstallerLine{97600};
inline constexpr foundation::TextId EntryBackupFailed{97601};
inline constexpr foundation::TextId EntryNotRemoved{97602};
inline constexpr foundation::TextId FolderNotRemoved{97603};
inline constexpr foundation::TextId EntryBackedUp{97604};
inline constexpr foundation::TextId ShortcutsRemoved{97605};
inline constexpr foundation::TextId SizeColumn{97606};
inline constexpr foundation::TextId InstalledColumn{97607};
}  // namespace text
