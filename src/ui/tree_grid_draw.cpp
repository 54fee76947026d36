#include "ui/tree_grid_draw.h"

#include <vssym32.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/app.h"

namespace ui {
namespace {

RECT Centred(const RECT& box, SIZE size) {
  const int left = box.left + (box.right - box.left - size.cx) / 2;
  const int top = box.top + (box.bottom - box.top - size.cy) / 2;
  return {left, top, left + size.cx, top + size.cy};
}

void Fill(HDC dc, const RECT& box, COLORREF colour) {
  const COLORREF old = ::SetBkColor(dc, colour);
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);
  ::SetBkColor(dc, old);
}

SIZE PartSize(HTHEME theme, HDC dc, int part, int state, SIZE fallback) {
  SIZE size{};
  if (theme && SUCCEEDED(::GetThemePartSize(theme, dc, part, state, nullptr, TS_TRUE, &size)) && size.cx > 0) {
    return size;
  }
  return fallback;
}

}  // namespace

SIZE ExpanderSize(HTHEME tree, HDC dc) { return PartSize(tree, dc, TVP_GLYPH, GLPS_CLOSED, {Scale(9), Scale(9)}); }

void DrawExpander(HTHEME tree, HDC dc, const RECT& box, bool open) {
  const RECT glyph = Centred(box, ExpanderSize(tree, dc));
  if (tree) {
    ::DrawThemeBackground(tree, dc, TVP_GLYPH, open ? GLPS_OPENED : GLPS_CLOSED, &glyph, nullptr);
    return;
  }
  // The classic look: a small framed box with a minus, or a plus while closed.
  Fill(dc, glyph, ::GetSysColor(COLOR_WINDOW));
  const HBRUSH frame = ::CreateSolidBrush(::GetSysColor(COLOR_GRAYTEXT));
  ::FrameRect(dc, &glyph, frame);
  ::DeleteObject(frame);
  const int width = glyph.right - glyph.left, middleX = glyph.left + width / 2, middleY = glyph.top + width / 2;
  const int arm = std::max(2, width / 2 - Scale(2));
  const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
  Fill(dc, {middleX - arm, middleY, middleX + arm + 1, middleY + 1}, ink);
  if (!open) Fill(dc, {middleX, middleY - arm, middleX + 1, middleY + arm + 1}, ink);
}

SIZE CheckSize(HTHEME button, HDC dc) {
  return PartSize(button, dc, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, {Scale(13), Scale(13)});
}

void DrawCheck(HTHEME button, HDC dc, const RECT& box, Check state) {
  if (state == Check::kNone) return;
  const RECT check = Centred(box, CheckSize(button, dc));
  if (button) {
    const int part = state == Check::kChecked ? CBS_CHECKEDNORMAL
                     : state == Check::kMixed ? CBS_MIXEDNORMAL
                                              : CBS_UNCHECKEDNORMAL;
    ::DrawThemeBackground(button, dc, BP_CHECKBOX, part, &check, nullptr);
    return;
  }
  RECT frame = check;
  ::DrawFrameControl(dc, &frame, DFC_BUTTON,
                     DFCS_BUTTONCHECK | DFCS_FLAT | (state == Check::kChecked ? DFCS_CHECKED : 0));
  if (state == Check::kMixed) {
    // A filled square says "some of them", as the themed box does.
    const int inset = (check.right - check.left) / 4 + 1;
    Fill(dc, {check.left + inset, check.top + inset, check.right - inset, check.bottom - inset},
         ::GetSysColor(COLOR_WINDOWTEXT));
  }
}

void DrawCellText(HDC dc, const RECT& box, std::wstring_view text, COLORREF colour, HFONT font, Align align) {
  if (text.empty() || box.right <= box.left) return;
  const HGDIOBJ oldFont = ::SelectObject(dc, font);
  const COLORREF oldColour = ::SetTextColor(dc, colour);
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  RECT bounds = box;
  const UINT format = align == Align::kRight ? DT_RIGHT : align == Align::kCentre ? DT_CENTER : DT_LEFT;
  ::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &bounds,
              format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  ::SetBkMode(dc, oldMode);
  ::SetTextColor(dc, oldColour);
  ::SelectObject(dc, oldFont);
}

void DrawBar(HDC dc, const RECT& box, double percent, COLORREF fill, COLORREF back, COLORREF border) {
  if (box.right - box.left < 3 || box.bottom - box.top < 3) return;
  Fill(dc, box, border);
  RECT inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  Fill(dc, inside, back);
  const double share = std::clamp(percent, 0.0, 100.0) / 100.0;
  inside.right = inside.left + static_cast<int>(std::lround((inside.right - inside.left) * share));
  if (inside.right > inside.left) Fill(dc, inside, fill);
}

}  // namespace ui
