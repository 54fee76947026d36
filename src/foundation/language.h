// Interface texts by number, from the chosen language file with the English one behind it.
#pragma once

#include <string>
#include <string_view>

#include "foundation/file_status.h"

namespace foundation {

// Each program and layer names its ids in its texts.h; a bare number never stands at the place of use.
struct TextId {
  int value;
};

// The text with "%s2" and "%s" filled in, in one pass, so that an argument that holds "%s" stays as it is. "&" is
// doubled, as controls would otherwise underline the next letter; message boxes and list cells undo that with
// ui::PlainText, and so must any text that goes into a file. An id that neither file has gives an empty text.
std::wstring Text(TextId id, std::wstring_view s = {}, std::wstring_view s2 = {});

// Settles the "Language" and "Skin" values of the settings root and loads the chosen language and English from the
// "languages" folder. On failure the texts loaded before stay, and the file that failed is named.
FileStatus LoadLanguage(std::wstring_view programFolder);

}  // namespace foundation
