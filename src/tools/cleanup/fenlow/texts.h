// The texts of Fenlow.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
inline constexpr foundation::TextId Fenlow{23001};
// The tabs, in order: the six kinds of add-ons, then the hijack restore.
inline constexpr foundation::TextId HelperObjectsTab{23002};
inline constexpr foundation::TextId HijackTab{23008};
inline constexpr foundation::TextId BlockedMark{23009};
inline constexpr foundation::TextId Company{23010};
inline constexpr foundation::TextId AddonFile{23011};
inline constexpr foundation::TextId Block{23013};
inline constexpr foundation::TextId Unblock{23014};
inline constexpr foundation::TextId RemoveAddon{23015};
inline constexpr foundation::TextId ConfirmUnblock{23016};
inline constexpr foundation::TextId ConfirmBlock{23017};
inline constexpr foundation::TextId ConfirmRemove{23018};
inline constexpr foundation::TextId NoFile{23019};
// The page headings, one per kind, in the order of the tabs.
inline constexpr foundation::TextId HelperObjectsHeading{23020};
inline constexpr foundation::TextId Damaged{23026};
inline constexpr foundation::TextId Intact{23027};
inline constexpr foundation::TextId Setting{23028};
inline constexpr foundation::TextId Current{23029};
inline constexpr foundation::TextId Target{23030};
inline constexpr foundation::TextId ChangeTarget{23031};
inline constexpr foundation::TextId RestoreHijack{23032};
inline constexpr foundation::TextId BuiltIn{23033};
inline constexpr foundation::TextId ConfirmRestore{23034};
inline constexpr foundation::TextId Restored{23035};
inline constexpr foundation::TextId TargetCaption{23036};
inline constexpr foundation::TextId TargetPrompt{23037};
inline constexpr foundation::TextId FenlowLine{97700};
inline constexpr foundation::TextId BlockFailed{97701};
inline constexpr foundation::TextId UnblockFailed{97702};
inline constexpr foundation::TextId RemoveFailed{97703};
inline constexpr foundation::TextId BackupFailed{97704};
inline constexpr foundation::TextId NotRestored{97705};
}  // namespace text
