// What the tests of the shared windows have in common: texts as a box or a button shows them.
#pragma once

#include "foundation/language.h"
#include "support/support.h"
#include "ui/app.h"
#include "ui/controls.h"
#include "ui/message_box.h"

namespace dialogs {

// As a message box or a list cell shows the text.
inline std::wstring Plain(foundation::TextId id, std::wstring_view s = {}, std::wstring_view s2 = {}) {
  return ui::PlainText(foundation::Text(id, s, s2));
}
// As test::FindChild looks for a button's caption.
inline std::wstring Caption(foundation::TextId id) { return ui::WithoutAccessMarks(foundation::Text(id)); }

// Saves the window as NAME-100 or NAME-150, by the scaling that the run has.
inline void Shot(HWND window, std::wstring_view name) {
  test::Screenshot(window, std::wstring(name) + (ui::ScreenDpi() > 96 ? L"-150" : L"-100"));
}

// Ticks or unticks the focused row as the user does, with the space bar.
inline void PressSpace(HWND grid) {
  ::SendMessageW(grid, WM_KEYDOWN, VK_SPACE, 0);
  ::SendMessageW(grid, WM_KEYUP, VK_SPACE, 0);
  test::Pump();
}

}  // namespace dialogs
