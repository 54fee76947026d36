// The texts of Scarrow, the disk cleaner.
#pragma once

#include "dialogs/tool_restore/texts.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId BinGroup{10029};
inline constexpr foundation::TextId Add{10030};
inline constexpr foundation::TextId Default{10032};
inline constexpr foundation::TextId CleanerTab{13002};
inline constexpr foundation::TextId MoreTab{13003};
inline constexpr foundation::TextId ChooseDrives{13004};
inline constexpr foundation::TextId ChooseDrivesLine{13005};
inline constexpr foundation::TextId ScanningDrives{13006};
inline constexpr foundation::TextId FoundTotal{13007};
inline constexpr foundation::TextId ResultsLine{13008};
inline constexpr foundation::TextId BackupGroup{13009};
inline constexpr foundation::TextId CurrentFile{13010};
inline constexpr foundation::TextId ToClean{13011};
inline constexpr foundation::TextId ComponentsGroup{13012};
inline constexpr foundation::TextId ComponentsLine{13013};
inline constexpr foundation::TextId Components{13014};
inline constexpr foundation::TextId RestoreLineMore{13016};
inline constexpr foundation::TextId OpenRestore{13017};
inline constexpr foundation::TextId CleanDone{13018};
inline constexpr foundation::TextId CleanBackedUp{13019};
inline constexpr foundation::TextId CleanFinish{13020};
inline constexpr foundation::TextId NoDriveChecked{13021};
inline constexpr foundation::TextId DriveScanning{13022};
inline constexpr foundation::TextId DriveDone{13023};
inline constexpr foundation::TextId Preparing{13024};
inline constexpr foundation::TextId RecycleBinLine{13025};
inline constexpr foundation::TextId JunkFilesGroup{13026};
inline constexpr foundation::TextId JunkFilesLine{13027};
inline constexpr foundation::TextId EmptyFiles{13028};
inline constexpr foundation::TextId EmptyFilesLine{13029};
inline constexpr foundation::TextId EmptyingBin{13030};
inline constexpr foundation::TextId ClearingCache{13031};
inline constexpr foundation::TextId DeletingJunk{13032};
inline constexpr foundation::TextId DeletingEmpty{13033};
inline constexpr foundation::TextId FileDetails{13034};
inline constexpr foundation::TextId FileType{13035};
inline constexpr foundation::TextId OpenWithEntry{13036};
inline constexpr foundation::TextId GeneralTab{13037};
inline constexpr foundation::TextId ExcludeTab{13038};
inline constexpr foundation::TextId IncludeTab{13039};
inline constexpr foundation::TextId TypesLine{13040};
inline constexpr foundation::TextId FileTypeColumn{13041};
inline constexpr foundation::TextId ExcludeLine{13042};
inline constexpr foundation::TextId FolderColumn{13043};
inline constexpr foundation::TextId IncludeLine{13044};
inline constexpr foundation::TextId IncludeFolderColumn{13045};
inline constexpr foundation::TextId AddTypeHint{13046};
inline constexpr foundation::TextId MaskLabel{13047};
inline constexpr foundation::TextId EmptyMask{13048};
inline constexpr foundation::TextId AddFolderHint{13049};
inline constexpr foundation::TextId EmptyFolderText{13050};
inline constexpr foundation::TextId GroupColumn{13055};
inline constexpr foundation::TextId CountColumn{13056};
inline constexpr foundation::TextId FilesCount{13058};
inline constexpr foundation::TextId Created{13059};
inline constexpr foundation::TextId Modified{13060};
inline constexpr foundation::TextId Accessed{13061};
inline constexpr foundation::TextId AddType{13063};
inline constexpr foundation::TextId InternetCache{13064};
inline constexpr foundation::TextId InternetCacheLine{13065};
inline constexpr foundation::TextId ViewFiles{13110};
inline constexpr foundation::TextId StatusColumn{14023};
inline constexpr foundation::TextId BrowseFolder{15046};
inline constexpr foundation::TextId CleanerLine{96620};
inline constexpr foundation::TextId CleanProblems{96621};
inline constexpr foundation::TextId NotSaved{96622};
inline constexpr foundation::TextId CleanNotDeleted{96623};
inline constexpr foundation::TextId BackupFailed{96624};
inline constexpr foundation::TextId CleanStopped{96625};
inline constexpr foundation::TextId ComponentsFailed{96626};
inline constexpr foundation::TextId RulesMissing{96627};
inline constexpr foundation::TextId NoFiles{96628};
inline constexpr foundation::TextId DeletedCount{96629};
// The files view's second way to open a file: the shell's choice of program.
inline constexpr foundation::TextId OpenWithProgram{96670};
}  // namespace text
