// The texts of Dromil.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId Dromil{24001};
inline constexpr foundation::TextId RunProgram{24002};
inline constexpr foundation::TextId Restart{24004};
inline constexpr foundation::TextId ShutDown{24005};
inline constexpr foundation::TextId EndProcess{24006};
inline constexpr foundation::TextId BlockProcess{24007};
inline constexpr foundation::TextId BlockList{24008};
inline constexpr foundation::TextId ProcessLibrary{24009};
inline constexpr foundation::TextId CommentProcess{24010};
inline constexpr foundation::TextId ShowDetails{24011};
inline constexpr foundation::TextId ColumnName{24012};
inline constexpr foundation::TextId ColumnRating{24013};
inline constexpr foundation::TextId ColumnPath{24014};
inline constexpr foundation::TextId ColumnPriority{24015};
inline constexpr foundation::TextId ColumnThreads{24016};
inline constexpr foundation::TextId ColumnCpu{24017};
inline constexpr foundation::TextId ColumnCpuTime{24018};
inline constexpr foundation::TextId ColumnMemory{24019};
inline constexpr foundation::TextId ColumnCompany{24020};
inline constexpr foundation::TextId ColumnStarted{24021};
inline constexpr foundation::TextId SetPriority{24023};
inline constexpr foundation::TextId PriorityRealtime{24024};
inline constexpr foundation::TextId PriorityHigh{24025};
inline constexpr foundation::TextId PriorityAboveNormal{24026};
inline constexpr foundation::TextId PriorityNormal{24027};
inline constexpr foundation::TextId PriorityBelowNormal{24028};
inline constexpr foundation::TextId PriorityLow{24029};
inline constexpr foundation::TextId AskPriority{24030};
inline constexpr foundation::TextId GeneralPage{24031};
inline constexpr foundation::TextId ModulesPage{24032};
inline constexpr foundation::TextId Property{24033};
inline constexpr foundation::TextId Value{24034};
inline constexpr foundation::TextId ProcessHeading{24035};
inline constexpr foundation::TextId ProcessId{24036};
inline constexpr foundation::TextId FileName{24037};
inline constexpr foundation::TextId Arguments{24038};
inline constexpr foundation::TextId Folder{24039};
inline constexpr foundation::TextId Threads{24040};
inline constexpr foundation::TextId Priority{24041};
inline constexpr foundation::TextId Memory{24042};
inline constexpr foundation::TextId ParentStarted{24043};
inline constexpr foundation::TextId ParentProcess{24044};
inline constexpr foundation::TextId FileType{24046};
// The ten version strings, in the order of the version record.
inline constexpr foundation::TextId AskEnd{24057};
inline constexpr foundation::TextId AskBlock{24058};
inline constexpr foundation::TextId AskRestart{24059};
inline constexpr foundation::TextId AskShutDown{24060};
inline constexpr foundation::TextId StatusProcesses{24061};
inline constexpr foundation::TextId StatusCpu{24062};
inline constexpr foundation::TextId StatusMemory{24063};
inline constexpr foundation::TextId WindowsService{24064};
inline constexpr foundation::TextId ReplaceTaskManager{24065};
inline constexpr foundation::TextId AlwaysOnTop{24066};
inline constexpr foundation::TextId DromilLine{97200};
inline constexpr foundation::TextId ProcessMenu{97202};
inline constexpr foundation::TextId ViewMenu{97203};
inline constexpr foundation::TextId OptionsMenu{97204};
inline constexpr foundation::TextId HelpMenu{97205};
inline constexpr foundation::TextId InfoPanel{97206};
inline constexpr foundation::TextId NotEnded{97207};
inline constexpr foundation::TextId NotReprioritised{97208};
inline constexpr foundation::TextId NoLongerRunning{97209};
inline constexpr foundation::TextId PartOfWindows{97210};
inline constexpr foundation::TextId NotReplaced{97211};
inline constexpr foundation::TextId NotSaved{97212};
inline constexpr foundation::TextId NotBlockingItself{97213};
inline constexpr foundation::TextId NoModules{97214};
inline constexpr foundation::TextId ModuleProduct{97215};
inline constexpr foundation::TextId ModuleDescription{97216};
inline constexpr foundation::TextId NotRestarted{97217};
inline constexpr foundation::TextId NoProcesses{97218};
inline constexpr foundation::TextId NoBlocked{97219};
}  // namespace text
