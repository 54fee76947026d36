// The texts of undelete.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {

inline constexpr foundation::TextId Undelete{31001};
inline constexpr foundation::TextId Search{31002};
inline constexpr foundation::TextId Filter{31003};
inline constexpr foundation::TextId FoldersTab{31004};
inline constexpr foundation::TextId FileTypesTab{31005};
inline constexpr foundation::TextId ColumnName{31006};
inline constexpr foundation::TextId ColumnCondition{31007};
inline constexpr foundation::TextId ColumnFolder{31008};
inline constexpr foundation::TextId ColumnSize{31009};
inline constexpr foundation::TextId ColumnType{31010};
inline constexpr foundation::TextId ColumnWritten{31011};
inline constexpr foundation::TextId Restore{31012};
inline constexpr foundation::TextId ReadingDrives{31013};
inline constexpr foundation::TextId BrowseSearchFolder{31014};
inline constexpr foundation::TextId ConditionExcellent{31015};
inline constexpr foundation::TextId ConditionGood{31016};
inline constexpr foundation::TextId ConditionFair{31017};
inline constexpr foundation::TextId ConditionPoor{31018};
inline constexpr foundation::TextId ConditionOverwritten{31019};
inline constexpr foundation::TextId BrowseOutputFolder{31020};
inline constexpr foundation::TextId SameDrive{31021};
inline constexpr foundation::TextId OneNameExists{31022};
inline constexpr foundation::TextId NamesExist{31023};
inline constexpr foundation::TextId FilterActive{31024};
inline constexpr foundation::TextId NoFilter{31025};
inline constexpr foundation::TextId Ticked{31026};
inline constexpr foundation::TextId Searching{31027};
inline constexpr foundation::TextId SearchProgress{31028};
inline constexpr foundation::TextId SearchFailed{31029};
inline constexpr foundation::TextId Restoring{31030};
inline constexpr foundation::TextId NotCreated{31031};
inline constexpr foundation::TextId ByName{31032};
inline constexpr foundation::TextId MaskLine1{31033};
inline constexpr foundation::TextId MaskLine2{31034};
inline constexpr foundation::TextId MaskLine3{31035};
inline constexpr foundation::TextId BySize{31036};
inline constexpr foundation::TextId MoreThan{31037};
inline constexpr foundation::TextId LessThan{31038};
inline constexpr foundation::TextId Kilobytes{31039};
inline constexpr foundation::TextId ByCondition{31040};
inline constexpr foundation::TextId ByDate{31041};
inline constexpr foundation::TextId DateTo{31042};
inline constexpr foundation::TextId AllFileTypes{31043};
inline constexpr foundation::TextId HeadingLine{31901};

inline constexpr foundation::TextId ClearFind{95700};
inline constexpr foundation::TextId SearchIn{95701};
inline constexpr foundation::TextId Find{95702};
inline constexpr foundation::TextId NothingFound{95703};
inline constexpr foundation::TextId Restored{95704};
inline constexpr foundation::TextId NotRestoredWhole{95705};
inline constexpr foundation::TextId FailedNotCreated{95706};
inline constexpr foundation::TextId FailedNotRead{95707};
inline constexpr foundation::TextId FailedEncrypted{95708};
inline constexpr foundation::TextId FailedPartial{95709};
inline constexpr foundation::TextId FailedNotWritten{95710};
inline constexpr foundation::TextId DriveNotSearched{95711};
inline constexpr foundation::TextId NoDrives{95713};
}  // namespace text
