// A text of the skinned windows: a real window whose caption is its text, drawn straight onto the part of the
// skin's picture that lies under it.
#pragma once

#include "components/bitmap.h"
#include "ui/window.h"

namespace integrator {

class SkinText : public ui::Control {
 public:
  // `backdrop` is the picture of the parent's whole client area; it must live as long as the text.
  SkinText(ui::Window& parent, const components::Bitmap& backdrop, HFONT font, COLORREF colour);
  SIZE Preferred() const override;
  void SetColour(COLORREF colour);
  // A text wider than its place ends in "...".
  void SetBoundsAt(int x, int y, int width, int height);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC dc) const;
  const components::Bitmap& backdrop_;
  HFONT font_;
  COLORREF colour_;
};

}  // namespace integrator
