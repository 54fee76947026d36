// The texts of Toolrack.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId Toolrack{26001};
constexpr foundation::TextId ToolrackLine{26002};
constexpr foundation::TextId CheckDisk{26003};
constexpr foundation::TextId CheckDiskLine{26004};
constexpr foundation::TextId Defragmenter{26005};
constexpr foundation::TextId DefragmenterLine{26006};
constexpr foundation::TextId SystemRestore{26007};
constexpr foundation::TextId SystemRestoreLine{26008};
constexpr foundation::TextId FileChecker{26009};
constexpr foundation::TextId FileCheckerLine{26010};
constexpr foundation::TextId WindowsBackup{26011};
constexpr foundation::TextId WindowsBackupLine{26012};
constexpr foundation::TextId ToolMissing{26013};
constexpr foundation::TextId ToolNotStarted{95100};
constexpr foundation::TextId ElevationRefused{98802};
}  // namespace text
