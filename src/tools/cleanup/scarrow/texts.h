// The texts of Scarrow, the disk cleaner.
#pragma once

#include "dialogs/tool_restore/texts.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId BinGroup{10029};
constexpr foundation::TextId Add{10030};
constexpr foundation::TextId Default{10032};
constexpr foundation::TextId CleanerTab{13002};
constexpr foundation::TextId MoreTab{13003};
constexpr foundation::TextId ChooseDrives{13004};
constexpr foundation::TextId ChooseDrivesLine{13005};
constexpr foundation::TextId ScanningDrives{13006};
constexpr foundation::TextId FoundTotal{13007};
constexpr foundation::TextId ResultsLine{13008};
constexpr foundation::TextId BackupGroup{13009};
constexpr foundation::TextId CurrentFile{13010};
constexpr foundation::TextId ToClean{13011};
constexpr foundation::TextId ComponentsGroup{13012};
constexpr foundation::TextId ComponentsLine{13013};
constexpr foundation::TextId Components{13014};
constexpr foundation::TextId RestoreLineMore{13016};
constexpr foundation::TextId OpenRestore{13017};
constexpr foundation::TextId CleanDone{13018};
constexpr foundation::TextId CleanBackedUp{13019};
constexpr foundation::TextId CleanFinish{13020};
constexpr foundation::TextId NoDriveChecked{13021};
constexpr foundation::TextId DriveScanning{13022};
constexpr foundation::TextId DriveDone{13023};
constexpr foundation::TextId Preparing{13024};
constexpr foundation::TextId RecycleBinLine{13025};
constexpr foundation::TextId JunkFilesGroup{13026};
constexpr foundation::TextId JunkFilesLine{13027};
constexpr foundation::TextId EmptyFiles{13028};
constexpr foundation::TextId EmptyFilesLine{13029};
constexpr foundation::TextId EmptyingBin{13030};
constexpr foundation::TextId ClearingCache{13031};
constexpr foundation::TextId DeletingJunk{13032};
constexpr foundation::TextId DeletingEmpty{13033};
constexpr foundation::TextId FileDetails{13034};
constexpr foundation::TextId FileType{13035};
constexpr foundation::TextId OpenWithEntry{13036};
constexpr foundation::TextId GeneralTab{13037};
constexpr foundation::TextId ExcludeTab{13038};
constexpr foundation::TextId IncludeTab{13039};
constexpr foundation::TextId TypesLine{13040};
constexpr foundation::TextId FileTypeColumn{13041};
constexpr foundation::TextId ExcludeLine{13042};
constexpr foundation::TextId FolderColumn{13043};
constexpr foundation::TextId IncludeLine{13044};
constexpr foundation::TextId IncludeFolderColumn{13045};
constexpr foundation::TextId AddTypeHint{13046};
constexpr foundation::TextId MaskLabel{13047};
constexpr foundation::TextId EmptyMask{13048};
constexpr foundation::TextId AddFolderHint{13049};
constexpr foundation::TextId EmptyFolderText{13050};
constexpr foundation::TextId GroupColumn{13055};
constexpr foundation::TextId CountColumn{13056};
constexpr foundation::TextId FilesCount{13058};
constexpr foundation::TextId Created{13059};
constexpr foundation::TextId Modified{13060};
constexpr foundation::TextId Accessed{13061};
constexpr foundation::TextId AddType{13063};
constexpr foundation::TextId InternetCache{13064};
constexpr foundation::TextId InternetCacheLine{13065};
constexpr foundation::TextId ViewFiles{13110};
constexpr foundation::TextId StatusColumn{14023};
constexpr foundation::TextId BrowseFolder{15046};
constexpr foundation::TextId CleanerLine{96620};
constexpr foundation::TextId CleanProblems{96621};
constexpr foundation::TextId NotSaved{96622};
constexpr foundation::TextId CleanNotDeleted{96623};
constexpr foundation::TextId BackupFailed{96624};
constexpr foundation::TextId CleanStopped{96625};
constexpr foundation::TextId ComponentsFailed{96626};
constexpr foundation::TextId RulesMissing{96627};
constexpr foundation::TextId NoFiles{96628};
constexpr foundation::TextId DeletedCount{96629};
// The files view's second way to open a file: the shell's choice of program.
constexpr foundation::TextId OpenWithProgram{96670};
}  // namespace text
