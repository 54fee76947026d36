// The texts of Fenlow.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
constexpr foundation::TextId Fenlow{23001};
// The tabs, in order: the six kinds of add-ons, then the hijack restore.
constexpr foundation::TextId HelperObjectsTab{23002};
constexpr foundation::TextId HijackTab{23008};
constexpr foundation::TextId BlockedMark{23009};
constexpr foundation::TextId Company{23010};
constexpr foundation::TextId AddonFile{23011};
constexpr foundation::TextId Block{23013};
constexpr foundation::TextId Unblock{23014};
constexpr foundation::TextId RemoveAddon{23015};
constexpr foundation::TextId ConfirmUnblock{23016};
constexpr foundation::TextId ConfirmBlock{23017};
constexpr foundation::TextId ConfirmRemove{23018};
constexpr foundation::TextId NoFile{23019};
// The page headings, one per kind, in the order of the tabs.
constexpr foundation::TextId HelperObjectsHeading{23020};
constexpr foundation::TextId Damaged{23026};
constexpr foundation::TextId Intact{23027};
constexpr foundation::TextId Setting{23028};
constexpr foundation::TextId Current{23029};
constexpr foundation::TextId Target{23030};
constexpr foundation::TextId ChangeTarget{23031};
constexpr foundation::TextId RestoreHijack{23032};
constexpr foundation::TextId BuiltIn{23033};
constexpr foundation::TextId ConfirmRestore{23034};
constexpr foundation::TextId Restored{23035};
constexpr foundation::TextId TargetCaption{23036};
constexpr foundation::TextId TargetPrompt{23037};
constexpr foundation::TextId FenlowLine{97700};
constexpr foundation::TextId BlockFailed{97701};
constexpr foundation::TextId UnblockFailed{97702};
constexpr foundation::TextId RemoveFailed{97703};
constexpr foundation::TextId BackupFailed{97704};
constexpr foundation::TextId NotRestored{97705};
}  // namespace text
