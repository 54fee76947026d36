// Brisola's skin: where "skin.ini" puts the backdrop and the two buttons, which pictures they take, and the colours
// of the texts. Read from text, so that it knows no window.
#pragma once

#include <string>
#include <string_view>

#include "formats/ini.h"
#include "platform/win.h"

namespace brisola {

struct SkinColours {
  COLORREF analysis = 0, problems = 0, title = 0, desc = 0, process = 0, button = 0;
};

struct OneClickSkin {
  // The part of the window that the backdrop covers, and the buttons' bounds, in the skin's pixels.
  RECT area{}, start{}, cancel{};
  // Full paths of the pictures; empty where the skin names none.
  std::wstring background, startStrip, cancelStrip;
  SkinColours colours;
};

// A colour as the skin writes it: decimal, or hexadecimal after "$". A text that is neither gives `fallback`.
COLORREF ParseSkinColour(std::wstring_view written, COLORREF fallback = 0);
// `folder` is the skin's folder, with a trailing backslash.
OneClickSkin ReadOneClickSkin(const formats::Ini& ini, std::wstring_view folder);

}  // namespace brisola
