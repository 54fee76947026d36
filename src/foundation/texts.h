// The texts that the foundation shows, and the titles that every program's message boxes share.
#pragma once

#include "foundation/language.h"

namespace text {
inline constexpr foundation::TextId Help{10004};
inline constexpr foundation::TextId CancelCaption{10013};
inline constexpr foundation::TextId Close{10014};
inline constexpr foundation::TextId Browse{10017};
inline constexpr foundation::TextId OptionsCaption{10026};
inline constexpr foundation::TextId Warning{10044};
inline constexpr foundation::TextId Information{10045};
inline constexpr foundation::TextId Error{10046};
// The one-click maintenance and its six areas, also the names of its backups in the catalogue.
inline constexpr foundation::TextId OneClick{29001};
inline constexpr foundation::TextId AreaRegistry{29601};
inline constexpr foundation::TextId AreaShortcuts{29602};
inline constexpr foundation::TextId AreaStartup{29603};
inline constexpr foundation::TextId AreaJunk{29604};
inline constexpr foundation::TextId AreaPrivacy{29605};
inline constexpr foundation::TextId AreaSpyware{29606};
inline constexpr foundation::TextId FileUnreadable{95000};
}  // namespace text
