// The texts of Hollin, the empty folder finder.
#pragma once

#include "dialogs/tool_restore/texts.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId ScanAction{16002};
inline constexpr foundation::TextId DeleteAction{16003};
inline constexpr foundation::TextId ExcludeAction{16004};
inline constexpr foundation::TextId FolderColumn{16005};
inline constexpr foundation::TextId ScanTitle{16006};
inline constexpr foundation::TextId IgnoreTitle{16007};
inline constexpr foundation::TextId AskExclude{16008};
inline constexpr foundation::TextId ScanEntry{16009};
inline constexpr foundation::TextId DrivesMode{16010};
inline constexpr foundation::TextId FolderMode{16011};
inline constexpr foundation::TextId NothingFound{16012};
inline constexpr foundation::TextId RemoveEntry{16013};
inline constexpr foundation::TextId ScanningLabel{16014};
inline constexpr foundation::TextId IgnoreAction{16015};
inline constexpr foundation::TextId HollinLine{96660};
inline constexpr foundation::TextId NotEmptyNow{96661};
inline constexpr foundation::TextId BackupFailed{96662};
inline constexpr foundation::TextId DeletedCount{96663};
inline constexpr foundation::TextId FoldersNotDeleted{96664};
inline constexpr foundation::TextId IgnoreNotWritten{96665};
}  // namespace text
