// The texts of Wispen.
#pragma once

#include "foundation/language.h"
#include "foundation/texts.h"

namespace text {

constexpr foundation::TextId Wispen{18001};
constexpr foundation::TextId Erase{18002};
constexpr foundation::TextId ShowOnlyAvailable{18003};
constexpr foundation::TextId NothingChecked{18005};
constexpr foundation::TextId ConfirmErase{18006};
constexpr foundation::TextId Erased{18007};
constexpr foundation::TextId Erasing{18021};
constexpr foundation::TextId Analyze{18085};
constexpr foundation::TextId Preparing{13024};

constexpr foundation::TextId WispenLine{97400};
constexpr foundation::TextId ItemsChecked{97401};
constexpr foundation::TextId NotErased{97402};
constexpr foundation::TextId SelectionUnsaved{97405};
constexpr foundation::TextId ReportLine{98100};

}  // namespace text
