#include "ui/status_bar.h"

#include <algorithm>
#include <numeric>

#include "ui/app.h"

namespace ui {

StatusBar::StatusBar(Window& parent) : CellControl(parent) {
  // The grip resizes the form, so only a resizable one gets it.
  const bool grip = ::GetWindowLongW(parent.Handle(), GWL_STYLE) & WS_THICKFRAME;
  CreateSystem(STATUSCLASSNAMEW, WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | (grip ? SBARS_SIZEGRIP : 0),
               0, parent.Handle(), {});
}

void StatusBar::SetParts(std::vector<int> widths) {
  std::vector<std::wstring> texts;
  for (size_t part = 0; part < widths_.size(); ++part) texts.push_back(PartText(part));
  widths_ = widths.empty() ? std::vector<int>{kStretch} : std::move(widths);
  Replace();
  if (!Placed()) PlaceContents({}, ClientRect());
  for (size_t part = 0; part < texts.size() && part < widths_.size(); ++part) SetPartText(part, texts[part]);
}

void StatusBar::SetPartText(size_t part, std::wstring_view text) {
  ::SendMessageW(Handle(), SB_SETTEXTW, part, reinterpret_cast<LPARAM>(std::wstring(text).c_str()));
}

std::wstring StatusBar::PartText(size_t part) const {
  const auto length = LOWORD(::SendMessageW(Handle(), SB_GETTEXTLENGTHW, part, 0));
  std::wstring text(length + 1, L'\0');
  ::SendMessageW(Handle(), SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return text;
}

SIZE StatusBar::Preferred() const {
  long fixed = 0;
  for (int width : widths_) fixed += width == kStretch ? Scale(60) : Scale(width);
  return {fixed, MeasureText(L"", GetFont()).cy + Scale(8)};
}

void StatusBar::PlaceContents(const RECT&, const RECT& kept) {
  const long width = kept.right - kept.left;
  long fixed = 0;
  int stretching = 0;
  for (int each : widths_) {
    fixed += each == kStretch ? 0 : Scale(each);
    stretching += each == kStretch;
  }
  const long left = std::max(0L, width - fixed);
  std::vector<int> edges;
  long at = 0;
  for (int each : widths_) {
    at += each == kStretch ? left / std::max(1, stretching) : Scale(each);
    edges.push_back(static_cast<int>(at));
  }
  // The last part runs to the end, under the grip.
  edges.back() = -1;
  ::SendMessageW(Handle(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

}  // namespace ui
