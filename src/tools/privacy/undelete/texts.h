// The texts of undelete.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {

constexpr foundation::TextId Undelete{31001};
constexpr foundation::TextId Search{31002};
constexpr foundation::TextId Filter{31003};
constexpr foundation::TextId FoldersTab{31004};
constexpr foundation::TextId FileTypesTab{31005};
constexpr foundation::TextId ColumnName{31006};
constexpr foundation::TextId ColumnCondition{31007};
constexpr foundation::TextId ColumnFolder{31008};
constexpr foundation::TextId ColumnSize{31009};
constexpr foundation::TextId ColumnType{31010};
constexpr foundation::TextId ColumnWritten{31011};
constexpr foundation::TextId Restore{31012};
constexpr foundation::TextId ReadingDrives{31013};
constexpr foundation::TextId BrowseSearchFolder{31014};
constexpr foundation::TextId ConditionExcellent{31015};
constexpr foundation::TextId ConditionGood{31016};
constexpr foundation::TextId ConditionFair{31017};
constexpr foundation::TextId ConditionPoor{31018};
constexpr foundation::TextId ConditionOverwritten{31019};
constexpr foundation::TextId BrowseOutputFolder{31020};
constexpr foundation::TextId SameDrive{31021};
constexpr foundation::TextId OneNameExists{31022};
constexpr foundation::TextId NamesExist{31023};
constexpr foundation::TextId FilterActive{31024};
constexpr foundation::TextId NoFilter{31025};
constexpr foundation::TextId Ticked{31026};
constexpr foundation::TextId Searching{31027};
constexpr foundation::TextId SearchProgress{31028};
constexpr foundation::TextId SearchFailed{31029};
constexpr foundation::TextId Restoring{31030};
constexpr foundation::TextId NotCreated{31031};
constexpr foundation::TextId ByName{31032};
constexpr foundation::TextId MaskLine1{31033};
constexpr foundation::TextId MaskLine2{31034};
constexpr foundation::TextId MaskLine3{31035};
constexpr foundation::TextId BySize{31036};
constexpr foundation::TextId MoreThan{31037};
constexpr foundation::TextId LessThan{31038};
constexpr foundation::TextId Kilobytes{31039};
constexpr foundation::TextId ByCondition{31040};
constexpr foundation::TextId ByDate{31041};
constexpr foundation::TextId DateTo{31042};
constexpr foundation::TextId AllFileTypes{31043};
constexpr foundation::TextId HeadingLine{31901};

constexpr foundation::TextId ClearFind{95700};
constexpr foundation::TextId SearchIn{95701};
constexpr foundation::TextId Find{95702};
constexpr foundation::TextId NothingFound{95703};
constexpr foundation::TextId Restored{95704};
constexpr foundation::TextId NotRestoredWhole{95705};
constexpr foundation::TextId FailedNotCreated{95706};
constexpr foundation::TextId FailedNotRead{95707};
constexpr foundation::TextId FailedEncrypted{95708};
constexpr foundation::TextId FailedPartial{95709};
constexpr foundation::TextId FailedNotWritten{95710};
constexpr foundation::TextId DriveNotSearched{95711};
constexpr foundation::TextId NoDrives{95713};
constexpr foundation::TextId RestoredReused{98600};
constexpr foundation::TextId RestoredOverwritten{98601};
constexpr foundation::TextId RestoredDamaged{98650};
}  // namespace text
