// The texts of the tools' restore windows, and the captions that the disk tools share with them.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId AskDelete{10041};
constexpr foundation::TextId DeleteFailed{10043};
constexpr foundation::TextId Restore{13015};
constexpr foundation::TextId RestoreLine{13051};
constexpr foundation::TextId RestoreDetails{13052};
constexpr foundation::TextId RestoreDetailsLine{13053};
constexpr foundation::TextId RestoreFinished{13054};
constexpr foundation::TextId PathColumn{13057};
constexpr foundation::TextId TypeColumn{13062};
// What a restore did, line by line after the closing message.
constexpr foundation::TextId RestoredCount{96600};
constexpr foundation::TextId SkippedExisting{96601};
constexpr foundation::TextId RestoreFailedCount{96602};
constexpr foundation::TextId RestoreStopped{96603};
constexpr foundation::TextId RestoreFailureLine{96604};
constexpr foundation::TextId BackupUnreadable{96605};
constexpr foundation::TextId BackupNotDeleted{96606};
constexpr foundation::TextId NoBackups{96607};
constexpr foundation::TextId Restoring{96608};
constexpr foundation::TextId Stop{96609};
}  // namespace text
