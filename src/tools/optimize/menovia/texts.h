// The texts of Menovia.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
// The ten version strings, from the company name to the comments.
inline constexpr foundation::TextId Menovia{25001};
inline constexpr foundation::TextId FilesFoldersTab{25002};
inline constexpr foundation::TextId NewTab{25003};
inline constexpr foundation::TextId SendToTab{25004};
inline constexpr foundation::TextId TabLine{25005};
inline constexpr foundation::TextId NoProgram{25006};
inline constexpr foundation::TextId ConfirmRemove{25007};
inline constexpr foundation::TextId MenoviaLine{97800};
inline constexpr foundation::TextId SwitchOffFailed{97801};
inline constexpr foundation::TextId SwitchOnFailed{97802};
inline constexpr foundation::TextId RemoveFailed{97803};
inline constexpr foundation::TextId Location{97804};
}  // namespace text
