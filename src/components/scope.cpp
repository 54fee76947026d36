#include "components/scope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/app.h"

namespace components {
namespace {

constexpr UINT kStepTimer = 1;

platform::GdiObject LabelFont(bool bold) {
  LOGFONTW font{};
  font.lfHeight = -::MulDiv(8, ui::ScreenDpi(), 72);
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  wcscpy_s(font.lfFaceName, L"Tahoma");
  return platform::GdiObject(::CreateFontIndirectW(&font));
}

SIZE TextSize(HDC dc, HGDIOBJ font, std::wstring_view text) {
  const HGDIOBJ old = ::SelectObject(dc, font);
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  ::SelectObject(dc, old);
  return size;
}

// A pen, selected for as long as it lives.
class PenScope {
 public:
  PenScope(HDC dc, COLORREF colour, int width)
      : dc_(dc), pen_(::CreatePen(PS_SOLID, width, colour)), old_(::SelectObject(dc, pen_.Get())) {}
  ~PenScope() { ::SelectObject(dc_, old_); }
  PenScope(const PenScope&) = delete;

 private:
  HDC dc_;
  platform::GdiObject pen_;
  HGDIOBJ old_;
};

// Fills the area around (x, y) that `border` encloses.
void FloodFill(HDC dc, int x, int y, COLORREF colour, COLORREF border) {
  platform::GdiObject brush(::CreateSolidBrush(colour));
  const HGDIOBJ old = ::SelectObject(dc, brush.Get());
  ::ExtFloodFill(dc, x, y, border, FLOODFILLBORDER);
  ::SelectObject(dc, old);
}

}  // namespace

BufferedControl::BufferedControl(ui::Window& parent)
    : Control(parent), font_(LabelFont(false)), boldFont_(LabelFont(true)) {
  CreateOwn(L"TolvaneDrawnControl", WS_CHILD | WS_VISIBLE, 0, parent.Handle(), {});
}

void BufferedControl::Start(int width, int height) {
  started_ = true;
  preferred_ = {ui::Scale(width), ui::Scale(height)};
  ::SetWindowPos(Handle(), nullptr, 0, 0, preferred_.cx, preferred_.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

void BufferedControl::Present() {
  if (Handle()) ::InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT BufferedControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (message) {
    case WM_SIZE:
      if (started_) {
        buffer_.Resize(LOWORD(lParam), HIWORD(lParam));
        if (!buffer_.Empty()) Redraw();
        Present();
      }
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = ::BeginPaint(Handle(), &paint);
      buffer_.Draw(dc, 0, 0);
      ::EndPaint(Handle(), &paint);
      return 0;
    }
    case WM_PRINTCLIENT: buffer_.Draw(reinterpret_cast<HDC>(wParam), 0, 0); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (OnMouseDown) OnMouseDown(point);
      break;
    case WM_MOUSEMOVE:
      if (OnMouseMove) OnMouseMove(point);
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (OnMouseUp) OnMouseUp(point);
      break;
  }
  return Control::WindowProc(message, wParam, lParam);
}

// The graph.

TScope::TScope(ui::Window& parent) : BufferedControl(parent) {
  FitLabels();
  Start(208, 120);
}

void TScope::FitLabels() {
  // Room for "1000MB" at least, and for longer labels, which the memory of a large computer has, in full.
  const MemoryDc dc(::CreateCompatibleDC(nullptr));
  int widest = TextSize(dc.Get(), font_.Get(), L"1000MB").cx;
  for (const std::wstring* label : {&leftTop_, &leftMiddle_, &leftBottom_}) {
    widest = std::max<int>(widest, TextSize(dc.Get(), font_.Get(), *label).cx);
  }
  labelMargin_ = widest + 2;
}

void TScope::SetShowLeft(bool show) {
  showLeft_ = show;
  FitLabels();
  Clear();
  Present();
}

void TScope::SetLeftTop(std::wstring_view text) {
  leftTop_ = text;
  if (showLeft_) SetShowLeft(true);
}

void TScope::SetLeftMiddle(std::wstring_view text) {
  leftMiddle_ = text;
  if (showLeft_) SetShowLeft(true);
}

void TScope::SetLeftBottom(std::wstring_view text) {
  leftBottom_ = text;
  if (showLeft_) SetShowLeft(true);
}

void TScope::SetBaseline(int percent) {
  baseline_ = percent;
  Clear();
  Present();
}

void TScope::SetGridsize(int pixels) {
  // A grid of 0 would never end its lines.
  gridsize_ = std::max(2, pixels & ~1);
  Clear();
  Present();
}

void TScope::SetActive(bool active) {
  active_ = active;
  Reprogram();
}

void TScope::SetInterval(int interval) {
  interval_ = interval;
  Reprogram();
}

void TScope::Reprogram() {
  if (active_) {
    StartTimer(kStepTimer, static_cast<UINT>(std::max(1, interval_) * 10), [this] { Step(); });
  } else {
    StopTimer(kStepTimer);
  }
}

void TScope::Line(COLORREF colour, int width, std::initializer_list<POINT> points) {
  PenScope pen(buffer_.Dc(), colour, width);
  ::Polyline(buffer_.Dc(), points.begin(), static_cast<int>(points.size()));
}

void TScope::Clear() {
  if (buffer_.Empty()) return;
  const HDC dc = buffer_.Dc();
  const int width = buffer_.Width(), height = buffer_.Height();
  baselineY_ = height - RoundEven(height / 100.0 * baseline_);
  buffer_.Fill({0, 0, width, height}, colour_);
  Area area{0, 0, width, height};
  if (showLeft_) {
    area = {labelMargin_ + 1, 1, width - 1, height - 1};
    {
      PenScope pen(dc, RGB(0x80, 0x80, 0x80), 2);
      const HGDIOBJ brush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
      ::Rectangle(dc, labelMargin_, 1, width, height);
      ::SelectObject(dc, brush);
    }
    const HGDIOBJ old = ::SelectObject(dc, font_.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, lineColour_);
    const int textHeight = TextSize(dc, font_.Get(), L"1").cy;
    const std::pair<const std::wstring*, int> labels[] = {
        {&leftTop_, 1}, {&leftMiddle_, (height - textHeight) / 2}, {&leftBottom_, height - textHeight}};
    for (const auto& [text, y] : labels) {
      const int textWidth = TextSize(dc, font_.Get(), *text).cx;
      ::TextOutW(dc, labelMargin_ - 2 - textWidth, y, text->c_str(), static_cast<int>(text->size()));
    }
    ::SelectObject(dc, old);
  }
  for (int x = area.right - 2; x > area.left; x -= gridsize_) {
    Line(gridColour_, 1, {{x, area.top}, {x, area.bottom}});
  }
  for (int y = baselineY_ - gridsize_; y >= area.top; y -= gridsize_) {
    Line(gridColour_, 1, {{area.left, y}, {area.right, y}});
  }
  for (int y = baselineY_ + gridsize_; y < area.bottom; y += gridsize_) {
    Line(gridColour_, 1, {{area.left, y}, {area.right, y}});
  }
  Line(baseColour_, 1, {{area.left, baselineY_}, {area.right, baselineY_}});
  older_ = previous_ = baselineY_;
  phase_ = 1;
}

void TScope::Step() {
  if (!buffer_.Empty()) {
    const HDC dc = buffer_.Dc();
    const int width = buffer_.Width(), height = buffer_.Height();
    const Area area = showLeft_ ? Area{labelMargin_ + 2, 2, width - 2, height - 2} : Area{0, 0, width, height};
    if (area.right - area.left > 4 && area.bottom > area.top) {
      ::BitBlt(dc, area.left, area.top, area.right - area.left - 2, area.bottom - area.top, dc, area.left + 2, area.top,
               SRCCOPY);
      buffer_.Fill({area.right - 2, area.top, area.right, area.bottom}, colour_);
      if (phase_ == gridsize_ / 2) {
        Line(gridColour_, 1, {{area.right - 2, area.top}, {area.right - 2, area.bottom}});
        phase_ = 0;
      }
      ++phase_;
      const auto end = [&](int y, COLORREF colour) {
        if (y >= area.top && y < area.bottom) buffer_.Fill({area.right - 2, y, area.right, y + 1}, colour);
      };
      for (int y = baselineY_ - gridsize_; y >= area.top; y -= gridsize_) end(y, gridColour_);
      for (int y = baselineY_ + gridsize_; y < area.bottom; y += gridsize_) end(y, gridColour_);
      end(baselineY_, baseColour_);
      const int y = area.bottom - RoundEven(area.bottom / 100.0 * position_);
      // Nothing is drawn while the line would still start on the base line: the graph begins with the first value.
      if (older_ != baselineY_) {
        Line(lineColour_, 1, {{area.right - 4, older_}, {area.right - 2, previous_}, {area.right, y}});
      }
      older_ = previous_;
      previous_ = y;
    }
  }
  Present();
  if (const auto update = OnUpdate) update();
}

// The gauge.

TIndicator::TIndicator(ui::Window& parent) : BufferedControl(parent) { Start(32, 128); }

void TIndicator::SetBottomText(std::wstring_view text) {
  bottomText_ = text;
  Redraw();
  Present();
}

void TIndicator::SetPosition(int percent) {
  position_ = std::clamp(percent, 0, 100);
  Redraw();
  Present();
}

void TIndicator::SetBackground(COLORREF colour) {
  background_ = colour;
  Redraw();
  Present();
}

void TIndicator::SetForeground(COLORREF colour) {
  foreground_ = colour;
  Redraw();
  Present();
}

int TIndicator::TextHeight() const {
  if (bottomText_.empty() || buffer_.Empty()) return 0;
  return TextSize(buffer_.Dc(), boldFont_.Get(), L"%").cy + 2;
}

int TIndicator::Segments() const { return std::max(0, (buffer_.Height() - TextHeight()) / 3 - 2); }

void TIndicator::Redraw() {
  if (buffer_.Empty()) return;
  const int width = buffer_.Width(), height = buffer_.Height();
  buffer_.Fill({0, 0, width, height}, background_);
  const int count = Segments(), centre = width / 2;
  // Segments light from the bottom; the first lit one, counted from the top:
  const int firstLit = RoundEven(count / 100.0 * (100 - position_));
  for (int i = 0; i < count; ++i) {
    const COLORREF colour = i < firstLit ? Dimmed(foreground_) : foreground_;
    for (const int y : {3 * i + 2, 3 * i + 3}) {
      // Two halves with a gap of two pixels in the middle.
      buffer_.Fill({4, y, centre - 1, y + 1}, colour);
      buffer_.Fill({centre + 1, y, width - 5, y + 1}, colour);
    }
  }
  if (const int text = TextHeight(); text > 0) {
    const HDC dc = buffer_.Dc();
    const HGDIOBJ old = ::SelectObject(dc, boldFont_.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, foreground_);
    RECT box{0, height - text, width, height};
    ::DrawTextW(dc, bottomText_.c_str(), static_cast<int>(bottomText_.size()), &box,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, old);
  }
}

// The pie.

TSimplePie::TSimplePie(ui::Window& parent) : BufferedControl(parent) { Start(128, 64); }

void TSimplePie::SetPosition(int percent) {
  position_ = std::clamp(percent, 0, 100);
  Redraw();
  Present();
}

void TSimplePie::SetBasecolor(COLORREF colour) {
  baseColour_ = colour;
  Redraw();
  Present();
}

void TSimplePie::SetUsedcolor(COLORREF colour) {
  usedColour_ = colour;
  Redraw();
  Present();
}

void TSimplePie::Redraw() {
  if (buffer_.Empty()) return;
  const HDC dc = buffer_.Dc();
  const int width = buffer_.Width(), height = buffer_.Height();
  buffer_.Fill({0, 0, width, height}, ::GetSysColor(COLOR_BTNFACE));
  const int rx = (width - 1) / 2, ry = (height - kDepth) / 2;
  if (rx < 2 || ry < 2) return;
  const int cx = rx + 1, cy = ry + 1;
  constexpr COLORREF kBlack = RGB(0, 0, 0);
  PenScope pen(dc, kBlack, 1);

  // The top face, then the front rim below it, closed at both ends.
  platform::GdiObject face(::CreateSolidBrush(baseColour_));
  const HGDIOBJ oldBrush = ::SelectObject(dc, face.Get());
  ::Ellipse(dc, 1, 1, width, height - kDepth + 1);
  ::SelectObject(dc, oldBrush);
  const int rimMiddle = (kDepth + height) / 2;
  ::Arc(dc, 1, kDepth, width, height, 1, rimMiddle, width, rimMiddle);
  for (const int x : {1, width - 1}) {
    ::MoveToEx(dc, x, cy, nullptr);
    ::LineTo(dc, x, rimMiddle);
  }

  // The share runs clockwise from the left edge, through the top.
  const double angle = position_ * 2 * std::numbers::pi / 100;
  const POINT end{RoundEven(cx - std::cos(angle) * rx), RoundEven(cy - std::sin(angle) * ry)};
  ::MoveToEx(dc, 1, cy, nullptr);
  ::LineTo(dc, cx, cy);
  ::LineTo(dc, end.x, end.y);
  if (position_ > 0) FloodFill(dc, 2, ry, usedColour_, kBlack);

  // A point of the rim halfway between its top and bottom edges, at x.
  const auto rimPoint = [&](int x) {
    const double across = std::clamp((x - cx) / static_cast<double>(rx), -1.0, 1.0);
    return POINT{x, RoundEven(cy + std::sqrt(1 - across * across) * ry + (kDepth - 1) / 2.0)};
  };
  int split = width - 1;
  if (position_ > 51) {
    ::MoveToEx(dc, end.x, end.y, nullptr);
    ::LineTo(dc, end.x, end.y + kDepth - 1);
    split = end.x;
    const POINT right = rimPoint((split + width - 1) / 2);
    if (right.x > split) FloodFill(dc, right.x, right.y, Dimmed(usedColour_), kBlack);
  }
  if (position_ < 98) {
    const POINT left = rimPoint((1 + split) / 2);
    if (left.x > 1 && left.x < split) FloodFill(dc, left.x, left.y, Dimmed(baseColour_), kBlack);
  }
}

}  // namespace components
