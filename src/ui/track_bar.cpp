#include "ui/track_bar.h"

#include <algorithm>

namespace ui {

TrackBar::TrackBar(Window& parent, bool vertical) : Control(parent), vertical_(vertical) {
  CreateSystem(TRACKBAR_CLASSW, WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS | (vertical ? TBS_VERT : TBS_HORZ),
               0, parent.Handle(), {});
  last_ = Position();
}

void TrackBar::SetRange(int minimum, int maximum) {
  ::SendMessageW(Handle(), TBM_SETRANGEMIN, FALSE, minimum);
  ::SendMessageW(Handle(), TBM_SETRANGEMAX, TRUE, std::max(minimum, maximum));
}

int TrackBar::Minimum() const { return static_cast<int>(::SendMessageW(Handle(), TBM_GETRANGEMIN, 0, 0)); }
int TrackBar::Maximum() const { return static_cast<int>(::SendMessageW(Handle(), TBM_GETRANGEMAX, 0, 0)); }

void TrackBar::SetPosition(int position) { ::SendMessageW(Handle(), TBM_SETPOS, TRUE, position); }

int TrackBar::Position() const { return static_cast<int>(::SendMessageW(Handle(), TBM_GETPOS, 0, 0)); }

void TrackBar::SetTickFrequency(int frequency) {
  if (frequency <= 0) {
    ::SendMessageW(Handle(), TBM_CLEARTICS, TRUE, 0);
  } else {
    ::SendMessageW(Handle(), TBM_SETTICFREQ, frequency, 0);
  }
}

SIZE TrackBar::Preferred() const { return vertical_ ? SIZE{Scale(32), Scale(150)} : SIZE{Scale(150), Scale(32)}; }

void TrackBar::Changed(bool byUser) {
  if (OnChange) OnChange();
  if (byUser && OnMoved) OnMoved();
}

LRESULT TrackBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = Control::WindowProc(message, wParam, lParam);
  // The bar tells its parent of moves by scroll messages, which a form does not hand on; so its own messages are
  // watched for any that may have moved the thumb.
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_TIMER:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
    case TBM_SETPOS:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
      if (const int now = Position(); now != last_) {
        last_ = now;
        Changed(message < TBM_SETPOS || message > TBM_SETRANGEMAX);
      }
      break;
  }
  return result;
}

}  // namespace ui
