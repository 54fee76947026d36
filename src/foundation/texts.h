// The texts that the foundation shows, and the captions and titles that many programs share.
// The names of text ids are constants of each translation unit, never inline variables: two programs' folders may
// give one name different ids, and an inline variable would make the linker keep one of them for both.
#pragma once

#include "foundation/language.h"

namespace text {
constexpr foundation::TextId FileMenu{10001};
constexpr foundation::TextId EditMenu{10002};
constexpr foundation::TextId Help{10004};
constexpr foundation::TextId Exit{10005};
constexpr foundation::TextId Ok{10012};
constexpr foundation::TextId Cancel{10013};
constexpr foundation::TextId Close{10014};
constexpr foundation::TextId Browse{10017};
constexpr foundation::TextId HomePage{10018};
constexpr foundation::TextId Next{10024};
constexpr foundation::TextId Back{10025};
constexpr foundation::TextId Options{10026};
constexpr foundation::TextId Remove{10031};
constexpr foundation::TextId Warning{10044};
constexpr foundation::TextId Information{10045};
constexpr foundation::TextId Error{10046};
// The scheduled one-click pass and the update check, as their tasks and their boxes name them.
constexpr foundation::TextId AutoUpdate{10828};
constexpr foundation::TextId PrivacyTracks{10834};
constexpr foundation::TextId OneClickScheduled{10837};
constexpr foundation::TextId RestoreCentre{10838};
constexpr foundation::TextId CheckAll{15009};
// The tray menus' entry that brings a program's window back.
constexpr foundation::TextId ShowWindow{21019};
// The one-click pass, its result views and the catalogue Type of its backups; the spyware remover's Type too.
constexpr foundation::TextId OneClick{29001};
constexpr foundation::TextId RegistryIssues{29601};
constexpr foundation::TextId BrokenShortcuts{29602};
constexpr foundation::TextId StartupEntries{29603};
constexpr foundation::TextId JunkFiles{29604};
constexpr foundation::TextId PrivacyTracksArea{29605};
constexpr foundation::TextId Spyware{29606};
constexpr foundation::TextId FileUnreadable{95000};
constexpr foundation::TextId Name{10009};
constexpr foundation::TextId Size{10011};
constexpr foundation::TextId Date{10033};
constexpr foundation::TextId Delete{10034};
constexpr foundation::TextId Properties{10008};
constexpr foundation::TextId OpenFolder{10021};
constexpr foundation::TextId Description{10027};
constexpr foundation::TextId CheckNone{15010};
constexpr foundation::TextId CheckInvert{15011};
constexpr foundation::TextId Repair{17003};
constexpr foundation::TextId ShortcutTarget{17005};
constexpr foundation::TextId ShortcutFolder{17006};
constexpr foundation::TextId ChooseTarget{17007};
constexpr foundation::TextId DiskCleaner{13001};
constexpr foundation::TextId EmptyFolders{16001};
constexpr foundation::TextId ShortcutFixer{17001};
constexpr foundation::TextId TrayBalloonTitle{10909};
constexpr foundation::TextId HelpTopics{10023};
constexpr foundation::TextId CheckMenu{15014};
constexpr foundation::TextId Finish{10028};
constexpr foundation::TextId OpenWith{15004};
constexpr foundation::TextId TotalColumn{19026};
constexpr foundation::TextId FreeColumn{19027};
constexpr foundation::TextId ChooseFolder{19029};
constexpr foundation::TextId Scan{10010};
constexpr foundation::TextId Details{14009};
constexpr foundation::TextId VersionInformation{24045};
constexpr foundation::TextId FirstVersionCaption{24047};
constexpr foundation::TextId RefreshAction{10007};
constexpr foundation::TextId FileExport{10020};
constexpr foundation::TextId ViewAction{10003};
constexpr foundation::TextId SpywareDesc{10613};
constexpr foundation::TextId StartScan{10616};
constexpr foundation::TextId NoProblems{10617};
constexpr foundation::TextId OneProblem{10618};
constexpr foundation::TextId Problems{10619};
constexpr foundation::TextId RepairOffered{10626};
constexpr foundation::TextId RepairButton{10627};
constexpr foundation::TextId Repaired{10628};
constexpr foundation::TextId Repairing{10631};
constexpr foundation::TextId WorkFailed{98800};
constexpr foundation::TextId UnknownFault{98801};
}  // namespace text
