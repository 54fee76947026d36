// The texts of the backups and of the registry, spyware, shortcut and startup cleans.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId DeletingKey{11069};
inline constexpr foundation::TextId DeletingValue{11070};
inline constexpr foundation::TextId Removing{10632};
inline constexpr foundation::TextId BackupNotSaved{95200};
inline constexpr foundation::TextId ItemNotSaved{95201};
inline constexpr foundation::TextId ItemNotChanged{95202};
inline constexpr foundation::TextId ItemNotRestored{95203};
inline constexpr foundation::TextId NoBackupSession{95204};
}  // namespace text
