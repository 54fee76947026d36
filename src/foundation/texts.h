// The texts that the foundation shows, and the titles that every program's message boxes share.
#pragma once

#include "foundation/language.h"

namespace text {
inline constexpr foundation::TextId Help{10004};
inline constexpr foundation::TextId OK{10012};
inline constexpr foundation::TextId Cancel{10013};
inline constexpr foundation::TextId Close{10014};
inline constexpr foundation::TextId Browse{10017};
inline constexpr foundation::TextId Options{10026};
inline constexpr foundation::TextId PrivacyTracks{10834};
inline constexpr foundation::TextId RestoreCentre{10838};
inline constexpr foundation::TextId Warning{10044};
inline constexpr foundation::TextId Information{10045};
inline constexpr foundation::TextId Error{10046};
// The one-click pass, its result views and the catalogue Type of its backups; the spyware remover's Type too.
inline constexpr foundation::TextId OneClick{29001};
inline constexpr foundation::TextId RegistryIssues{29601};
inline constexpr foundation::TextId BrokenShortcuts{29602};
inline constexpr foundation::TextId StartupEntries{29603};
inline constexpr foundation::TextId JunkFiles{29604};
inline constexpr foundation::TextId Spyware{29606};
inline constexpr foundation::TextId FileUnreadable{95000};
}  // namespace text
