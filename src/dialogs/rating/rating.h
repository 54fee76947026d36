// How a rating of 0 to 100 is shown: the bar in a list cell, and the band of words and picture in the information
// panel. The higher the rating, the less the program is needed: 0 is a part of Windows, and from 61 on the one-click
// pass offers to switch a startup entry off. Below 0 means not rated.
#pragma once

#include <string_view>

#include "foundation/language.h"
#include "platform/win.h"

namespace dialogs {

struct PanelBand {
  // 1 (needed) to 5 (should not run); "not rated" shares the middle picture.
  int picture;
  foundation::TextId words;
  // The icon of Ostrel's set for the picture.
  std::wstring_view icon;
};
// 80 and above, 60, 40, below 0, 20, and the rest.
PanelBand PanelBandOf(int rating);

// A frame over the cell, a little in from its top and bottom, filled in green, and from its left edge the share of
// the rating in red. Nothing for a rating below 0.
void PaintRatingBar(HDC dc, const RECT& cell, int rating);

}  // namespace dialogs
