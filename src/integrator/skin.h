// The dashboard's skin: "skins\skin.ini" in the program folder names the images of the window, its buttons and
// their pictures, and the colours of its texts. Its images are drawn at twice the size of a 96-dpi screen and
// scaled down to the screen's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "components/bitmap.h"
#include "formats/ini.h"

namespace integrator {

// The dpi that the skin's images are drawn for.
inline constexpr int kSkinDpi = 192;

class Skin {
 public:
  Skin() = default;
  // A skin file that cannot be read gives a skin that names no image.
  static Skin Read(std::wstring_view programFolder);

  // With a trailing backslash.
  const std::wstring& Folder() const { return folder_; }
  // The image of a key of section "Skin", as a full path; empty when the key is missing or empty.
  std::wstring Image(std::wstring_view key) const { return PathOf(L"Skin", key); }
  // The picture beside a button's caption (section "Icons").
  std::wstring Icon(std::wstring_view key) const { return PathOf(L"Icons", key); }
  // A colour of section "Colours"; a missing or unreadable one is `fallback`.
  COLORREF Colour(std::wstring_view key, COLORREF fallback) const;
  // The tray icon.
  std::wstring TrayIcon() const { return folder_ + L"icons\\privacy.ico"; }

 private:
  std::wstring PathOf(std::wstring_view section, std::wstring_view key) const;
  std::wstring folder_;
  formats::Ini ini_;
};

// "#rrggbb" or "rrggbb"; nothing for anything else.
std::optional<COLORREF> ParseColour(std::wstring_view text);

// The colour of the pixel at row round(height / 2), column round(width / 2); `fallback` for an empty image.
COLORREF CenterPixelColor(const components::Bitmap& image, COLORREF fallback);

// The image at `dpi`, each target pixel the average of the source pixels under it.
components::Bitmap ScaledToDpi(const components::Bitmap& image, int dpi);
// A 96-dpi length at the skin's own scale, to the screen's.
components::Bitmap ScaledTo(const components::Bitmap& image, int width, int height);

// An image of the skin, read and scaled for the screen; empty when it cannot be read.
components::Bitmap LoadSkinImage(const std::wstring& path, int dpi);

}  // namespace integrator
