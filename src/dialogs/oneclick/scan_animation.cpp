#include "scan_animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "components/bitmap.h"
#include "platform/handle.h"
#include "ui/app.h"

namespace dialogs {
namespace {

constexpr int kDots = 12;
constexpr UINT kTimer = 0x7A21;
constexpr COLORREF kBright = RGB(0x2f, 0x8f, 0xd8), kDim = RGB(0xc4, 0xd8, 0xea);

COLORREF Mix(COLORREF a, COLORREF b, double t) {
  const auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
             channel(GetBValue(a), GetBValue(b)));
}

}  // namespace

ScanAnimation::ScanAnimation(ui::Window& parent, int size)
    : Control(parent), size_(size), back_(::GetSysColor(COLOR_BTNFACE)) {
  CreateOwn(L"TolvaneScanAnimation", WS_CHILD | WS_VISIBLE, 0, parent.Handle(), {});
}

SIZE ScanAnimation::Preferred() const { return {ui::Scale(size_), ui::Scale(size_)}; }

void ScanAnimation::Play() {
  if (playing_) return;
  playing_ = true;
  StartTimer(kTimer, 80, [this] {
    frame_ = (frame_ + 1) % kDots;
    ::InvalidateRect(Handle(), nullptr, FALSE);
  });
  Invalidate();
}

void ScanAnimation::Stop() {
  playing_ = false;
  StopTimer(kTimer);
  Invalidate();
}

void ScanAnimation::SetBackColour(COLORREF colour) {
  back_ = colour;
  Invalidate();
}

LRESULT ScanAnimation::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = ::BeginPaint(Handle(), &paint);
      Paint(dc);
      ::EndPaint(Handle(), &paint);
      return 0;
    }
  }
  return Control::WindowProc(message, wParam, lParam);
}

void ScanAnimation::Paint(HDC target) const {
  const RECT client = ClientRect();
  // Drawn off screen first, so that the ring does not flicker at every step.
  const components::Bitmap canvas(std::max(1L, client.right), std::max(1L, client.bottom), back_);
  const HDC dc = canvas.Dc();
  const double radius = std::min(client.right, client.bottom) / 2.0;
  const double dot = radius / 4.2, ring = radius - dot - 1;
  const HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
  for (int i = 0; i < kDots; ++i) {
    // The dots behind the bright one fade, so that the ring seems to turn.
    const int behind = (frame_ - i + kDots) % kDots;
    const double t = playing_ ? std::min(1.0, behind / 5.0) : 1.0;
    platform::GdiObject brush(::CreateSolidBrush(Mix(kBright, kDim, t)));
    const HGDIOBJ oldBrush = ::SelectObject(dc, brush.Get());
    const double angle = 2 * std::numbers::pi * i / kDots - std::numbers::pi / 2;
    const double x = radius + ring * std::cos(angle), y = radius + ring * std::sin(angle);
    const double r = dot * (behind == 0 && playing_ ? 1.0 : 0.8);
    ::Ellipse(dc, static_cast<int>(std::lround(x - r)), static_cast<int>(std::lround(y - r)),
              static_cast<int>(std::lround(x + r)), static_cast<int>(std::lround(y + r)));
    ::SelectObject(dc, oldBrush);
  }
  ::SelectObject(dc, oldPen);
  canvas.Draw(target, 0, 0);
}

}  // namespace dialogs
