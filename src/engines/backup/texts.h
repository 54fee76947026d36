// The texts of the backups and of the registry, spyware, shortcut and startup cleans.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId DeletingKey{11069};
constexpr foundation::TextId DeletingValue{11070};
constexpr foundation::TextId Removing{10632};
constexpr foundation::TextId BackupNotSaved{95200};
constexpr foundation::TextId ItemNotSaved{95201};
constexpr foundation::TextId ItemNotChanged{95202};
constexpr foundation::TextId ItemNotRestored{95203};
constexpr foundation::TextId NoBackupSession{95204};
}  // namespace text
