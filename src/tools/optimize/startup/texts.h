// The texts of the startup manager.
#pragma once

#include "dialogs/rating/texts.h"
#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId Disable{14002};
inline constexpr foundation::TextId Enable{14003};
inline constexpr foundation::TextId Add{14004};
inline constexpr foundation::TextId DeleteEntry{14005};
inline constexpr foundation::TextId EditEntry{14006};
inline constexpr foundation::TextId DetailsEntry{14007};
inline constexpr foundation::TextId Refresh{14008};
inline constexpr foundation::TextId ScheduledTasks{14011};
inline constexpr foundation::TextId LocalServices{14012};
inline constexpr foundation::TextId AddCaption{14019};
inline constexpr foundation::TextId DeleteQuestion{14020};
inline constexpr foundation::TextId EditCaption{14021};
inline constexpr foundation::TextId Command{14022};
inline constexpr foundation::TextId StatusColumn{14023};
inline constexpr foundation::TextId Location{14024};
inline constexpr foundation::TextId Enabled{97016};
inline constexpr foundation::TextId Disabled{97017};
inline constexpr foundation::TextId ReportTitle{14027};
inline constexpr foundation::TextId ReportCount{14028};
inline constexpr foundation::TextId ReportSaved{14029};
inline constexpr foundation::TextId LookUp{14030};
inline constexpr foundation::TextId AddEntryLine{14031};
inline constexpr foundation::TextId NameMissing{14032};
inline constexpr foundation::TextId CommandMissing{14033};
inline constexpr foundation::TextId ProgramMissing{14034};
inline constexpr foundation::TextId Rating{14035};
inline constexpr foundation::TextId Delay{14049};
inline constexpr foundation::TextId RunNow{14050};
inline constexpr foundation::TextId MoveUp{14052};
inline constexpr foundation::TextId MoveDown{14053};
inline constexpr foundation::TextId SelectToDelay{14054};
inline constexpr foundation::TextId SelectToUndelay{14055};
inline constexpr foundation::TextId ConflictCaption{14056};
inline constexpr foundation::TextId ConflictStarted{14057};
inline constexpr foundation::TextId ConflictTwice{14058};
inline constexpr foundation::TextId ConflictKeep{14059};
inline constexpr foundation::TextId ConflictOther{14060};
inline constexpr foundation::TextId ConflictQuestion{14061};
inline constexpr foundation::TextId DelayedMark{14062};
inline constexpr foundation::TextId DelayButton{14063};
inline constexpr foundation::TextId UndelayButton{14064};
inline constexpr foundation::TextId Seconds{14065};
inline constexpr foundation::TextId StartupManagerLine{97000};
inline constexpr foundation::TextId DelayedHeading{97001};
inline constexpr foundation::TextId EntryMenu{97003};
inline constexpr foundation::TextId ViewMenu{97004};
inline constexpr foundation::TextId ToolsMenu{97005};
inline constexpr foundation::TextId HelpMenu{97006};
inline constexpr foundation::TextId BackupFailed{97007};
inline constexpr foundation::TextId ChangeFailed{97008};
inline constexpr foundation::TextId NameTaken{97009};
inline constexpr foundation::TextId NameNotPlain{97010};
inline constexpr foundation::TextId Recommend{97011};
inline constexpr foundation::TextId ReportFailed{97012};
inline constexpr foundation::TextId DelayNotNumber{97013};
inline constexpr foundation::TextId ScanFailed{97014};
inline constexpr foundation::TextId EntriesHeading{97015};
}  // namespace text
