// Every message box of the suite goes through here: the texts lose the doubled "&" that labels need, and tests can
// answer the boxes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/win.h"

namespace ui {

// The text as a message box, title or list cell shows it: "&&" becomes "&".
std::wstring PlainText(std::wstring_view text);

// MessageBoxW's flags and answers (IDOK, IDYES, ...).
int MessageBox(HWND owner, std::wstring_view text, std::wstring_view caption, UINT flags);

using MessageBoxAnswerer = std::function<int(std::wstring_view text, std::wstring_view caption, UINT flags)>;
// Replaces the real boxes while it is set; an empty answerer brings them back.
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);

}  // namespace ui
