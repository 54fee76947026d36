// The texts of the shared windows: the result views, the comment window, the tracks windows and the restore centre.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
// What several of the windows share.
constexpr foundation::TextId Confirm{10047};

// The registry and spyware views.
constexpr foundation::TextId RegistryLine{10641};
constexpr foundation::TextId SpywareLine{10644};
constexpr foundation::TextId KeyPrefix{11020};
constexpr foundation::TextId OpenInRegedit{11022};
constexpr foundation::TextId Ignore{11026};
constexpr foundation::TextId ConfirmIgnore{11009};

// The shortcut view.
constexpr foundation::TextId ShortcutsLine{10645};
constexpr foundation::TextId AllFiles{96000};
constexpr foundation::TextId ShortcutNotChanged{98750};

// The startup view and the comment window.
constexpr foundation::TextId StartupLine{10642};
constexpr foundation::TextId NoProgramFile{14015};
constexpr foundation::TextId Unknown{14016};
constexpr foundation::TextId Product{14017};
constexpr foundation::TextId Company{14018};
constexpr foundation::TextId WillBeRemoved{14025};
constexpr foundation::TextId WillBeKept{14026};
constexpr foundation::TextId RatingNeeded{14036};
constexpr foundation::TextId RatingUseful{14037};
constexpr foundation::TextId RatingOptional{14038};
constexpr foundation::TextId RatingNotNeeded{14039};
constexpr foundation::TextId RatingUnwanted{14040};
constexpr foundation::TextId CommentLink{14041};
constexpr foundation::TextId MoreInformation{14042};
constexpr foundation::TextId RatingUnknown{14043};
constexpr foundation::TextId CommentTitle{14044};
constexpr foundation::TextId CommentOpinion{14045};
constexpr foundation::TextId CommentText{14046};
constexpr foundation::TextId CommentShare{14047};
constexpr foundation::TextId CommentSubmit{14048};
constexpr foundation::TextId RatingColumn{96010};
constexpr foundation::TextId CommandColumn{96011};
constexpr foundation::TextId ActionColumn{96012};
constexpr foundation::TextId LocationColumn{96013};
constexpr foundation::TextId CommentPageFailed{96014};

// The junk view.
constexpr foundation::TextId JunkLine{10637};
constexpr foundation::TextId View{10638};
constexpr foundation::TextId JunkTotal{10639};

// The tracks selection and options.
constexpr foundation::TextId TracksLine{10640};
constexpr foundation::TextId CookiesPage{18009};
constexpr foundation::TextId AddressesPage{18010};
constexpr foundation::TextId CookiesLine{18011};
constexpr foundation::TextId CookieSite{18012};
constexpr foundation::TextId CookieHits{18013};
constexpr foundation::TextId CookieModified{18014};
constexpr foundation::TextId CookieExpires{18015};
constexpr foundation::TextId CookieSource{18016};
constexpr foundation::TextId DeleteCookies{18017};
constexpr foundation::TextId AddressesLine{18018};
constexpr foundation::TextId AddressColumn{18019};
constexpr foundation::TextId DeleteAddresses{18020};
constexpr foundation::TextId SitePrivacy{96030};
constexpr foundation::TextId NotDeleted{96031};
constexpr foundation::TextId SelectionNotSaved{96032};

// The restore centre.
constexpr foundation::TextId BackupColumn{10911};
constexpr foundation::TextId BackupsPage{10900};
constexpr foundation::TextId BackupsLine{10901};
constexpr foundation::TextId RestoreButton{11037};
constexpr foundation::TextId SystemRestorePage{10902};
constexpr foundation::TextId SystemRestoreLine{10915};
constexpr foundation::TextId CreatePoint{10903};
constexpr foundation::TextId PointNotCreated{10904};
constexpr foundation::TextId PointNotCreatedHint{10905};
constexpr foundation::TextId SelectPoint{10906};
constexpr foundation::TextId ConfirmSystemRestore{10907};
constexpr foundation::TextId SelectBackupToDelete{10908};
constexpr foundation::TextId ConfirmRestore{10912};
constexpr foundation::TextId Restored{10913};
constexpr foundation::TextId PointCreated{10914};
constexpr foundation::TextId SelectBackup{96050};
constexpr foundation::TextId PartlyRestored{96051};
constexpr foundation::TextId FailureLine{96052};
constexpr foundation::TextId MoreFailures{96053};
constexpr foundation::TextId PointRefused{96054};
constexpr foundation::TextId NotDeletedFiles{96055};
constexpr foundation::TextId NoBackups{96056};
constexpr foundation::TextId NoPoints{96057};
constexpr foundation::TextId PointsUnavailable{96058};
constexpr foundation::TextId NotRestarted{96059};
constexpr foundation::TextId UnreadableCatalogue{96060};
constexpr foundation::TextId Sequence{96061};
constexpr foundation::TextId NothingRestored{96063};
constexpr foundation::TextId RestoreCentreLine{96064};

// What the catalogue's Types are called: the names of the programs that write them.
constexpr foundation::TextId RegistryCleaner{11001};
constexpr foundation::TextId Uninstaller{12001};
constexpr foundation::TextId StartupManager{14001};
constexpr foundation::TextId AddOnManager{23001};
}  // namespace text
