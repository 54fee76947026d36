#include "ui/message_box.h"

#include "formats/strings.h"

namespace ui {
namespace {
MessageBoxAnswerer& Answerer() {
  static MessageBoxAnswerer answerer;
  return answerer;
}
}  // namespace

std::wstring PlainText(std::wstring_view text) { return formats::ReplaceText(text, L"&&", L"&"); }

int MessageBox(HWND owner, std::wstring_view text, std::wstring_view caption, UINT flags) {
  const std::wstring plain = PlainText(text), title = PlainText(caption);
  if (const auto& answer = Answerer()) return answer(plain, title, flags);
  return ::MessageBoxW(owner, plain.c_str(), title.c_str(), flags);
}

void SetMessageBoxAnswerer(MessageBoxAnswerer answerer) { Answerer() = std::move(answerer); }

}  // namespace ui
