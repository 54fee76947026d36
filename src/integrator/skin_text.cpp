#include "skin_text.h"

#include "ui/app.h"

namespace integrator {

SkinText::SkinText(ui::Window& parent, const components::Bitmap& backdrop, HFONT font, COLORREF colour)
    : Control(parent), backdrop_(backdrop), font_(font), colour_(colour) {
  CreateOwn(L"TolvaneSkinText", WS_CHILD | WS_VISIBLE, 0, parent.Handle(), {});
  ::SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

SIZE SkinText::Preferred() const { return ui::MeasureText(Text(), font_); }

void SkinText::SetColour(COLORREF colour) {
  colour_ = colour;
  Invalidate();
}

void SkinText::SetBoundsAt(int x, int y, int width, int height) { SetBounds({x, y, x + width, y + height}); }

void SkinText::Paint(HDC dc) const {
  const RECT client = ClientRect();
  POINT origin{0, 0};
  ::MapWindowPoints(Handle(), ::GetParent(Handle()), &origin, 1);
  const HBRUSH face = ::GetSysColorBrush(COLOR_BTNFACE);
  ::FillRect(dc, &client, face);
  if (!backdrop_.Empty())
    backdrop_.DrawPart(dc, 0, 0, {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
  const std::wstring text = Text();
  const HGDIOBJ old = ::SelectObject(dc, font_);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, colour_);
  RECT box = client;
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_LEFT | DT_TOP | DT_END_ELLIPSIS | DT_SINGLELINE);
  ::SelectObject(dc, old);
}

LRESULT SkinText::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = ::BeginPaint(Handle(), &paint);
      Paint(dc);
      ::EndPaint(Handle(), &paint);
      return 0;
    }
    case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(wParam)); return 0;
    case WM_SETTEXT: {
      const LRESULT result = Default(message, wParam, lParam);
      Invalidate();
      return result;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_NCHITTEST: return HTTRANSPARENT;
  }
  return Control::WindowProc(message, wParam, lParam);
}

}  // namespace integrator
