// The texts that the foundation shows, and the captions and titles that many programs share.
#pragma once

#include "foundation/language.h"

namespace text {
inline constexpr foundation::TextId FileMenu{10001};
inline constexpr foundation::TextId EditMenu{10002};
inline constexpr foundation::TextId Help{10004};
inline constexpr foundation::TextId Exit{10005};
inline constexpr foundation::TextId Ok{10012};
inline constexpr foundation::TextId Cancel{10013};
inline constexpr foundation::TextId Close{10014};
inline constexpr foundation::TextId Browse{10017};
inline constexpr foundation::TextId HomePage{10018};
inline constexpr foundation::TextId Next{10024};
inline constexpr foundation::TextId Back{10025};
inline constexpr foundation::TextId Options{10026};
inline constexpr foundation::TextId Remove{10031};
inline constexpr foundation::TextId Warning{10044};
inline constexpr foundation::TextId Information{10045};
inline constexpr foundation::TextId Error{10046};
// The scheduled one-click pass and the update check, as their tasks and their boxes name them.
inline constexpr foundation::TextId AutoUpdate{10828};
inline constexpr foundation::TextId PrivacyTracks{10834};
inline constexpr foundation::TextId OneClickScheduled{10837};
inline constexpr foundation::TextId RestoreCentre{10838};
inline constexpr foundation::TextId CheckAll{15009};
// The tray menus' entry that brings a program's window back.
inline constexpr foundation::TextId ShowWindow{21019};
// The one-click pass, its result views and the catalogue Type of its backups; the spyware remover's Type too.
inline constexpr foundation::TextId OneClick{29001};
inline constexpr foundation::TextId RegistryIssues{29601};
inline constexpr foundation::TextId BrokenShortcuts{29602};
inline constexpr foundation::TextId StartupEntries{29603};
inline constexpr foundation::TextId JunkFiles{29604};
inline constexpr foundation::TextId PrivacyTracksArea{29605};
inline constexpr foundation::TextId Spyware{29606};
inline constexpr foundation::TextId FileUnreadable{95000};
inline constexpr foundation::TextId Name{10009};
inline constexpr foundation::TextId Size{10011};
inline constexpr foundation::TextId Date{10033};
inline constexpr foundation::TextId Delete{10034};
inline constexpr foundation::TextId Properties{10008};
inline constexpr foundation::TextId OpenFolder{10021};
inline constexpr foundation::TextId Description{10027};
inline constexpr foundation::TextId CheckNone{15010};
inline constexpr foundation::TextId CheckInvert{15011};
inline constexpr foundation::TextId Repair{17003};
inline constexpr foundation::TextId ShortcutDescription{17005};
inline constexpr foundation::TextId ShortcutFolder{17006};
inline constexpr foundation::TextId ChooseTarget{17007};
inline constexpr foundation::TextId DiskCleaner{13001};
inline constexpr foundation::TextId EmptyFolders{16001};
inline constexpr foundation::TextId ShortcutFixer{17001};
inline constexpr foundation::TextId TrayBalloonTitle{10909};
inline constexpr foundation::TextId HelpTopics{10023};
inline constexpr foundation::TextId CheckMenu{15014};
inline constexpr foundation::TextId Finish{10028};
inline constexpr foundation::TextId OpenWith{15004};
inline constexpr foundation::TextId TotalColumn{19026};
inline constexpr foundation::TextId FreeColumn{19027};
inline constexpr foundation::TextId ChooseFolder{19029};
inline constexpr foundation::TextId Scan{10010};
inline constexpr foundation::TextId Details{14009};
inline constexpr foundation::TextId VersionInformation{24045};
inline constexpr foundation::TextId FirstVersionCaption{24047};
inline constexpr foundation::TextId RefreshAction{10007};
inline constexpr foundation::TextId FileExport{10020};
inline constexpr foundation::TextId ViewAction{10003};
inline constexpr foundation::TextId SpywareDesc{10613};
inline constexpr foundation::TextId StartScan{10616};
inline constexpr foundation::TextId NoProblems{10617};
inline constexpr foundation::TextId OneProblem{10618};
inline constexpr foundation::TextId Problems{10619};
inline constexpr foundation::TextId RepairOffered{10626};
inline constexpr foundation::TextId RepairButton{10627};
inline constexpr foundation::TextId Repaired{10628};
inline constexpr foundation::TextId Repairing{10631};
}  // namespace text
