// Pictures that the drawn components own: a 32-bit bitmap with its own drawing surface, and PNG files read into one.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "formats/result.h"
#include "platform/handle.h"

namespace components {

using MemoryDc = platform::Owned<platform::detail::NullTraits<HDC, ::DeleteDC>>;

// A top-down 32-bit bitmap, always selected into a memory DC of its own so that it can be drawn on and drawn from.
// Copies are deep. Pixels with alpha (from a PNG) are kept premultiplied, as AlphaBlend wants them.
class Bitmap {
 public:
  Bitmap() = default;
  // Filled with `colour`.
  Bitmap(int width, int height, COLORREF colour = 0);
  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;
  ~Bitmap() = default;

  // A copy of a bitmap that no DC holds; empty for null.
  static Bitmap CopyOf(HBITMAP source);

  bool Empty() const { return !bitmap_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  SIZE Size() const { return {width_, height_}; }
  HDC Dc() const { return dc_.Get(); }
  // Whether the pixels carry an alpha channel that drawing must honour.
  bool HasAlpha() const { return alpha_; }
  void SetHasAlpha(bool alpha) { alpha_ = alpha; }

  // The colour at a pixel (alpha dropped); 0xFFFFFFFF outside the bitmap.
  COLORREF Pixel(int x, int y) const;
  std::span<uint32_t> Pixels() { return {bits_, static_cast<size_t>(width_) * height_}; }
  // Makes it this size, filled with `colour`; what it held is lost.
  void Resize(int width, int height, COLORREF colour = 0);
  void Fill(const RECT& area, COLORREF colour);
  // Draws the whole bitmap with its top-left corner at (x, y), blended when it has alpha.
  void Draw(HDC target, int x, int y) const;
  // Draws the part `source` of it at (x, y).
  void DrawPart(HDC target, int x, int y, const RECT& source) const;

 private:
  platform::GdiObject bitmap_;
  MemoryDc dc_;
  uint32_t* bits_ = nullptr;
  int width_ = 0, height_ = 0;
  bool alpha_ = false;
};

// Reads a PNG (or any picture that GDI+ knows) with its alpha channel.
Result<Bitmap> LoadPng(std::wstring_view path);
Result<Bitmap> DecodePng(std::span<const uint8_t> bytes);

// Starts GDI+ for the rest of the process on first use; false when it cannot start. It is never shut down: that must
// not happen while a library is being unloaded, and the process's end frees it.
bool StartGdiPlus();

// Round to the nearest integer, a half to the even neighbour, as every computed coordinate of these controls is.
int RoundEven(double value);

// A colour with each of its bytes halved: the dim shade of the gauges.
constexpr COLORREF Dimmed(COLORREF colour) { return (colour >> 1) & 0x7F7F7F7F; }

}  // namespace components
