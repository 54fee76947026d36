// Pictures that the tests of the drawn components make and read.
#pragma once

#include <string>
#include <vector>

#include "components/bitmap.h"
#include "ui/window.h"

namespace test {

// What a window paints, as the screen would show it.
components::Bitmap Painted(const ui::Window& window);
// What the screen shows of a window's client area right now.
components::Bitmap OnScreen(const ui::Window& window);

struct Frame {
  COLORREF top, bottom;
};
// Writes a vertical strip of frames, each a rounded button face that fades from `top` to `bottom`, with transparent
// corners, as a skin would hold it.
void WriteStrip(const std::wstring& file, int width, int frameHeight, const std::vector<Frame>& frames);
// Writes a round icon of `size` pixels: a coloured disc with a white tick, on a transparent ground.
void WriteIcon(const std::wstring& file, int size, COLORREF colour);

// Rows [first, last] that hold pixels other than `ground`, in runs separated by at least one empty row.
struct Band {
  int first, last;
};
std::vector<Band> InkBands(const components::Bitmap& picture, const RECT& area, COLORREF ground);
// The leftmost and rightmost column with ink in rows [band.first, band.last]; -1 when there is none.
std::pair<int, int> InkColumns(const components::Bitmap& picture, const Band& band, COLORREF ground);
int CountPixels(const components::Bitmap& picture, const RECT& area, COLORREF colour);

}  // namespace test
