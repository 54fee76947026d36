// What the tests of the shared windows have in common: texts as a box or a button shows them.
#pragma once

#include "foundation/language.h"
#include "ui/controls.h"
#include "ui/message_box.h"

namespace dialogs {

// As a message box or a list cell shows the text.
inline std::wstring Plain(foundation::TextId id, std::wstring_view s = {}, std::wstring_view s2 = {}) {
  return ui::PlainText(foundation::Text(id, s, s2));
}
// As test::FindChild looks for a button's caption.
inline std::wstring Caption(foundation::TextId id) { return ui::WithoutAccessMarks(foundation::Text(id)); }

}  // namespace dialogs
