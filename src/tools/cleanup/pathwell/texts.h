// The texts of Pathwell, the shortcut fixer.
#pragma once

#include "dialogs/tool_restore/texts.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId ScanAction{17002};
constexpr foundation::TextId DeleteAction{17004};
constexpr foundation::TextId ScanEntry{17008};
constexpr foundation::TextId WhereToLook{17009};
constexpr foundation::TextId StartMenuMode{17010};
constexpr foundation::TextId IncludeEmpty{17011};
constexpr foundation::TextId DrivesMode{17012};
constexpr foundation::TextId NothingFound{17013};
constexpr foundation::TextId PathwellLine{96640};
constexpr foundation::TextId BackupFailed{96641};
constexpr foundation::TextId NotSaved{96642};
constexpr foundation::TextId ShortcutsNotDeleted{96643};
constexpr foundation::TextId DeletedCount{96644};
constexpr foundation::TextId FixFailed{96645};
}  // namespace text
