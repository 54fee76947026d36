#include "pictures.h"

#include <gdiplus.h>

#include "support/support.h"

namespace test {
namespace {

Gdiplus::Color Opaque(COLORREF colour) {
  return Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

void Save(Gdiplus::Bitmap& image, const std::wstring& file) {
  CLSID png;
  ::CLSIDFromString(L"{557CF406-1A04-11D3-9A73-0000F81EF32E}", &png);
  ASSERT_EQ(image.Save(file.c_str(), &png, nullptr), Gdiplus::Ok);
}

void RoundedRectangle(Gdiplus::GraphicsPath& path, float x, float y, float width, float height, float radius) {
  path.AddArc(x, y, 2 * radius, 2 * radius, 180, 90);
  path.AddArc(x + width - 2 * radius, y, 2 * radius, 2 * radius, 270, 90);
  path.AddArc(x + width - 2 * radius, y + height - 2 * radius, 2 * radius, 2 * radius, 0, 90);
  path.AddArc(x, y + height - 2 * radius, 2 * radius, 2 * radius, 90, 90);
  path.CloseFigure();
}

}  // namespace

components::Bitmap Painted(const ui::Window& window) {
  const RECT client = window.ClientRect();
  components::Bitmap picture(client.right, client.bottom, RGB(1, 2, 3));
  ::SendMessageW(window.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.Dc()), PRF_CLIENT);
  return picture;
}

components::Bitmap OnScreen(const ui::Window& window) {
  const RECT client = window.ClientRect();
  components::Bitmap picture(client.right, client.bottom, RGB(1, 2, 3));
  POINT origin{0, 0};
  ::ClientToScreen(window.Handle(), &origin);
  HDC screen = ::GetDC(nullptr);
  ::BitBlt(picture.Dc(), 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
  ::ReleaseDC(nullptr, screen);
  return picture;
}

void WriteStrip(const std::wstring& file, int width, int frameHeight, const std::vector<Frame>& frames) {
  ASSERT_TRUE(components::StartGdiPlus());
  Gdiplus::Bitmap image(width, frameHeight * static_cast<int>(frames.size()), PixelFormat32bppARGB);
  {
    Gdiplus::Graphics graphics(&image);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    for (size_t i = 0; i < frames.size(); ++i) {
      const float top = static_cast<float>(i * frameHeight);
      Gdiplus::GraphicsPath path;
      RoundedRectangle(path, 1, top + 1, width - 3.0f, frameHeight - 3.0f, 6);
      Gdiplus::LinearGradientBrush fill(Gdiplus::PointF(0, top), Gdiplus::PointF(0, top + frameHeight),
                                        Opaque(frames[i].top), Opaque(frames[i].bottom));
      graphics.FillPath(&fill, &path);
      Gdiplus::Pen edge(Gdiplus::Color(160, 0, 0, 0), 1);
      graphics.DrawPath(&edge, &path);
    }
  }
  Save(image, file);
}

void WriteIcon(const std::wstring& file, int size, COLORREF colour) {
  ASSERT_TRUE(components::StartGdiPlus());
  Gdiplus::Bitmap image(size, size, PixelFormat32bppARGB);
  {
    Gdiplus::Graphics graphics(&image);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    Gdiplus::SolidBrush disc(Opaque(colour));
    graphics.FillEllipse(&disc, 1.0f, 1.0f, size - 2.0f, size - 2.0f);
    Gdiplus::Pen tick(Gdiplus::Color(255, 255, 255, 255), size / 8.0f);
    const Gdiplus::PointF points[] = {
        {size * 0.28f, size * 0.52f}, {size * 0.44f, size * 0.68f}, {size * 0.72f, size * 0.34f}};
    graphics.DrawLines(&tick, points, 3);
  }
  Save(image, file);
}

std::vector<Band> InkBands(const components::Bitmap& picture, const RECT& area, COLORREF ground) {
  std::vector<Band> bands;
  bool inside = false;
  for (int y = area.top; y < area.bottom; ++y) {
    bool ink = false;
    for (int x = area.left; x < area.right && !ink; ++x) ink = picture.Pixel(x, y) != ground;
    if (ink && !inside) bands.push_back({y, y});
    if (ink) bands.back().last = y;
    inside = ink;
  }
  return bands;
}

std::pair<int, int> InkColumns(const components::Bitmap& picture, const Band& band, COLORREF ground) {
  int left = -1, right = -1;
  for (int x = 0; x < picture.Width(); ++x) {
    for (int y = band.first; y <= band.last; ++y) {
      if (picture.Pixel(x, y) == ground) continue;
      if (left < 0) left = x;
      right = x;
      break;
    }
  }
  return {left, right};
}

int CountPixels(const components::Bitmap& picture, const RECT& area, COLORREF colour) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) count += picture.Pixel(x, y) == colour;
  }
  return count;
}

}  // namespace test
