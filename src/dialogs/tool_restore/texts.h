// The texts of the tools' restore windows, and the captions that the disk tools share with them.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId HelpTopics{10023};
inline constexpr foundation::TextId AskDelete{10041};
inline constexpr foundation::TextId DeleteFailed{10043};
inline constexpr foundation::TextId Restore{13015};
inline constexpr foundation::TextId RestoreLine{13051};
inline constexpr foundation::TextId RestoreDetails{13052};
inline constexpr foundation::TextId RestoreDetailsLine{13053};
inline constexpr foundation::TextId RestoreFinished{13054};
inline constexpr foundation::TextId PathColumn{13057};
inline constexpr foundation::TextId TypeColumn{13062};
inline constexpr foundation::TextId CheckMenu{15014};
// What a restore did, line by line after the closing message.
inline constexpr foundation::TextId RestoredCount{96600};
inline constexpr foundation::TextId SkippedExisting{96601};
inline constexpr foundation::TextId RestoreFailedCount{96602};
inline constexpr foundation::TextId RestoreStopped{96603};
inline constexpr foundation::TextId RestoreFailureLine{96604};
inline constexpr foundation::TextId BackupUnreadable{96605};
inline constexpr foundation::TextId BackupNotDeleted{96606};
inline constexpr foundation::TextId NoBackups{96607};
inline constexpr foundation::TextId Restoring{96608};
inline constexpr foundation::TextId Stop{96609};
}  // namespace text
