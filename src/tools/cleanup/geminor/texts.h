// The texts of Geminor.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {

constexpr foundation::TextId Geminor{15001};
constexpr foundation::TextId ScanEntry{15002};
constexpr foundation::TextId Open{15003};
constexpr foundation::TextId Explorer{15005};
constexpr foundation::TextId PropertiesEntry{15006};
constexpr foundation::TextId Report{15007};
constexpr foundation::TextId DeleteEntry{15008};
constexpr foundation::TextId CheckFirstOfEach{15012};
constexpr foundation::TextId ExcludeFolder{15013};
constexpr foundation::TextId Folder{15015};
constexpr foundation::TextId Status{15016};
constexpr foundation::TextId GroupHeader{15017};
constexpr foundation::TextId ExcludeQuestion{15018};
constexpr foundation::TextId NothingChecked{15019};
constexpr foundation::TextId AddFolderTitle{15024};
constexpr foundation::TextId NoDriveChecked{15036};
constexpr foundation::TextId NoFolderListed{15037};
constexpr foundation::TextId NoMaskChecked{15038};
constexpr foundation::TextId Sorting{15039};
constexpr foundation::TextId ScanDone{15040};

constexpr foundation::TextId HeadingLine{95800};
constexpr foundation::TextId SearchDrives{95801};
constexpr foundation::TextId SearchFolders{95802};
constexpr foundation::TextId Add{95803};
constexpr foundation::TextId RemoveEntry{95804};
constexpr foundation::TextId WhereTitle{95805};
constexpr foundation::TextId WhereLine{95806};
constexpr foundation::TextId CriteriaTitle{95807};
constexpr foundation::TextId CriteriaLine{95808};
constexpr foundation::TextId SameName{95809};
constexpr foundation::TextId SameSize{95810};
constexpr foundation::TextId SameTime{95811};
constexpr foundation::TextId IgnoreSmall{95812};
constexpr foundation::TextId Megabytes{95813};
constexpr foundation::TextId AllTypes{95814};
constexpr foundation::TextId ListedTypes{95815};
constexpr foundation::TextId Mask{95816};
constexpr foundation::TextId TypeName{95817};
constexpr foundation::TextId ExcludeTitle{95818};
constexpr foundation::TextId ExcludeLine{95819};
constexpr foundation::TextId ScanTitle{95820};
constexpr foundation::TextId ScanLine{95821};
constexpr foundation::TextId Stop{95822};
constexpr foundation::TextId AddMaskCaption{95823};
constexpr foundation::TextId AddMaskPrompt{95824};
constexpr foundation::TextId AddFolderCaption{95825};
constexpr foundation::TextId AddFolderPrompt{95826};
constexpr foundation::TextId ContentsNotCompared{95827};
constexpr foundation::TextId Unreadable{95828};
constexpr foundation::TextId Total{95829};
constexpr foundation::TextId Used{95830};
constexpr foundation::TextId Root{95831};
constexpr foundation::TextId FreeSpace{95832};
constexpr foundation::TextId NoDuplicates{95833};
constexpr foundation::TextId NotAllDeleted{95834};
constexpr foundation::TextId Stopped{95835};
}  // namespace text
