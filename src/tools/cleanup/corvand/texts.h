// The texts of Corvand, the registry cleaner.
#pragma once

#include "dialogs/texts.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId Tasks{10022};
constexpr foundation::TextId RecommendAction{10035};
constexpr foundation::TextId SectionsGroup{11002};
constexpr foundation::TextId ScanRegistry{11004};
constexpr foundation::TextId RepairProblems{11005};
constexpr foundation::TextId RestoreRepairs{11006};
constexpr foundation::TextId ActionsMenu{11007};
constexpr foundation::TextId RepairFinished{11008};
constexpr foundation::TextId ReportSaved{11010};
constexpr foundation::TextId ResultsLabel{11011};
constexpr foundation::TextId OneProblemEntry{11012};
constexpr foundation::TextId ProblemsFound{11013};
constexpr foundation::TextId OneChecked{11014};
constexpr foundation::TextId ProblemsChecked{11015};
constexpr foundation::TextId NoProblemsEntry{11016};
constexpr foundation::TextId NoneChecked{11017};
constexpr foundation::TextId GroupProblems{11018};
constexpr foundation::TextId GroupClean{11019};
constexpr foundation::TextId FixPrompt{11021};
constexpr foundation::TextId OpenInRegeditHint{11023};
constexpr foundation::TextId FixRepair{11024};
constexpr foundation::TextId FixLeave{11025};
constexpr foundation::TextId ScanFinished{11031};
constexpr foundation::TextId RepairNow{11032};
constexpr foundation::TextId RepairAdvice{11033};
constexpr foundation::TextId RepairDone{11034};
constexpr foundation::TextId Scanning{11035};
constexpr foundation::TextId RepairingEntry{11036};
constexpr foundation::TextId BackupsLabel{11038};
constexpr foundation::TextId RepairBackup{11039};
constexpr foundation::TextId AskRestore{11040};
constexpr foundation::TextId RestoredRepair{11041};
constexpr foundation::TextId DeletingKeyStatus{11069};
constexpr foundation::TextId DeletingValueStatus{11070};
constexpr foundation::TextId IgnoreListManager{11072};
constexpr foundation::TextId IgnoreListExplained{11073};
constexpr foundation::TextId IgnoreColumn{11074};
constexpr foundation::TextId CorvandLine{97500};
constexpr foundation::TextId RepairBackupFailed{97501};
constexpr foundation::TextId NotRepaired{97502};
constexpr foundation::TextId NotRepairedLine{97503};
constexpr foundation::TextId RestoreFailed{97504};
constexpr foundation::TextId ReportFailed{97505};
constexpr foundation::TextId BackingUp{97506};
constexpr foundation::TextId ToolsMenu{97510};
constexpr foundation::TextId ProcessManager{24001};
}  // namespace text
