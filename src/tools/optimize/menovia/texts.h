// The texts of Menovia.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {
// The ten version strings, from the company name to the comments.
constexpr foundation::TextId Menovia{25001};
constexpr foundation::TextId FilesFoldersTab{25002};
constexpr foundation::TextId NewTab{25003};
constexpr foundation::TextId SendToTab{25004};
constexpr foundation::TextId TabLine{25005};
constexpr foundation::TextId NoProgram{25006};
constexpr foundation::TextId ConfirmRemove{25007};
constexpr foundation::TextId MenoviaLine{97800};
constexpr foundation::TextId SwitchOffFailed{97801};
constexpr foundation::TextId SwitchOnFailed{97802};
constexpr foundation::TextId RemoveFailed{97803};
constexpr foundation::TextId Location{97804};
}  // namespace text
