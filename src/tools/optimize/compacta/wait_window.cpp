#include "wait_window.h"

#include "foundation/language.h"
#include "texts.h"

namespace compacta {
namespace {

enum Timers : UINT { kFadeTimer = 1, kStartTimer, kCreepTimer, kSampleTimer };
// Where the fade to grey ends, and the step at which the picture loses its colours.
constexpr int kLastLevel = 180, kGreyLevel = 200, kFadeStep = 5;

components::Bitmap Greyed(const components::Bitmap& picture) {
  components::Bitmap grey = picture;
  for (uint32_t& pixel : grey.Pixels()) {
    const uint32_t value = ((pixel & 0xFF) + (pixel >> 8 & 0xFF) + (pixel >> 16 & 0xFF)) / 3;
    pixel = value | value << 8 | value << 16;
  }
  return grey;
}

}  // namespace

components::Bitmap CopyScreen() {
  const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
  components::Bitmap picture(width, height);
  const HWND desktop = ::GetDesktopWindow();
  if (const HDC screen = ::GetDC(desktop)) {
    ::BitBlt(picture.Dc(), 0, 0, width, height, screen, 0, 0, SRCCOPY);
    ::ReleaseDC(desktop, screen);
  }
  return picture;
}

TfrmWait::TfrmWait(ui::Window& owner, components::Bitmap screen, HiveSaver& saver)
    : ui::Form(&owner, {}, Kind::kDialog, false),
      screen_(std::move(screen)),
      saver_(saver),
      panel_(*this),
      lblAnalysing_(*this, foundation::Text(text::Analysing)),
      lblPleaseWait_(*this, foundation::Text(text::PleaseWait), 320),
      lblEscCancels_(*this, foundation::Text(text::EscCancels)),
      gauge_(*this) {
  lblAnalysing_.SetFont(ui::Font(ui::FontKind::kBold));
  // No frame, and at first not to be seen: the picture of the screen takes the screen's place a moment later.
  ::SetWindowLongPtrW(Handle(), GWL_STYLE, WS_POPUP | WS_CLIPCHILDREN);
  ::SetWindowLongPtrW(Handle(), GWL_EXSTYLE, WS_EX_CONTROLPARENT | WS_EX_TOOLWINDOW | WS_EX_LAYERED);
  ::SetLayeredWindowAttributes(Handle(), 0, 0, LWA_ALPHA);
  SetLayout(ui::Column(
      {ui::Gap{},
       ui::Row({ui::Gap{},
                ui::Framed{
                    &panel_, ui::Column({lblAnalysing_, lblPleaseWait_, gauge_, lblEscCancels_}, 9), {16, 16, 16, 16}},
                ui::Gap{}}),
       ui::Gap{}}));
  ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, screen_.Width(), screen_.Height(), SWP_FRAMECHANGED);
  gauge_.minimumWidth = ui::Scale(320);

  On(WM_ERASEBKGND, [](WPARAM, LPARAM) -> std::optional<LRESULT> { return 1; });
  On(WM_PAINT, [this](WPARAM, LPARAM) -> std::optional<LRESULT> {
    PAINTSTRUCT paint;
    const HDC dc = ::BeginPaint(Handle(), &paint);
    Paint(dc);
    ::EndPaint(Handle(), &paint);
    return 0;
  });
  On(WM_SYSCOMMAND, [](WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    // Alt+F4 would leave the save running behind a closed window; Esc is the way to stop it.
    if ((wParam & 0xFFF0) == SC_CLOSE) return 0;
    return std::nullopt;
  });
  OnCloseQuery = [this] { return CloseQuery(); };
  saver_.OnTerminate = [this] {
    ended_ = true;
    result_ = saver_.Result();
    if (!closing_) Close(IDOK);
  };

  StartTimer(kStartTimer, 1000, [this] {
    StopTimer(kStartTimer);
    StartTimer(kFadeTimer, 200, [this] { Fade(); });
    ::SetWindowLongPtrW(Handle(), GWL_EXSTYLE, WS_EX_CONTROLPARENT | WS_EX_TOOLWINDOW);
    ::RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    saver_.Start();
  });
  StartTimer(kCreepTimer, 1000, [this] {
    ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    creep_.Tick();
    gauge_.SetPercent(creep_.Position());
  });
  StartTimer(kSampleTimer, 200, [this] { Sample(); });
}

void TfrmWait::Sample() {
  const platform::Progress::State state = saver_.Progress().Read();
  if (state.version == sampled_) return;
  sampled_ = state.version;
  creep_.Report(state.position, saver_.Target());
  gauge_.SetPercent(creep_.Position());
}

void TfrmWait::Fade() {
  if (level_ <= kLastLevel || stopPainting_) {
    StopTimer(kFadeTimer);
    return;
  }
  level_ -= kFadeStep;
  if (level_ == kGreyLevel) grey_ = Greyed(screen_);
  const components::Bitmap& source = grey_.Empty() ? screen_ : grey_;
  work_.Resize(screen_.Width(), screen_.Height(), RGB(0, 0, 0));
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(level_), 0};
  ::AlphaBlend(work_.Dc(), 0, 0, work_.Width(), work_.Height(), source.Dc(), 0, 0, source.Width(), source.Height(),
               blend);
  ::InvalidateRect(Handle(), nullptr, FALSE);
}

void TfrmWait::Paint(HDC dc) {
  if (stopPainting_) return;
  const components::Bitmap& picture = work_.Empty() ? screen_ : work_;
  picture.Draw(dc, 0, 0);
  // The panel of texts and gauge stands out from the picture in the window's own colour.
  RECT panel;
  ::GetWindowRect(panel_.Handle(), &panel);
  ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&panel), 2);
  ::FillRect(dc, &panel, ::GetSysColorBrush(COLOR_BTNFACE));
  // With an edge, so that the panel does not seem to cut into the pictured windows behind it.
  ::FrameRect(dc, &panel, ::GetSysColorBrush(COLOR_BTNSHADOW));
}

bool TfrmWait::CloseQuery() {
  closing_ = true;
  if (saver_.Started() && !ended_) {
    saver_.Terminate();
    saver_.WaitFor();
  }
  stopPainting_ = true;
  if (result_ != HiveSaver::kSaved && result_ != HiveSaver::kFailed) result_ = HiveSaver::kCancelled;
  return true;
}

}  // namespace compacta
