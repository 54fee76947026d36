// The texts of the dashboard, its settings dialog, the status page and the automatic one-click options.
#pragma once

#include "foundation/texts.h"

namespace text {
// The main window and its menus.
constexpr foundation::TextId Recommend{10035};
constexpr foundation::TextId MenuCaption{10038};
constexpr foundation::TextId Languages{10040};
constexpr foundation::TextId StatusButton{10806};
constexpr foundation::TextId Settings{10820};
constexpr foundation::TextId HintHelp{90005};
constexpr foundation::TextId HintSupport{90006};
constexpr foundation::TextId HintRestore{90007};
constexpr foundation::TextId HintSettings{90008};
constexpr foundation::TextId HintMinimise{90010};
constexpr foundation::TextId HintClose{90011};
constexpr foundation::TextId ScheduleLabel{10829};
constexpr foundation::TextId ChangeSchedule{10831};
constexpr foundation::TextId TrayBalloonText{10910};

// The settings dialog.
constexpr foundation::TextId General{10821};
constexpr foundation::TextId LanguageLabel{10822};
constexpr foundation::TextId AutoLoad{10823};
constexpr foundation::TextId Minitotray{10824};
constexpr foundation::TextId ContextMenuGroup{10825};
constexpr foundation::TextId ContextMenuLine{10826};
constexpr foundation::TextId UpdateGroup{10827};
constexpr foundation::TextId AutoCare{10832};
constexpr foundation::TextId EraseTracks{10833};
constexpr foundation::TextId SelectTracks{10835};
constexpr foundation::TextId OneClickGroup{10836};
constexpr foundation::TextId ModulesGroup{10839};
constexpr foundation::TextId ModulesLine{10840};
constexpr foundation::TextId ModulesLine2{10841};
constexpr foundation::TextId PolicyGroup{10842};
constexpr foundation::TextId DeleteBackupsLabel{10843};
constexpr foundation::TextId BackupsMaxLabel{10844};
constexpr foundation::TextId IgnoreList{10845};
constexpr foundation::TextId IgnoreListLine{11073};
constexpr foundation::TextId KeepDays7{10846};
constexpr foundation::TextId KeepDays14{10847};
constexpr foundation::TextId KeepDays21{10848};
constexpr foundation::TextId KeepDays30{10849};
constexpr foundation::TextId KeepDays60{10850};
constexpr foundation::TextId KeepDays90{10851};
constexpr foundation::TextId KeepForever{10816};
constexpr foundation::TextId ShowBalloon{10856};
constexpr foundation::TextId MenuAnalyze{40001};
constexpr foundation::TextId MenuJoin{40002};
constexpr foundation::TextId MenuSplit{40003};
constexpr foundation::TextId MenuDecrypt{40004};
constexpr foundation::TextId MenuEncrypt{40005};
constexpr foundation::TextId MenuWipe{40006};
constexpr foundation::TextId MenuEmptyFolder{40007};

// The status page.
constexpr foundation::TextId StatusVersion{10807};
constexpr foundation::TextId StatusUpdated{10808};
constexpr foundation::TextId StatusReference{10809};
constexpr foundation::TextId StatusTitle{10810};
constexpr foundation::TextId CheckForUpdates{10039};
constexpr foundation::TextId StatusOneClick{10819};

// The automatic one-click options.
constexpr foundation::TextId AutoCareOptions{10852};
constexpr foundation::TextId ScanOnly{10853};
constexpr foundation::TextId ScanAndFix{10854};
constexpr foundation::TextId OneClickTracks{10855};
constexpr foundation::TextId WhenScheduled{11003};

// The dashboard's own.
constexpr foundation::TextId Faq{96400};
constexpr foundation::TextId Tagline{96401};
constexpr foundation::TextId SecurityTitle{96402};
constexpr foundation::TextId SecurityLine{96403};
constexpr foundation::TextId CleanTitle{96404};
constexpr foundation::TextId CleanLine{96405};
constexpr foundation::TextId SpeedTitle{96406};
constexpr foundation::TextId SpeedLine{96407};
constexpr foundation::TextId Portable{96408};
constexpr foundation::TextId ToolAbsent{96410};
constexpr foundation::TextId ToolNotStarted{96411};
constexpr foundation::TextId PageQuick{96412};
constexpr foundation::TextId PageClean{96413};
constexpr foundation::TextId PageSpeed{96414};
constexpr foundation::TextId PageSecurity{96415};
constexpr foundation::TextId TaskNotWritten{96416};
constexpr foundation::TextId NotScheduled{96417};
constexpr foundation::TextId UnavailableHere{96418};
constexpr foundation::TextId BackupsMaxUnit{96419};
constexpr foundation::TextId AddressNotOpened{96420};
constexpr foundation::TextId StatusLine{96421};
constexpr foundation::TextId CreateRestorePoint{96422};
constexpr foundation::TextId IgnoreListEmpty{96423};
// Each tool's name and line on the tools pages: the name at 96430 + 2 * row, its line after it.
inline constexpr int kToolTexts = 96430;
}  // namespace text
