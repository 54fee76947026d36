// The texts of the dashboard, its settings dialog, the status page and the automatic one-click options.
#pragma once

#include "foundation/texts.h"

namespace text {
// The main window and its menus.
inline constexpr foundation::TextId Recommend{10035};
inline constexpr foundation::TextId MenuCaption{10038};
inline constexpr foundation::TextId Languages{10040};
inline constexpr foundation::TextId StatusButton{10806};
inline constexpr foundation::TextId Settings{10820};
inline constexpr foundation::TextId HintHelp{90005};
inline constexpr foundation::TextId HintSupport{90006};
inline constexpr foundation::TextId HintRestore{90007};
inline constexpr foundation::TextId HintSettings{90008};
inline constexpr foundation::TextId HintMinimise{90010};
inline constexpr foundation::TextId HintClose{90011};
inline constexpr foundation::TextId ScheduleLabel{10829};
inline constexpr foundation::TextId ChangeSchedule{10831};
inline constexpr foundation::TextId TrayBalloonTitle{10909};
inline constexpr foundation::TextId TrayBalloonText{10910};

// The settings dialog.
inline constexpr foundation::TextId General{10821};
inline constexpr foundation::TextId LanguageLabel{10822};
inline constexpr foundation::TextId AutoLoad{10823};
inline constexpr foundation::TextId Minitotray{10824};
inline constexpr foundation::TextId ContextMenuGroup{10825};
inline constexpr foundation::TextId ContextMenuLine{10826};
inline constexpr foundation::TextId UpdateGroup{10827};
inline constexpr foundation::TextId AutoCare{10832};
inline constexpr foundation::TextId EraseTracks{10833};
inline constexpr foundation::TextId SelectTracks{10835};
inline constexpr foundation::TextId OneClickGroup{10836};
inline constexpr foundation::TextId ModulesGroup{10839};
inline constexpr foundation::TextId ModulesLine{10840};
inline constexpr foundation::TextId ModulesLine2{10841};
inline constexpr foundation::TextId PolicyGroup{10842};
inline constexpr foundation::TextId DeleteBackupsLabel{10843};
inline constexpr foundation::TextId BackupsMaxLabel{10844};
inline constexpr foundation::TextId IgnoreList{10845};
inline constexpr foundation::TextId IgnoreListLine{11073};
inline constexpr foundation::TextId KeepDays7{10846};
inline constexpr foundation::TextId KeepDays14{10847};
inline constexpr foundation::TextId KeepDays21{10848};
inline constexpr foundation::TextId KeepDays30{10849};
inline constexpr foundation::TextId KeepDays60{10850};
inline constexpr foundation::TextId KeepDays90{10851};
inline constexpr foundation::TextId KeepForever{10816};
inline constexpr foundation::TextId ShowBalloon{10856};
inline constexpr foundation::TextId MenuAnalyze{40001};
inline constexpr foundation::TextId MenuJoin{40002};
inline constexpr foundation::TextId MenuSplit{40003};
inline constexpr foundation::TextId MenuDecrypt{40004};
inline constexpr foundation::TextId MenuEncrypt{40005};
inline constexpr foundation::TextId MenuWipe{40006};
inline constexpr foundation::TextId MenuEmptyFolder{40007};

// The status page.
inline constexpr foundation::TextId StatusVersion{10807};
inline constexpr foundation::TextId StatusUpdated{10808};
inline constexpr foundation::TextId StatusReference{10809};
inline constexpr foundation::TextId StatusTitle{10810};
inline constexpr foundation::TextId CheckForUpdates{10039};
inline constexpr foundation::TextId StatusOneClick{10819};

// The automatic one-click options.
inline constexpr foundation::TextId AutoCareOptions{10852};
inline constexpr foundation::TextId ScanOnly{10853};
inline constexpr foundation::TextId ScanAndFix{10854};
inline constexpr foundation::TextId OneClickTracks{10855};
inline constexpr foundation::TextId WhenScheduled{11003};

// The dashboard's own.
inline constexpr foundation::TextId Faq{96400};
inline constexpr foundation::TextId Tagline{96401};
inline constexpr foundation::TextId SecurityTitle{96402};
inline constexpr foundation::TextId SecurityLine{96403};
inline constexpr foundation::TextId CleanTitle{96404};
inline constexpr foundation::TextId CleanLine{96405};
inline constexpr foundation::TextId SpeedTitle{96406};
inline constexpr foundation::TextId SpeedLine{96407};
inline constexpr foundation::TextId Portable{96408};
inline constexpr foundation::TextId ToolAbsent{96410};
inline constexpr foundation::TextId ToolNotStarted{96411};
inline constexpr foundation::TextId PageQuick{96412};
inline constexpr foundation::TextId PageClean{96413};
inline constexpr foundation::TextId PageSpeed{96414};
inline constexpr foundation::TextId PageSecurity{96415};
inline constexpr foundation::TextId TaskNotWritten{96416};
inline constexpr foundation::TextId NotScheduled{96417};
inline constexpr foundation::TextId UnavailableHere{96418};
inline constexpr foundation::TextId BackupsMaxUnit{96419};
inline constexpr foundation::TextId AddressNotOpened{96420};
inline constexpr foundation::TextId StatusLine{96421};
inline constexpr foundation::TextId CreateRestorePoint{96422};
inline constexpr foundation::TextId IgnoreListEmpty{96423};
// Each tool's name and line on the tools pages: the name at 96430 + 2 * row, its line after it.
inline constexpr int kToolTexts = 96430;
}  // namespace text
