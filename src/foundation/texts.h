// The texts that the foundation shows, and the titles that every program's message boxes share.
#pragma once

#include "foundation/language.h"

namespace text {
inline constexpr foundation::TextId Help{10004};
inline constexpr foundation::TextId Exit{10005};
inline constexpr foundation::TextId Ok{10012};
inline constexpr foundation::TextId Cancel{10013};
inline constexpr foundation::TextId Close{10014};
inline constexpr foundation::TextId Browse{10017};
inline constexpr foundation::TextId Next{10024};
inline constexpr foundation::TextId Back{10025};
inline constexpr foundation::TextId Options{10026};
inline constexpr foundation::TextId Warning{10044};
inline constexpr foundation::TextId Information{10045};
inline constexpr foundation::TextId Error{10046};
// The tray menus' entry that brings a program's window back.
inline constexpr foundation::TextId ShowWindow{21019};
inline constexpr foundation::TextId FileUnreadable{95000};
// The scheduled one-click pass and the update check, as their tasks and their boxes name them.
inline constexpr foundation::TextId OneClickScheduled{10837};
inline constexpr foundation::TextId AutoUpdate{10828};
// The spyware remover, as the result lists, the backups and the settings name its module.
inline constexpr foundation::TextId Guardel{29606};
inline constexpr foundation::TextId HomePage{10018};
inline constexpr foundation::TextId Delete{10031};
inline constexpr foundation::TextId CheckAll{15009};
}  // namespace text
