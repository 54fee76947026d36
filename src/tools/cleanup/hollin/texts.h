// The texts of Hollin, the empty folder finder.
#pragma once

#include "dialogs/tool_restore/texts.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId ScanAction{16002};
constexpr foundation::TextId DeleteAction{16003};
constexpr foundation::TextId ExcludeAction{16004};
constexpr foundation::TextId FolderColumn{16005};
constexpr foundation::TextId ScanTitle{16006};
constexpr foundation::TextId IgnoreTitle{16007};
constexpr foundation::TextId AskExclude{16008};
constexpr foundation::TextId ScanEntry{16009};
constexpr foundation::TextId DrivesMode{16010};
constexpr foundation::TextId FolderMode{16011};
constexpr foundation::TextId NothingFound{16012};
constexpr foundation::TextId RemoveEntry{16013};
constexpr foundation::TextId ScanningLabel{16014};
constexpr foundation::TextId IgnoreAction{16015};
constexpr foundation::TextId HollinLine{96660};
constexpr foundation::TextId NotEmptyNow{96661};
constexpr foundation::TextId BackupFailed{96662};
constexpr foundation::TextId DeletedCount{96663};
constexpr foundation::TextId FoldersNotDeleted{96664};
constexpr foundation::TextId IgnoreNotWritten{96665};
}  // namespace text
