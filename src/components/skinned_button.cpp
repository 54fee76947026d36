#include "components/skinned_button.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/app.h"
#include "ui/form.h"

namespace components {
namespace {

std::vector<std::wstring> SplitLines(const std::wstring& text) {
  std::vector<std::wstring> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' || text[i] == L'\n') {
      if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

platform::GdiObject MakeFont(LOGFONTW font, bool bold) {
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  return platform::GdiObject(::CreateFontIndirectW(&font));
}

}  // namespace

Status FillButtonBitmaps(TButtonBitmaps& bitmaps, const Bitmap& strip, int frames, const Backdrop& backdrop) {
  if (frames != 3 && frames != 4) return error::InvalidArgument;
  if (strip.Empty()) return error::InvalidData;
  const int width = strip.Width(), height = RoundEven(static_cast<double>(strip.Height()) / frames);
  if (height <= 0) return error::InvalidData;
  std::vector<Bitmap> cut;
  for (int frame = 0; frame < frames; ++frame) {
    Bitmap& bitmap = cut.emplace_back(width, height, backdrop.colour.value_or(::GetSysColor(COLOR_BTNFACE)));
    if (bitmap.Empty()) return error::TooLarge;
    if (backdrop.image) {
      backdrop.image->DrawPart(
          bitmap.Dc(), 0, 0,
          {backdrop.origin.x, backdrop.origin.y, backdrop.origin.x + width, backdrop.origin.y + height});
    }
    strip.DrawPart(bitmap.Dc(), 0, 0, {0, frame * height, width, (frame + 1) * height});
  }
  // Top to bottom: up, hot, down, disabled.
  bitmaps.Up = std::move(cut[0]);
  bitmaps.Hot = std::move(cut[1]);
  bitmaps.Down = std::move(cut[2]);
  bitmaps.Disabled = frames == 4 ? std::move(cut[3]) : Bitmap();
  return {};
}

Status LoadButtonStrip(TButtonBitmaps& bitmaps, std::wstring_view pngFile, int frames, const Backdrop& backdrop) {
  const Result<Bitmap> strip = LoadPng(pngFile);
  if (!strip) return strip.Error();
  return FillButtonBitmaps(bitmaps, *strip, frames, backdrop);
}

TimageBtn::TimageBtn(ui::Window& parent, std::wstring_view caption) : Control(parent) {
  font_ = ui::Font();
  CreateOwn(L"TolvaneImageButton", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, parent.Handle(), caption,
            CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
  ::SetWindowPos(Handle(), nullptr, 0, 0, ui::Scale(80), ui::Scale(30), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  bitmaps_.OnChange = [this] { Repaint(); };
}

SIZE TimageBtn::Preferred() const {
  if (!bitmaps_.Up.Empty()) return bitmaps_.Up.Size();
  RECT bounds{};
  ::GetWindowRect(Handle(), &bounds);
  return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

void TimageBtn::SetGroupIndex(int group) {
  groupIndex_ = group;
  UpdateExclusive();
}

void TimageBtn::SetDown(bool down) {
  const bool value = groupIndex_ != 0 && down;
  // Only up to down happens here; a button of a group goes up when another one goes down.
  if (down_ || value == down_) return;
  down_ = true;
  state_ = kHeld;
  Repaint();
  UpdateExclusive();
}

void TimageBtn::SetSpacing(int spacing) {
  if (spacing == spacing_) return;
  spacing_ = spacing;
  Repaint();
}

void TimageBtn::SetMargin(int margin) {
  if (margin == margin_) return;
  margin_ = margin;
  Repaint();
}

void TimageBtn::SetCaptionFirstLineBold(bool bold) {
  if (bold == firstBold_) return;
  firstBold_ = bold;
  Repaint();
}

void TimageBtn::SetCaptionSecondLineBold(bool bold) {
  if (bold == secondBold_) return;
  secondBold_ = bold;
  Repaint();
}

void TimageBtn::SetCaptionLeftMargin(int margin) {
  if (margin < 0 || margin == leftMargin_) return;
  leftMargin_ = margin;
  Repaint();
}

void TimageBtn::SetFontSize2(int points) {
  if (points < 0 || points == fontSize2_) return;
  fontSize2_ = points;
  Repaint();
}

void TimageBtn::SetFontColor2(COLORREF colour) {
  fontColour2_ = colour;
  Repaint();
}

COLORREF TimageBtn::FontColor() const { return fontColour_.value_or(::GetSysColor(COLOR_WINDOWTEXT)); }

void TimageBtn::SetFontColor(COLORREF colour) {
  fontColour_ = colour;
  Repaint();
}

TimageBtn::Face TimageBtn::Shown() const {
  if (!::IsWindowEnabled(Handle())) return Face::kDisabled;
  if (state_ == kPressed || state_ == kHeld) return Face::kDown;
  return hot_ ? Face::kHot : Face::kUp;
}

void TimageBtn::Repaint() {
  if (Handle()) Invalidate();
}

bool TimageBtn::Inside(LPARAM point) const {
  const RECT client = ClientRect();
  const int x = static_cast<short>(LOWORD(point)), y = static_cast<short>(HIWORD(point));
  return x >= 0 && x < client.right && y >= 0 && y < client.bottom;
}

void TimageBtn::Press() {
  if (!down_) {
    state_ = kPressed;
    Repaint();
  }
}

void TimageBtn::TrackTo(bool inside) {
  const State state = down_ ? kHeld : inside ? kPressed : kUp;
  if (state == state_) return;
  state_ = state;
  Repaint();
}

void TimageBtn::Release(bool inside) {
  UpdateExclusive();
  ClickButton(inside);
}

void TimageBtn::ClickButton(bool inside) {
  if (groupIndex_ == 0) {
    Repaint();
  } else if (inside) {
    SetDown(!down_);
  } else {
    state_ = down_ ? kHeld : kUp;
    Repaint();
  }
  if (inside && ::IsWindowEnabled(Handle())) Click();
}

void TimageBtn::Click() {
  if (modalResult_ != 0) {
    auto* form = dynamic_cast<ui::Form*>(FromHandle(::GetAncestor(Handle(), GA_ROOT)));
    if (form && form->IsModal()) form->Close(modalResult_);
  }
  // The handler may replace itself, or end the window.
  if (const auto click = OnClick) click();
}

void TimageBtn::UpdateExclusive() {
  const HWND parent = ::GetParent(Handle());
  if (groupIndex_ == 0 || !parent) {
    state_ = kUp;
    return;
  }
  // Only our own windows hear it: for a system control the number could mean something else.
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (child != Handle() && FromHandle(child)) {
      ::SendMessageW(child, kGroupMessage, groupIndex_, reinterpret_cast<LPARAM>(Handle()));
    }
  }
}

void TimageBtn::OnGroupMessage(WPARAM group, LPARAM sender) {
  if (static_cast<int>(group) != groupIndex_ || reinterpret_cast<HWND>(sender) == Handle()) return;
  const auto* other = dynamic_cast<const TimageBtn*>(FromHandle(reinterpret_cast<HWND>(sender)));
  if (!other || !other->down_ || !down_) return;
  down_ = false;
  state_ = kUp;
  Repaint();
}

void TimageBtn::MouseEnter() {
  hot_ = true;
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
  ::TrackMouseEvent(&track);
  if (const auto enter = OnMouseEnter) enter();
  Repaint();
}

void TimageBtn::MouseLeave() {
  hot_ = false;
  if (const auto leave = OnMouseLeave) leave();
  Repaint();
}

bool TimageBtn::PreprocessMessage(MSG& message) {
  // Enter presses the focused button, before the form would give it to its default button.
  if (message.hwnd == Handle() && message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
    if (::IsWindowEnabled(Handle())) Release(true);
    return true;
  }
  return false;
}

LRESULT TimageBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = ::BeginPaint(Handle(), &paint);
      const RECT client = ClientRect();
      // Painted off the screen first, so that the button never flickers through its background.
      Bitmap buffer(client.right, client.bottom);
      if (buffer.Empty()) {
        PaintTo(dc);
      } else {
        PaintTo(buffer.Dc());
        buffer.Draw(dc, 0, 0);
      }
      ::EndPaint(Handle(), &paint);
      return 0;
    }
    case WM_PRINTCLIENT: PaintTo(reinterpret_cast<HDC>(wParam)); return 0;
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wParam);
      if (lParam) Repaint();
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT: {
      const LRESULT result = Default(message, wParam, lParam);
      Repaint();
      return result;
    }
    case WM_ENABLE:
      if (!wParam) {
        hot_ = tracking_ = keyTracking_ = false;
        state_ = down_ ? kHeld : kUp;
      }
      Repaint();
      return 0;
    case WM_SYSCOLORCHANGE: Repaint(); break;
    case WM_GETDLGCODE: return DLGC_BUTTON;
    case WM_SETFOCUS: Repaint(); return 0;
    case WM_KILLFOCUS:
      if (keyTracking_) {
        keyTracking_ = false;
        state_ = down_ ? kHeld : kUp;
      }
      Repaint();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      ::SetCapture(Handle());
      tracking_ = true;
      Press();
      return 0;
    case WM_MOUSEMOVE: {
      const bool inside = Inside(lParam);
      // While the button holds the mouse, leaving is seen here rather than by the system.
      if (inside && !hot_) MouseEnter();
      if (!inside && hot_ && ::GetCapture() == Handle()) MouseLeave();
      if (tracking_) TrackTo(inside);
      return 0;
    }
    case WM_MOUSELEAVE:
      if (hot_) MouseLeave();
      return 0;
    case WM_LBUTTONUP:
      if (tracking_) {
        tracking_ = false;
        ::ReleaseCapture();
        const bool inside = Inside(lParam);
        if (!inside && hot_) MouseLeave();
        Release(inside);
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (tracking_) {
        tracking_ = false;
        state_ = down_ ? kHeld : kUp;
        Repaint();
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && !(lParam & 0x40000000) && !tracking_) {
        keyTracking_ = true;
        Press();
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wParam == VK_SPACE && keyTracking_) {
        keyTracking_ = false;
        Release(true);
        return 0;
      }
      break;
    case BM_CLICK:
      if (::IsWindowEnabled(Handle())) Release(true);
      return 0;
    case kGroupMessage: OnGroupMessage(wParam, lParam); return 0;
  }
  return Control::WindowProc(message, wParam, lParam);
}

void TimageBtn::PaintTo(HDC dc) const {
  const RECT client = ClientRect();
  ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
  static constexpr Bitmap TButtonBitmaps::*kFaces[] = {&TButtonBitmaps::Up, &TButtonBitmaps::Down, &TButtonBitmaps::Hot,
                                                       &TButtonBitmaps::Disabled};
  (bitmaps_.*kFaces[static_cast<int>(Shown())]).Draw(dc, 0, 0);
  if (!bitmaps_.Icon.Empty()) {
    bitmaps_.Icon.Draw(dc, leftMargin_, RoundEven((client.bottom - bitmaps_.Icon.Height()) / 2.0));
  }
  PaintCaption(dc, client);
  if (::GetFocus() == Handle() && !(::SendMessageW(Handle(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) {
    RECT focus = client;
    ::InflateRect(&focus, -3, -3);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkColor(dc, RGB(255, 255, 255));
    ::DrawFocusRect(dc, &focus);
  }
}

void TimageBtn::PaintCaption(HDC dc, const RECT& client) const {
  const std::vector<std::wstring> lines = SplitLines(Text());
  LOGFONTW base{};
  ::GetObjectW(font_ ? font_ : ui::Font(), sizeof base, &base);
  platform::GdiObject first = MakeFont(base, firstBold_);
  LOGFONTW second = base;
  second.lfHeight = -::MulDiv(fontSize2_, ui::ScreenDpi(), 72);
  platform::GdiObject rest = MakeFont(second, secondBold_);

  const HGDIOBJ old = ::SelectObject(dc, first.Get());
  // The line height holds a Latin letter and a wide one, so that either kind of text fits.
  SIZE sample{};
  ::GetTextExtentPoint32W(dc, L"A\u6211", 2, &sample);
  const int h = sample.cy, n = static_cast<int>(lines.size());
  int y = RoundEven((client.bottom - (n * h + (n - 1) * spacing_)) / 2.0);
  int x = bitmaps_.Icon.Empty() ? leftMargin_ : bitmaps_.Icon.Width() + 2 * leftMargin_;
  const bool enabled = ::IsWindowEnabled(Handle());
  ::SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < n; ++i) {
    ::SelectObject(dc, i == 0 ? first.Get() : rest.Get());
    const std::wstring& line = lines[i];
    constexpr UINT kFormat = DT_SINGLELINE | DT_LEFT | DT_TOP;
    if (alignCenter_) {
      // Each line is centred in what lies right of where the line before it began.
      RECT measure{0, 0, 0, 0};
      ::DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &measure, kFormat | DT_CALCRECT);
      const int shift = RoundEven((client.right - x - measure.right) / 2.0);
      if (shift > 0) x += shift;
    }
    RECT box{x, y, client.right, client.bottom};
    if (enabled) {
      ::SetTextColor(dc, i == 0 ? FontColor() : fontColour2_);
    } else {
      RECT light = box;
      ::OffsetRect(&light, 1, 1);
      ::SetTextColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
      ::DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &light, kFormat);
      ::SetTextColor(dc, ::GetSysColor(COLOR_BTNSHADOW));
    }
    ::DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &box, kFormat);
    y += h + spacing_;
  }
  ::SelectObject(dc, old);
}

}  // namespace components
