// The texts of Dromil.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId Dromil{24001};
constexpr foundation::TextId RunProgram{24002};
constexpr foundation::TextId Restart{24004};
constexpr foundation::TextId ShutDown{24005};
constexpr foundation::TextId EndProcess{24006};
constexpr foundation::TextId BlockProcess{24007};
constexpr foundation::TextId BlockList{24008};
constexpr foundation::TextId ProcessLibrary{24009};
constexpr foundation::TextId CommentProcess{24010};
constexpr foundation::TextId ShowDetails{24011};
constexpr foundation::TextId ColumnName{24012};
constexpr foundation::TextId ColumnRating{24013};
constexpr foundation::TextId ColumnPath{24014};
constexpr foundation::TextId ColumnPriority{24015};
constexpr foundation::TextId ColumnThreads{24016};
constexpr foundation::TextId ColumnCpu{24017};
constexpr foundation::TextId ColumnCpuTime{24018};
constexpr foundation::TextId ColumnMemory{24019};
constexpr foundation::TextId ColumnCompany{24020};
constexpr foundation::TextId ColumnStarted{24021};
constexpr foundation::TextId SetPriority{24023};
constexpr foundation::TextId PriorityRealtime{24024};
constexpr foundation::TextId PriorityHigh{24025};
constexpr foundation::TextId PriorityAboveNormal{24026};
constexpr foundation::TextId PriorityNormal{24027};
constexpr foundation::TextId PriorityBelowNormal{24028};
constexpr foundation::TextId PriorityLow{24029};
constexpr foundation::TextId AskPriority{24030};
constexpr foundation::TextId GeneralPage{24031};
constexpr foundation::TextId ModulesPage{24032};
constexpr foundation::TextId Property{24033};
constexpr foundation::TextId Value{24034};
constexpr foundation::TextId ProcessHeading{24035};
constexpr foundation::TextId ProcessId{24036};
constexpr foundation::TextId FileName{24037};
constexpr foundation::TextId Arguments{24038};
constexpr foundation::TextId Folder{24039};
constexpr foundation::TextId Threads{24040};
constexpr foundation::TextId Priority{24041};
constexpr foundation::TextId Memory{24042};
constexpr foundation::TextId ParentStarted{24043};
constexpr foundation::TextId ParentProcess{24044};
constexpr foundation::TextId FileType{24046};
// The ten version strings, in the order of the version record.
constexpr foundation::TextId AskEnd{24057};
constexpr foundation::TextId AskBlock{24058};
constexpr foundation::TextId AskRestart{24059};
constexpr foundation::TextId AskShutDown{24060};
constexpr foundation::TextId StatusProcesses{24061};
constexpr foundation::TextId StatusCpu{24062};
constexpr foundation::TextId StatusMemory{24063};
constexpr foundation::TextId WindowsService{24064};
constexpr foundation::TextId ReplaceTaskManager{24065};
constexpr foundation::TextId AlwaysOnTop{24066};
constexpr foundation::TextId DromilLine{97200};
constexpr foundation::TextId ProcessMenu{97202};
constexpr foundation::TextId ViewMenu{97203};
constexpr foundation::TextId OptionsMenu{97204};
constexpr foundation::TextId HelpMenu{97205};
constexpr foundation::TextId InfoPanel{97206};
constexpr foundation::TextId NotEnded{97207};
constexpr foundation::TextId NotReprioritised{97208};
constexpr foundation::TextId NoLongerRunning{97209};
constexpr foundation::TextId PartOfWindows{97210};
constexpr foundation::TextId NotReplaced{97211};
constexpr foundation::TextId NotSaved{97212};
constexpr foundation::TextId NotBlockingItself{97213};
constexpr foundation::TextId NoModules{97214};
constexpr foundation::TextId ModuleProduct{97215};
constexpr foundation::TextId ModuleDescription{97216};
constexpr foundation::TextId NotRestarted{97217};
constexpr foundation::TextId NoProcesses{97218};
constexpr foundation::TextId NoBlocked{97219};
}  // namespace text
