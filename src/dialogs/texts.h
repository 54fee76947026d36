// The texts of the shared windows: the result views, the comment window, the tracks windows and the restore centre.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
// What several of the windows share.
inline constexpr foundation::TextId Confirm{10047};

// The registry and spyware views.
inline constexpr foundation::TextId RegistryLine{10641};
inline constexpr foundation::TextId SpywareLine{10644};
inline constexpr foundation::TextId KeyPrefix{11020};
inline constexpr foundation::TextId OpenInRegedit{11022};
inline constexpr foundation::TextId Ignore{11026};
inline constexpr foundation::TextId ConfirmIgnore{11009};

// The shortcut view.
inline constexpr foundation::TextId ShortcutsLine{10645};
inline constexpr foundation::TextId AllFiles{96000};

// The startup view and the comment window.
inline constexpr foundation::TextId StartupLine{10642};
inline constexpr foundation::TextId NoProgramFile{14015};
inline constexpr foundation::TextId Unknown{14016};
inline constexpr foundation::TextId Product{14017};
inline constexpr foundation::TextId Company{14018};
inline constexpr foundation::TextId WillBeRemoved{14025};
inline constexpr foundation::TextId WillBeKept{14026};
inline constexpr foundation::TextId RatingBad{14036};
inline constexpr foundation::TextId RatingPoor{14037};
inline constexpr foundation::TextId RatingOptional{14038};
inline constexpr foundation::TextId RatingGood{14039};
inline constexpr foundation::TextId RatingNeeded{14040};
inline constexpr foundation::TextId CommentLink{14041};
inline constexpr foundation::TextId MoreInformation{14042};
inline constexpr foundation::TextId RatingUnknown{14043};
inline constexpr foundation::TextId CommentTitle{14044};
inline constexpr foundation::TextId CommentOpinion{14045};
inline constexpr foundation::TextId CommentText{14046};
inline constexpr foundation::TextId CommentShare{14047};
inline constexpr foundation::TextId CommentSubmit{14048};
inline constexpr foundation::TextId RatingColumn{96010};
inline constexpr foundation::TextId CommandColumn{96011};
inline constexpr foundation::TextId ActionColumn{96012};
inline constexpr foundation::TextId LocationColumn{96013};
inline constexpr foundation::TextId CommentPageFailed{96014};

// The junk view.
inline constexpr foundation::TextId JunkLine{10637};
inline constexpr foundation::TextId View{10638};
inline constexpr foundation::TextId JunkTotal{10639};

// The tracks selection and options.
inline constexpr foundation::TextId TracksLine{10640};
inline constexpr foundation::TextId CookiesPage{18009};
inline constexpr foundation::TextId AddressesPage{18010};
inline constexpr foundation::TextId CookiesLine{18011};
inline constexpr foundation::TextId CookieSite{18012};
inline constexpr foundation::TextId CookieHits{18013};
inline constexpr foundation::TextId CookieModified{18014};
inline constexpr foundation::TextId CookieExpires{18015};
inline constexpr foundation::TextId CookieSource{18016};
inline constexpr foundation::TextId DeleteCookies{18017};
inline constexpr foundation::TextId AddressesLine{18018};
inline constexpr foundation::TextId AddressColumn{18019};
inline constexpr foundation::TextId DeleteAddresses{18020};
inline constexpr foundation::TextId SitePrivacy{96030};
inline constexpr foundation::TextId NotDeleted{96031};
inline constexpr foundation::TextId SelectionNotSaved{96032};

// The restore centre.
inline constexpr foundation::TextId BackupColumn{10911};
inline constexpr foundation::TextId BackupsPage{10900};
inline constexpr foundation::TextId BackupsLine{10901};
inline constexpr foundation::TextId RestoreButton{11037};
inline constexpr foundation::TextId SystemRestorePage{10902};
inline constexpr foundation::TextId SystemRestoreLine{10915};
inline constexpr foundation::TextId CreatePoint{10903};
inline constexpr foundation::TextId PointNotCreated{10904};
inline constexpr foundation::TextId PointNotCreatedHint{10905};
inline constexpr foundation::TextId SelectPoint{10906};
inline constexpr foundation::TextId ConfirmSystemRestore{10907};
inline constexpr foundation::TextId SelectBackupToDelete{10908};
inline constexpr foundation::TextId ConfirmRestore{10912};
inline constexpr foundation::TextId Restored{10913};
inline constexpr foundation::TextId PointCreated{10914};
inline constexpr foundation::TextId SelectBackup{96050};
inline constexpr foundation::TextId PartlyRestored{96051};
inline constexpr foundation::TextId FailureLine{96052};
inline constexpr foundation::TextId MoreFailures{96053};
inline constexpr foundation::TextId PointRefused{96054};
inline constexpr foundation::TextId NotDeletedFiles{96055};
inline constexpr foundation::TextId NoBackups{96056};
inline constexpr foundation::TextId NoPoints{96057};
inline constexpr foundation::TextId PointsUnavailable{96058};
inline constexpr foundation::TextId NotRestarted{96059};
inline constexpr foundation::TextId UnreadableCatalogue{96060};
inline constexpr foundation::TextId Sequence{96061};
inline constexpr foundation::TextId RestoreSettings{96062};
inline constexpr foundation::TextId NothingRestored{96063};
inline constexpr foundation::TextId RestoreCentreLine{96064};

// What the catalogue's Types are called: the names of the programs that write them.
inline constexpr foundation::TextId RegistryCleaner{11001};
inline constexpr foundation::TextId Uninstaller{12001};
inline constexpr foundation::TextId StartupManager{14001};
inline constexpr foundation::TextId AddOnManager{23001};
}  // namespace text
