// The texts of the startup manager.
#pragma once

#include "dialogs/rating/texts.h"
#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId Disable{14002};
constexpr foundation::TextId Enable{14003};
constexpr foundation::TextId Add{14004};
constexpr foundation::TextId DeleteEntry{14005};
constexpr foundation::TextId EditEntry{14006};
constexpr foundation::TextId DetailsEntry{14007};
constexpr foundation::TextId Refresh{14008};
constexpr foundation::TextId ScheduledTasks{14011};
constexpr foundation::TextId LocalServices{14012};
constexpr foundation::TextId AddCaption{14019};
constexpr foundation::TextId DeleteQuestion{14020};
constexpr foundation::TextId EditCaption{14021};
constexpr foundation::TextId Command{14022};
constexpr foundation::TextId StatusColumn{14023};
constexpr foundation::TextId Location{14024};
// The status texts have ids of their own: 14025 and 14026 are the uninstall dialogs' "Stop starting" and "Keep".
constexpr foundation::TextId Enabled{97016};
constexpr foundation::TextId Disabled{97017};
constexpr foundation::TextId ReportTitle{14027};
constexpr foundation::TextId ReportCount{14028};
constexpr foundation::TextId ReportSaved{14029};
constexpr foundation::TextId LookUp{14030};
constexpr foundation::TextId AddEntryLine{14031};
constexpr foundation::TextId NameMissing{14032};
constexpr foundation::TextId CommandMissing{14033};
constexpr foundation::TextId ProgramMissing{14034};
constexpr foundation::TextId Rating{14035};
constexpr foundation::TextId Delay{14049};
constexpr foundation::TextId RunNow{14050};
constexpr foundation::TextId MoveUp{14052};
constexpr foundation::TextId MoveDown{14053};
constexpr foundation::TextId SelectToDelay{14054};
constexpr foundation::TextId SelectToUndelay{14055};
constexpr foundation::TextId ConflictCaption{14056};
constexpr foundation::TextId ConflictStarted{14057};
constexpr foundation::TextId ConflictTwice{14058};
constexpr foundation::TextId ConflictKeep{14059};
constexpr foundation::TextId ConflictOther{14060};
constexpr foundation::TextId ConflictQuestion{14061};
constexpr foundation::TextId DelayedMark{14062};
constexpr foundation::TextId DelayButton{14063};
constexpr foundation::TextId UndelayButton{14064};
constexpr foundation::TextId Seconds{14065};
constexpr foundation::TextId StartupManagerLine{97000};
constexpr foundation::TextId DelayedHeading{97001};
constexpr foundation::TextId EntryMenu{97003};
constexpr foundation::TextId ViewMenu{97004};
constexpr foundation::TextId ToolsMenu{97005};
constexpr foundation::TextId HelpMenu{97006};
constexpr foundation::TextId BackupFailed{97007};
constexpr foundation::TextId ChangeFailed{97008};
constexpr foundation::TextId NameTaken{97009};
constexpr foundation::TextId NameNotPlain{97010};
constexpr foundation::TextId Recommend{97011};
constexpr foundation::TextId ReportFailed{97012};
constexpr foundation::TextId DelayNotNumber{97013};
constexpr foundation::TextId ScanFailed{97014};
constexpr foundation::TextId EntriesHeading{97015};
constexpr foundation::TextId FileKept{98300};
constexpr foundation::TextId NotStarted{98301};
constexpr foundation::TextId Unreadable{98302};
constexpr foundation::TextId UnreadableKept{98303};
constexpr foundation::TextId DelayTooLong{98304};
}  // namespace text
