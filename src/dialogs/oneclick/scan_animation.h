// The animation that runs while a pass works: a ring of dots with one bright dot going round, drawn at any scale.
#pragma once

#include "ui/window.h"

namespace dialogs {

class ScanAnimation : public ui::Control {
 public:
  // `size` in 96-dpi pixels.
  ScanAnimation(ui::Window& parent, int size = 32);
  SIZE Preferred() const override;
  void Play();
  void Stop();
  bool Playing() const { return playing_; }
  int Frame() const { return frame_; }
  // The background behind the dots.
  void SetBackColour(COLORREF colour);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC dc) const;
  int size_;
  int frame_ = 0;
  bool playing_ = false;
  COLORREF back_;
};

}  // namespace dialogs
