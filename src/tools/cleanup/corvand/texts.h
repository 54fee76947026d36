// The texts of Corvand, the registry cleaner.
#pragma once

#include "dialogs/texts.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId Tasks{10022};
inline constexpr foundation::TextId RecommendAction{10035};
inline constexpr foundation::TextId SectionsGroup{11002};
inline constexpr foundation::TextId ScanRegistry{11004};
inline constexpr foundation::TextId RepairProblems{11005};
inline constexpr foundation::TextId RestoreRepairs{11006};
inline constexpr foundation::TextId ActionsMenu{11007};
inline constexpr foundation::TextId RepairFinished{11008};
inline constexpr foundation::TextId ReportSaved{11010};
inline constexpr foundation::TextId ResultsLabel{11011};
inline constexpr foundation::TextId OneProblemEntry{11012};
inline constexpr foundation::TextId ProblemsFound{11013};
inline constexpr foundation::TextId OneChecked{11014};
inline constexpr foundation::TextId ProblemsChecked{11015};
inline constexpr foundation::TextId NoProblemsEntry{11016};
inline constexpr foundation::TextId NoneChecked{11017};
inline constexpr foundation::TextId GroupProblems{11018};
inline constexpr foundation::TextId GroupClean{11019};
inline constexpr foundation::TextId FixPrompt{11021};
inline constexpr foundation::TextId OpenInRegeditHint{11023};
inline constexpr foundation::TextId FixRepair{11024};
inline constexpr foundation::TextId FixLeave{11025};
inline constexpr foundation::TextId ScanFinished{11031};
inline constexpr foundation::TextId RepairNow{11032};
inline constexpr foundation::TextId RepairAdvice{11033};
inline constexpr foundation::TextId RepairDone{11034};
inline constexpr foundation::TextId Scanning{11035};
inline constexpr foundation::TextId RepairingEntry{11036};
inline constexpr foundation::TextId BackupsLabel{11038};
inline constexpr foundation::TextId RepairBackup{11039};
inline constexpr foundation::TextId AskRestore{11040};
inline constexpr foundation::TextId RestoredRepair{11041};
inline constexpr foundation::TextId DeletingKeyStatus{11069};
inline constexpr foundation::TextId DeletingValueStatus{11070};
inline constexpr foundation::TextId IgnoreListManager{11072};
inline constexpr foundation::TextId IgnoreListExplained{11073};
inline constexpr foundation::TextId IgnoreColumn{11074};
inline constexpr foundation::TextId CorvandLine{97500};
inline constexpr foundation::TextId RepairBackupFailed{97501};
inline constexpr foundation::TextId NotRepaired{97502};
inline constexpr foundation::TextId NotRepairedLine{97503};
inline constexpr foundation::TextId RestoreFailed{97504};
inline constexpr foundation::TextId ReportFailed{97505};
inline constexpr foundation::TextId BackingUp{97506};
inline constexpr foundation::TextId ToolsMenu{97510};
inline constexpr foundation::TextId ProcessManager{24001};
}  // namespace text
