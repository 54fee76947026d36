#include "code_page.h"

#include "platform/win.h"

namespace vaultra {

formats::CodePage AnsiCodePage() {
  formats::CodePage codePage;
  codePage.encode = [](std::wstring_view text) -> std::optional<std::string> {
    if (text.empty()) return std::string();
    const int length = static_cast<int>(text.size());
    BOOL defaulted = FALSE;
    const int size =
        ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0, nullptr, &defaulted);
    if (size <= 0 || defaulted) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, bytes.data(), size, nullptr, &defaulted);
    if (defaulted) return std::nullopt;
    return bytes;
  };
  codePage.decode = [](std::string_view bytes) {
    if (bytes.empty()) return std::wstring();
    const int length = static_cast<int>(bytes.size());
    std::wstring text(static_cast<size_t>(::MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0)), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, text.data(), static_cast<int>(text.size()));
    return text;
  };
  return codePage;
}

}  // namespace vaultra
