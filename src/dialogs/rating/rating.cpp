#include "dialogs/rating/rating.h"

#include <algorithm>

#include "dialogs/rating/texts.h"
#include "platform/handle.h"
#include "ui/app.h"

namespace dialogs {

PanelBand PanelBandOf(int rating) {
  if (rating >= 80) return {5, text::RatingUnwanted, L"rating5"};
  if (rating >= 60) return {4, text::BandNotNeeded, L"rating4"};
  if (rating >= 40) return {3, text::RatingOptional, L"rating3"};
  if (rating < 0) return {3, text::RatingUnknown, L"rating3"};
  if (rating >= 20) return {2, text::BandUseful, L"rating2"};
  return {1, text::RatingNeeded, L"rating1"};
}

void PaintRatingBar(HDC dc, const RECT& cell, int rating) {
  if (rating < 0) return;
  RECT frame{cell.left + ui::Scale(2), cell.top + ui::Scale(3), cell.right - ui::Scale(2), cell.bottom - ui::Scale(2)};
  if (frame.right <= frame.left || frame.bottom <= frame.top) return;
  const platform::GdiObject outline(::CreatePen(PS_SOLID, 1, RGB(200, 200, 200)));
  const platform::GdiObject fill(::CreateSolidBrush(RGB(0, 255, 100)));
  const HGDIOBJ oldPen = ::SelectObject(dc, outline.Get()), oldBrush = ::SelectObject(dc, fill.Get());
  ::Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
  const long width = frame.right - frame.left;
  RECT bar = frame;
  bar.right = frame.left + width * std::min(rating, 100) / 100;
  if (bar.right <= bar.left) return;
  const platform::GdiObject red(::CreateSolidBrush(RGB(247, 56, 9)));
  ::FillRect(dc, &bar, static_cast<HBRUSH>(red.Get()));
}

}  // namespace dialogs
