#include "backup_view.h"

#include "platform/error.h"
#include "platform/files.h"
#include "texts.h"

namespace corvand {

Tfrmbackupview::Tfrmbackupview(ui::Window* owner, std::wstring_view caption, std::wstring_view file)
    : ui::Form(owner, caption, Kind::kDialog),
      mmBackup_(*this, ui::Edit::kReadOnlyText, 520),
      btnok_(*this, foundation::Text(text::Close)) {
  const auto content = platform::ReadTextFile(file);
  std::wstring shown = content ? *content : platform::ErrorText(content.Error());
  // The edit control breaks lines only at CR LF.
  std::wstring withReturns;
  for (wchar_t c : shown) {
    if (c == L'\n' && (withReturns.empty() || withReturns.back() != L'\r')) withReturns += L'\r';
    withReturns += c;
  }
  mmBackup_.SetText(withReturns);
  btnok_.OnClick = [this] { Close(IDOK); };
  SetCancelButton(btnok_);
  SetDefaultButton(btnok_);
  SetLayout(ui::Column({ui::Stretch(mmBackup_), ui::Row({ui::Gap{}, btnok_, ui::Gap{}})}));
  FitToContent(560, 400);
}

}  // namespace corvand
