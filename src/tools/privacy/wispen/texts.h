// The texts of Wispen.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {

inline constexpr foundation::TextId Wispen{18001};
inline constexpr foundation::TextId Erase{18002};
inline constexpr foundation::TextId ShowOnlyAvailable{18003};
inline constexpr foundation::TextId NothingChecked{18005};
inline constexpr foundation::TextId ConfirmErase{18006};
inline constexpr foundation::TextId Erased{18007};
inline constexpr foundation::TextId Erasing{18021};
inline constexpr foundation::TextId Analyze{18085};
inline constexpr foundation::TextId Preparing{13024};

inline constexpr foundation::TextId WispenLine{97400};
inline constexpr foundation::TextId ItemsChecked{97401};
inline constexpr foundation::TextId NotErased{97402};
inline constexpr foundation::TextId SelectionUnsaved{97405};
inline constexpr foundation::TextId ReportLine{98100};

}  // namespace text
