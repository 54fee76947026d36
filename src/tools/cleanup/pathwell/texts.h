// The texts of Pathwell, the shortcut fixer.
#pragma once

#include "dialogs/tool_restore/texts.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId ScanAction{17002};
inline constexpr foundation::TextId DeleteAction{17004};
inline constexpr foundation::TextId ScanEntry{17008};
inline constexpr foundation::TextId WhereToLook{17009};
inline constexpr foundation::TextId StartMenuMode{17010};
inline constexpr foundation::TextId IncludeEmpty{17011};
inline constexpr foundation::TextId DrivesMode{17012};
inline constexpr foundation::TextId NothingFound{17013};
inline constexpr foundation::TextId PathwellLine{96640};
inline constexpr foundation::TextId BackupFailed{96641};
inline constexpr foundation::TextId NotSaved{96642};
inline constexpr foundation::TextId ShortcutsNotDeleted{96643};
inline constexpr foundation::TextId DeletedCount{96644};
inline constexpr foundation::TextId FixFailed{96645};
}  // namespace text
