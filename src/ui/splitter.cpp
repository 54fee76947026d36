#include "ui/splitter.h"

#include <algorithm>

#include "ui/app.h"
// For the mouse position of a message.
#include <windowsx.h>

namespace ui {
namespace {

constexpr int kBar = 6;

}  // namespace

Splitter::Splitter(Window& parent, bool sideBySide, Item first, Item second, Side sized, int size, int minimumFirst,
                   int minimumSecond)
    : CellControl(parent),
      sideBySide_(sideBySide),
      first_(std::move(first)),
      second_(std::move(second)),
      sized_(sized),
      size_(Scale(size)),
      minimum_{Scale(minimumFirst), Scale(minimumSecond)} {
  CreateOwn(sideBySide ? L"TolvaneSplitterWE" : L"TolvaneSplitterNS", WS_CHILD | WS_VISIBLE, 0, parent.Handle(), {});
}

int Splitter::Size() const { return ::MulDiv(size_, 96, ScreenDpi()); }

void Splitter::SetSize(int size) {
  size_ = Scale(size);
  Replace();
}

long Splitter::Along(const RECT& rect) const { return sideBySide_ ? rect.right - rect.left : rect.bottom - rect.top; }

bool Splitter::Hidden(const Item& item) const {
  // A side whose controls are all hidden wants no room, and gives its own to the other.
  const SIZE wanted = item.Preferred(sideBySide_);
  return !item.Visible() || (wanted.cx == 0 && wanted.cy == 0);
}

Splitter::Split Splitter::Share(const RECT& cell) const {
  const long length = Along(cell);
  if (Hidden(first_)) return {0, length, false};
  if (Hidden(second_)) return {length, 0, false};
  const int sized = sized_ == Side::kFirst ? 0 : 1;
  const long room = length - Scale(kBar);
  // When the room runs short the sized side keeps its minimum and the other gives way.
  const long size = std::max<long>(minimum_[sized], std::min<long>(size_, room - minimum_[1 - sized]));
  const long other = std::max(0L, room - size);
  return sized == 0 ? Split{size, other, true} : Split{other, size, true};
}

SIZE Splitter::Preferred() const {
  const SIZE first = first_.Preferred(sideBySide_), second = second_.Preferred(sideBySide_);
  const bool hideFirst = Hidden(first_), hideSecond = Hidden(second_);
  if (hideFirst || hideSecond) return hideFirst ? second : first;
  const int sized = sized_ == Side::kFirst ? 0 : 1;
  const SIZE other = sized == 0 ? second : first;
  const long along = std::max<long>(size_, minimum_[sized]) + Scale(kBar) +
                     std::max<long>(minimum_[1 - sized], sideBySide_ ? other.cx : other.cy);
  const long across = sideBySide_ ? std::max(first.cy, second.cy) : std::max(first.cx, second.cx);
  return sideBySide_ ? SIZE{along, across} : SIZE{across, along};
}

RECT Splitter::Claim(const RECT& cell) {
  const Split split = Share(cell);
  const long at = (sideBySide_ ? cell.left : cell.top) + split.first;
  const long bar = split.bar ? Scale(kBar) : 0;
  return sideBySide_ ? RECT{at, cell.top, at + bar, split.bar ? cell.bottom : cell.top}
                     : RECT{cell.left, at, split.bar ? cell.right : cell.left, at + bar};
}

void Splitter::PlaceContents(const RECT& cell, const RECT& kept) {
  const Split split = Share(cell);
  RECT first = cell, second = cell;
  if (sideBySide_) {
    first.right = cell.left + split.first;
    second.left = split.bar ? kept.right : first.right;
  } else {
    first.bottom = cell.top + split.first;
    second.top = split.bar ? kept.bottom : first.bottom;
  }
  if (split.first > 0) first_.Place(first, sideBySide_);
  if (split.second > 0) second_.Place(second, sideBySide_);
}

void Splitter::Paint() {
  PAINTSTRUCT paint;
  const HDC dc = ::BeginPaint(Handle(), &paint);
  const RECT client = ClientRect();
  // A short grip of three dots in the middle says that the bar can be dragged.
  const int dot = std::max(2, Scale(2));
  const long middleX = client.right / 2, middleY = client.bottom / 2;
  for (int i = -1; i <= 1; ++i) {
    const long x = sideBySide_ ? middleX - dot / 2 : middleX + i * 2 * dot - dot / 2;
    const long y = sideBySide_ ? middleY + i * 2 * dot - dot / 2 : middleY - dot / 2;
    const RECT square{x, y, x + dot, y + dot};
    ::FillRect(dc, &square, ::GetSysColorBrush(COLOR_BTNSHADOW));
  }
  ::EndPaint(Handle(), &paint);
}

LRESULT Splitter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_SETCURSOR: ::SetCursor(::LoadCursorW(nullptr, sideBySide_ ? IDC_SIZEWE : IDC_SIZENS)); return TRUE;
    case WM_LBUTTONDOWN:
      dragging_ = true;
      grab_ = sideBySide_ ? GET_X_LPARAM(lParam) : GET_Y_LPARAM(lParam);
      ::SetCapture(Handle());
      return 0;
    case WM_MOUSEMOVE:
      if (dragging_) {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::MapWindowPoints(Handle(), Parent().Handle(), &point, 1);
        const RECT& cell = Cell();
        // Where the bar's leading edge would go, as the length of the side before it.
        const long first = (sideBySide_ ? point.x - cell.left : point.y - cell.top) - grab_;
        const long room = Along(cell) - Scale(kBar);
        const long wanted = sized_ == Side::kFirst ? first : room - first;
        const int sized = sized_ == Side::kFirst ? 0 : 1;
        size_ = static_cast<int>(
            std::clamp<long>(wanted, minimum_[sized], std::max<long>(minimum_[sized], room - minimum_[1 - sized])));
        Replace();
        ::UpdateWindow(Parent().Handle());
      }
      return 0;
    case WM_LBUTTONUP:
      if (dragging_) {
        dragging_ = false;
        ::ReleaseCapture();
        if (OnMoved) OnMoved();
      }
      return 0;
    case WM_CAPTURECHANGED: dragging_ = false; return 0;
  }
  return CellControl::WindowProc(message, wParam, lParam);
}

}  // namespace ui
