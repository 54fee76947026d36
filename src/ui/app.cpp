#include "ui/app.h"

#include <array>
#include <string>

#include "platform/handle.h"
#include "platform/thread.h"
#include "ui/window.h"

namespace ui {
namespace {

bool terminating = false;

struct Fonts {
  std::array<HFONT, 4> fonts{};
  Fonts() {
    NONCLIENTMETRICSW metrics{};
    // The size of the structure before Vista, so that XP answers too.
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, lfMessageFont) + sizeof(LOGFONTW);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    fonts[0] = ::CreateFontIndirectW(&font);
    font.lfWeight = FW_BOLD;
    fonts[1] = ::CreateFontIndirectW(&font);
    font.lfHeight = font.lfHeight * 3 / 2;
    fonts[2] = ::CreateFontIndirectW(&font);
    font = metrics.lfMessageFont;
    font.lfHeight = font.lfHeight * 7 / 8;
    fonts[3] = ::CreateFontIndirectW(&font);
  }
  ~Fonts() {
    for (HFONT font : fonts) ::DeleteObject(font);
  }
};

}  // namespace

void Initialise() {
  // Task Scheduler, shell links and the folder dialog all need it; it ends with the program.
  static const platform::OleScope ole;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_LINK_CLASS |
                                                     ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_PROGRESS_CLASS};
  ::InitCommonControlsEx(&controls);
  platform::GuiQueue::Install();
}

int ScreenDpi() {
  static const int dpi = [] {
    HDC screen = ::GetDC(nullptr);
    const int value = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return value > 0 ? value : 96;
  }();
  return dpi;
}

int Scale(int pixels) { return ::MulDiv(pixels, ScreenDpi(), 96); }

HFONT Font(FontKind kind) {
  static const Fonts fonts;
  return fonts.fonts[static_cast<size_t>(kind)];
}

SIZE MeasureText(std::wstring_view text, HFONT font, int wrapWidth) {
  HDC dc = ::GetDC(nullptr);
  const HGDIOBJ old = ::SelectObject(dc, font);
  RECT box{0, 0, wrapWidth > 0 ? wrapWidth : 0, 0};
  const std::wstring sample = text.empty() ? L"Ag" : std::wstring(text);
  ::DrawTextW(dc, sample.c_str(), static_cast<int>(sample.size()), &box,
              DT_CALCRECT | DT_NOPREFIX | (wrapWidth > 0 ? DT_WORDBREAK : 0));
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return {text.empty() ? 0 : box.right - box.left, box.bottom - box.top};
}

bool ProcessMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      terminating = true;
      ::PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    if (!Window::Preprocess(message)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
  }
  return !terminating;
}

bool Terminating() { return terminating; }

int RunMessageLoop() {
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!Window::Preprocess(message)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
  }
  terminating = true;
  return static_cast<int>(message.wParam);
}

}  // namespace ui
