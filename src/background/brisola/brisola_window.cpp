#include "brisola_window.h"

#include <cmath>

#include "dialogs/oneclick/oneclick_pass.h"
#include "foundation/globals.h"
#include "foundation/texts.h"
#include "platform/files.h"
#include "texts.h"
#include "ui/app.h"
#include "ui/message_box.h"

namespace brisola {
namespace {

// The banner at the top of the backdrop, which the areas keep clear of; in the skin's pixels.
constexpr int kBanner = 76;

double ScreenScale() { return ui::Scale(1000) / 1000.0; }

RECT Scaled(const RECT& r) { return {ui::Scale(r.left), ui::Scale(r.top), ui::Scale(r.right), ui::Scale(r.bottom)}; }

// Skins are drawn for 96 dpi; at other scales the pictures are resampled so that they fit the scaled layout.
components::Bitmap Resampled(const components::Bitmap& source) {
  const double scale = ScreenScale();
  if (source.Empty() || std::abs(scale - 1.0) < 0.01) return source;
  const int width = std::max(1, static_cast<int>(std::lround(source.Width() * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(source.Height() * scale)));
  components::Bitmap copy = source;
  components::Bitmap target(width, height);
  target.SetHasAlpha(source.HasAlpha());
  const auto from = copy.Pixels();
  auto to = target.Pixels();
  const auto at = [&](int x, int y) { return from[static_cast<size_t>(y) * source.Width() + x]; };
  for (int y = 0; y < height; ++y) {
    const double sy = std::clamp((y + 0.5) / scale - 0.5, 0.0, source.Height() - 1.0);
    const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, source.Height() - 1);
    const double fy = sy - y0;
    for (int x = 0; x < width; ++x) {
      const double sx = std::clamp((x + 0.5) / scale - 0.5, 0.0, source.Width() - 1.0);
      const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, source.Width() - 1);
      const double fx = sx - x0;
      uint32_t pixel = 0;
      // Each channel on its own; the pixels are premultiplied, so blending them this way stays correct.
      for (int shift = 0; shift < 32; shift += 8) {
        const auto channel = [shift](uint32_t p) { return static_cast<double>((p >> shift) & 0xFF); };
        const double top = channel(at(x0, y0)) * (1 - fx) + channel(at(x1, y0)) * fx;
        const double bottom = channel(at(x0, y1)) * (1 - fx) + channel(at(x1, y1)) * fx;
        pixel |= static_cast<uint32_t>(std::lround(top * (1 - fy) + bottom * fy)) << shift;
      }
      to[static_cast<size_t>(y) * width + x] = pixel;
    }
  }
  return target;
}

dialogs::Tfrmoneclick::Options BrisolaOptions(std::optional<std::wstring> firstArgument) {
  dialogs::Tfrmoneclick::Options options;
  options.cycleInterval = 400;
  options.skinnedButtons = true;
  options.firstArgument = std::move(firstArgument);
  options.bannerHeight = kBanner;
  options.blinks = false;
  return options;
}

}  // namespace

TfrmBrisola::TfrmBrisola(std::optional<std::wstring> firstArgument)
    : Tfrmoneclick(nullptr, BrisolaOptions(firstArgument)) {
  paintBackground = [this](HDC dc, const RECT& client) { PaintBackdrop(dc, client); };
  On(WM_ONECLICK_RELOADSKIN, [this](WPARAM, LPARAM) -> std::optional<LRESULT> {
    LoadSkin();
    return 0;
  });
  // FormShow: the captions, the skin, and, when the user started it, a Cancel that waits for a pass.
  LoadOneClickCaptions();
  LoadSkin();
  if (!dialogs::IsScheduledStart(firstArgument.value_or(dialogs::FirstArgument()))) CancelButton().Enable(false);
}

void TfrmBrisola::LoadOneClickCaptions() {
  Tfrmoneclick::LoadOneClickCaptions();
  const std::wstring product = foundation::UnscrambleText(foundation::Special().caption).value_or(L"");
  title_ = ui::PlainText(foundation::Text(text::OneClick));
  line_ = ui::PlainText(foundation::Text(text::BrisolaLine));
  const std::wstring caption = (product.empty() ? L"" : product + L" - ") + title_;
  SetText(caption);
  TrayIcon().SetHint(caption);
}

void TfrmBrisola::PlaceButton(components::TimageBtn& button, const RECT& bounds, const std::wstring& strip) {
  const RECT placed = Scaled(bounds);
  button.SetBounds(placed);
  components::TButtonBitmaps& bitmaps = button.Bitmaps();
  bitmaps.Up = bitmaps.Hot = bitmaps.Down = bitmaps.Disabled = {};
  if (!strip.empty()) {
    if (auto picture = components::LoadPng(strip)) {
      const components::Backdrop under{
          backdrop_.Empty() ? nullptr : &backdrop_, {placed.left - area_.left, placed.top - area_.top}, Colours().back};
      Ignore(components::FillButtonBitmaps(bitmaps, Resampled(*picture), 4, under));
    }
  }
  bitmaps.Changed();
  button.Invalidate();
}

void TfrmBrisola::LoadSkin() {
  const std::wstring file = foundation::Globals().skinFile;
  const std::wstring folder = file.substr(0, file.find_last_of(L'\\') + 1);
  const auto text = platform::ReadTextFile(file);
  skin_ = ReadOneClickSkin(text ? formats::Ini(*text) : formats::Ini(), folder);
  area_ = Scaled(skin_.area);
  backdrop_ = {};
  dialogs::OneClickColours colours;
  colours.analysis = skin_.colours.analysis;
  colours.problems = skin_.colours.problems;
  colours.title = skin_.colours.title;
  colours.desc = skin_.colours.desc;
  colours.process = skin_.colours.process;
  colours.button = skin_.colours.button;
  if (!skin_.background.empty()) {
    if (auto picture = components::LoadPng(skin_.background)) {
      backdrop_ = Resampled(*picture);
      // A window of its own takes the colour of the picture's middle.
      colours.back = backdrop_.Pixel(components::RoundEven(backdrop_.Width() / 2.0),
                                     components::RoundEven(backdrop_.Height() / 2.0));
    }
  }
  SetColours(colours);
  // The window covers the backdrop and what the layout needs, whichever is more.
  RECT window{0, 0, std::max(ClientRect().right, area_.right), std::max(ClientRect().bottom, area_.bottom)};
  ::AdjustWindowRectEx(&window, ::GetWindowLongW(Handle(), GWL_STYLE), FALSE, ::GetWindowLongW(Handle(), GWL_EXSTYLE));
  // Centred on the screen's work area, as the window stands alone.
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int width = window.right - window.left, height = window.bottom - window.top;
  ::SetWindowPos(Handle(), nullptr, work.left + std::max(0L, (work.right - work.left - width) / 2),
                 work.top + std::max(0L, (work.bottom - work.top - height) / 2), width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  Arrange();
  PlaceButton(*SkinnedStart(), skin_.start, skin_.startStrip);
  PlaceButton(*SkinnedCancel(), skin_.cancel, skin_.cancelStrip);
  Invalidate();
}

void TfrmBrisola::PaintBackdrop(HDC dc, const RECT&) const {
  if (!backdrop_.Empty()) backdrop_.Draw(dc, area_.left, area_.top);
  // The title stands on the banner, in the language of the texts.
  const int saved = ::SaveDC(dc);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
  ::SelectObject(dc, ui::Font(ui::FontKind::kHeading));
  RECT title{ui::Scale(84), ui::Scale(14), area_.right - ui::Scale(12), ui::Scale(44)};
  ::DrawTextW(dc, title_.c_str(), static_cast<int>(title_.size()), &title,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  ::SelectObject(dc, ui::Font());
  ::SetTextColor(dc, RGB(0xE3, 0xF0, 0xFB));
  RECT line{ui::Scale(84), ui::Scale(42), area_.right - ui::Scale(12), ui::Scale(66)};
  ::DrawTextW(dc, line_.c_str(), static_cast<int>(line_.size()), &line,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  ::RestoreDC(dc, saved);
}

}  // namespace brisola
