#include "skin.h"

#include <cwctype>

#include "formats/strings.h"

namespace brisola {
namespace {

RECT Bounds(const formats::Ini& ini, std::wstring_view section) {
  const auto value = [&](std::wstring_view key) { return static_cast<LONG>(ini.Int(section, key, 0)); };
  const LONG left = value(L"left"), top = value(L"top");
  return {left, top, left + value(L"width"), top + value(L"height")};
}

std::wstring PictureFile(const formats::Ini& ini, std::wstring_view folder, std::wstring_view key) {
  const std::wstring name = ini.String(L"files", key);
  return name.empty() ? std::wstring() : std::wstring(folder) + name;
}

}  // namespace

COLORREF ParseSkinColour(std::wstring_view written, COLORREF fallback) {
  const std::wstring trimmed = formats::Trim(written);
  std::wstring_view text = trimmed;
  const bool hex = !text.empty() && text.front() == L'$';
  if (hex) text.remove_prefix(1);
  if (text.empty() || text.size() > (hex ? 8u : 10u)) return fallback;
  uint64_t value = 0;
  for (const wchar_t c : text) {
    int digit;
    if (c >= L'0' && c <= L'9') {
      digit = c - L'0';
    } else if (hex && std::iswxdigit(c)) {
      digit = std::towlower(c) - L'a' + 10;
    } else {
      return fallback;
    }
    value = value * (hex ? 16 : 10) + digit;
  }
  // The colour is the low three bytes; a system-colour number or more is no colour of a skin.
  return value <= 0xFFFFFF ? static_cast<COLORREF>(value) : fallback;
}

OneClickSkin ReadOneClickSkin(const formats::Ini& ini, std::wstring_view folder) {
  OneClickSkin skin;
  skin.area = Bounds(ini, L"Area1");
  skin.start = Bounds(ini, L"btnstart");
  skin.cancel = Bounds(ini, L"btncancel");
  skin.background = PictureFile(ini, folder, L"oneclickbk");
  skin.startStrip = PictureFile(ini, folder, L"btnstart");
  skin.cancelStrip = PictureFile(ini, folder, L"btncancel");
  const auto colour = [&](std::wstring_view key) { return ParseSkinColour(ini.String(L"colors", key, L"0")); };
  skin.colours = {colour(L"oneanalysis"), colour(L"oneproblems"), colour(L"onetitle"),
                  colour(L"onedesc"),     colour(L"oneprocess"),  colour(L"onebutton")};
  return skin;
}

}  // namespace brisola
