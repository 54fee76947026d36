// The texts of Geminor.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {

inline constexpr foundation::TextId Geminor{15001};
inline constexpr foundation::TextId ScanEntry{15002};
inline constexpr foundation::TextId Open{15003};
inline constexpr foundation::TextId Explorer{15005};
inline constexpr foundation::TextId PropertiesEntry{15006};
inline constexpr foundation::TextId Report{15007};
inline constexpr foundation::TextId DeleteEntry{15008};
inline constexpr foundation::TextId CheckFirstOfEach{15012};
inline constexpr foundation::TextId ExcludeFolder{15013};
inline constexpr foundation::TextId Folder{15015};
inline constexpr foundation::TextId Status{15016};
inline constexpr foundation::TextId GroupHeader{15017};
inline constexpr foundation::TextId ExcludeQuestion{15018};
inline constexpr foundation::TextId NothingChecked{15019};
inline constexpr foundation::TextId AddFolderTitle{15024};
inline constexpr foundation::TextId NoDriveChecked{15036};
inline constexpr foundation::TextId NoFolderListed{15037};
inline constexpr foundation::TextId NoMaskChecked{15038};
inline constexpr foundation::TextId Sorting{15039};
inline constexpr foundation::TextId ScanDone{15040};

inline constexpr foundation::TextId HeadingLine{95800};
inline constexpr foundation::TextId SearchDrives{95801};
inline constexpr foundation::TextId SearchFolders{95802};
inline constexpr foundation::TextId Add{95803};
inline constexpr foundation::TextId RemoveEntry{95804};
inline constexpr foundation::TextId WhereTitle{95805};
inline constexpr foundation::TextId WhereLine{95806};
inline constexpr foundation::TextId CriteriaTitle{95807};
inline constexpr foundation::TextId CriteriaLine{95808};
inline constexpr foundation::TextId SameName{95809};
inline constexpr foundation::TextId SameSize{95810};
inline constexpr foundation::TextId SameTime{95811};
inline constexpr foundation::TextId IgnoreSmall{95812};
inline constexpr foundation::TextId Megabytes{95813};
inline constexpr foundation::TextId AllTypes{95814};
inline constexpr foundation::TextId ListedTypes{95815};
inline constexpr foundation::TextId Mask{95816};
inline constexpr foundation::TextId TypeName{95817};
inline constexpr foundation::TextId ExcludeTitle{95818};
inline constexpr foundation::TextId ExcludeLine{95819};
inline constexpr foundation::TextId ScanTitle{95820};
inline constexpr foundation::TextId ScanLine{95821};
inline constexpr foundation::TextId Stop{95822};
inline constexpr foundation::TextId AddMaskCaption{95823};
inline constexpr foundation::TextId AddMaskPrompt{95824};
inline constexpr foundation::TextId AddFolderCaption{95825};
inline constexpr foundation::TextId AddFolderPrompt{95826};
inline constexpr foundation::TextId ContentsNotCompared{95827};
inline constexpr foundation::TextId Unreadable{95828};
inline constexpr foundation::TextId Total{95829};
inline constexpr foundation::TextId Used{95830};
inline constexpr foundation::TextId Root{95831};
inline constexpr foundation::TextId FreeSpace{95832};
inline constexpr foundation::TextId NoDuplicates{95833};
inline constexpr foundation::TextId NotAllDeleted{95834};
inline constexpr foundation::TextId Stopped{95835};
}  // namespace text
