#include "components/bitmap.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace components {
namespace {

struct Surface {
  platform::GdiObject bitmap;
  MemoryDc dc;
  uint32_t* bits = nullptr;
};

Surface MakeSurface(int width, int height) {
  Surface surface;
  if (width <= 0 || height <= 0) return surface;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down: row 0 comes first in memory
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  surface.bitmap.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!surface.bitmap) return surface;
  surface.dc.Reset(::CreateCompatibleDC(nullptr));
  if (!surface.dc) {
    surface.bitmap.Reset();
    return surface;
  }
  ::SelectObject(surface.dc.Get(), surface.bitmap.Get());
  surface.bits = static_cast<uint32_t*>(bits);
  return surface;
}

// A DIB pixel is 0xAARRGGBB; a COLORREF is 0x00BBGGRR.
constexpr uint32_t ToPixel(COLORREF colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF) | 0xFF000000;
}

}  // namespace

Bitmap::Bitmap(int width, int height, COLORREF colour) { Resize(width, height, colour); }

Bitmap::Bitmap(const Bitmap& other) { *this = other; }

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this == &other) return *this;
  Resize(other.width_, other.height_);
  if (bits_ && other.bits_) {
    ::GdiFlush();
    std::memcpy(bits_, other.bits_, static_cast<size_t>(width_) * height_ * sizeof(uint32_t));
  }
  alpha_ = other.alpha_;
  return *this;
}

Bitmap::Bitmap(Bitmap&& other) noexcept { *this = std::move(other); }

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this == &other) return *this;
  dc_ = std::move(other.dc_);
  bitmap_ = std::move(other.bitmap_);
  bits_ = std::exchange(other.bits_, nullptr);
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  alpha_ = std::exchange(other.alpha_, false);
  return *this;
}

Bitmap Bitmap::CopyOf(HBITMAP source) {
  Bitmap copy;
  BITMAP header{};
  if (!source || !::GetObjectW(source, sizeof header, &header)) return copy;
  copy.Resize(header.bmWidth, std::abs(header.bmHeight));
  MemoryDc dc(::CreateCompatibleDC(nullptr));
  if (copy.Empty() || !dc) return Bitmap();
  const HGDIOBJ old = ::SelectObject(dc.Get(), source);
  ::BitBlt(copy.Dc(), 0, 0, copy.width_, copy.height_, dc.Get(), 0, 0, SRCCOPY);
  ::SelectObject(dc.Get(), old);
  return copy;
}

COLORREF Bitmap::Pixel(int x, int y) const {
  if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFF;
  ::GdiFlush();
  const uint32_t pixel = bits_[static_cast<size_t>(y) * width_ + x];
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

void Bitmap::Resize(int width, int height, COLORREF colour) {
  Surface surface = MakeSurface(width, height);
  dc_ = std::move(surface.dc);
  bitmap_ = std::move(surface.bitmap);
  bits_ = surface.bits;
  width_ = bits_ ? width : 0;
  height_ = bits_ ? height : 0;
  alpha_ = false;
  Fill({0, 0, width_, height_}, colour);
}

void Bitmap::Fill(const RECT& area, COLORREF colour) {
  if (!bits_) return;
  ::GdiFlush();
  const uint32_t pixel = ToPixel(colour);
  for (int y = std::max<int>(0, area.top); y < std::min<int>(height_, area.bottom); ++y) {
    for (int x = std::max<int>(0, area.left); x < std::min<int>(width_, area.right); ++x) {
      bits_[static_cast<size_t>(y) * width_ + x] = pixel;
    }
  }
}

void Bitmap::Draw(HDC target, int x, int y) const { DrawPart(target, x, y, {0, 0, width_, height_}); }

void Bitmap::DrawPart(HDC target, int x, int y, const RECT& source) const {
  if (!bits_) return;
  // Only the part that lies inside the bitmap is drawn; AlphaBlend refuses anything else.
  const RECT part{std::max<LONG>(source.left, 0), std::max<LONG>(source.top, 0), std::min<LONG>(source.right, width_),
                  std::min<LONG>(source.bottom, height_)};
  const int width = part.right - part.left, height = part.bottom - part.top;
  if (width <= 0 || height <= 0) return;
  x += part.left - source.left;
  y += part.top - source.top;
  if (alpha_) {
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(target, x, y, width, height, dc_.Get(), part.left, part.top, width, height, blend);
  } else {
    ::BitBlt(target, x, y, width, height, dc_.Get(), part.left, part.top, SRCCOPY);
  }
}

bool StartGdiPlus() {
  static const bool started = [] {
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
  }();
  return started;
}

namespace {

Result<Bitmap> FromGdiPlus(Gdiplus::Bitmap& image) {
  if (image.GetLastStatus() != Gdiplus::Ok) return error::BadFormat;
  const int width = static_cast<int>(image.GetWidth()), height = static_cast<int>(image.GetHeight());
  Bitmap bitmap(width, height);
  if (bitmap.Empty()) return error::TooLarge;
  // GDI+ hands the pixels out premultiplied, row by row, straight into the bitmap's memory.
  Gdiplus::BitmapData data{};
  data.Width = width;
  data.Height = height;
  data.Stride = width * 4;
  data.PixelFormat = PixelFormat32bppPARGB;
  data.Scan0 = bitmap.Pixels().data();
  Gdiplus::Rect whole(0, 0, width, height);
  ::GdiFlush();
  if (image.LockBits(&whole, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppPARGB,
                     &data) != Gdiplus::Ok) {
    return error::BadFormat;
  }
  image.UnlockBits(&data);
  bitmap.SetHasAlpha(true);
  return bitmap;
}

}  // namespace

Result<Bitmap> LoadPng(std::wstring_view path) {
  if (!StartGdiPlus()) return error::NotSupported;
  // GDI+ says only "file not found" or "bad format"; ask the file system which one it is.
  const std::wstring name(path);
  if (::GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES) return Status(::GetLastError());
  Gdiplus::Bitmap image(name.c_str());
  return FromGdiPlus(image);
}

Result<Bitmap> DecodePng(std::span<const uint8_t> bytes) {
  if (!StartGdiPlus()) return error::NotSupported;
  if (bytes.empty()) return error::BadFormat;
  // CreateStreamOnHGlobal is there on every Windows; the stream frees the memory.
  const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!memory) return error::TooLarge;
  std::memcpy(::GlobalLock(memory), bytes.data(), bytes.size());
  ::GlobalUnlock(memory);
  platform::ComPtr<IStream> stream;
  if (FAILED(::CreateStreamOnHGlobal(memory, TRUE, stream.Put()))) {
    ::GlobalFree(memory);
    return error::TooLarge;
  }
  Gdiplus::Bitmap image(stream.Get());
  return FromGdiPlus(image);
}

int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace components
