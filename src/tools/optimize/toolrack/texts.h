// The texts of Toolrack.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId Toolrack{26001};
inline constexpr foundation::TextId ToolrackLine{26002};
inline constexpr foundation::TextId CheckDisk{26003};
inline constexpr foundation::TextId CheckDiskLine{26004};
inline constexpr foundation::TextId Defragmenter{26005};
inline constexpr foundation::TextId DefragmenterLine{26006};
inline constexpr foundation::TextId SystemRestore{26007};
inline constexpr foundation::TextId SystemRestoreLine{26008};
inline constexpr foundation::TextId FileChecker{26009};
inline constexpr foundation::TextId FileCheckerLine{26010};
inline constexpr foundation::TextId WindowsBackup{26011};
inline constexpr foundation::TextId WindowsBackupLine{26012};
inline constexpr foundation::TextId ToolMissing{26013};
inline constexpr foundation::TextId ToolNotStarted{95100};
}  // namespace text
