#include "spin_edit.h"

#include <algorithm>
#include <cwchar>

namespace lumora {

SpinEdit::Arrows::Arrows(ui::Window& parent) : Control(parent) {
  CreateSystem(UPDOWN_CLASSW, WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0,
               parent.Handle(), {});
}

SIZE SpinEdit::Arrows::Preferred() const { return {ui::Scale(17), height}; }

SpinEdit::SpinEdit(ui::Window& parent, int minimum, int maximum)
    : edit_(parent, ui::Edit::kNumber, 64), arrows_(parent), minimum_(minimum), maximum_(maximum) {
  ::SendMessageW(arrows_.Handle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_.Handle()), 0);
  arrows_.height = edit_.Preferred().cy;
  SetRange(minimum, maximum);
}

void SpinEdit::SetRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
  ::SendMessageW(arrows_.Handle(), UDM_SETRANGE32, static_cast<WPARAM>(minimum_), maximum_);
}

int SpinEdit::Value() const {
  const std::wstring text = edit_.Text();
  wchar_t* end = nullptr;
  const long long value = std::wcstoll(text.c_str(), &end, 10);
  if (end == text.c_str()) return minimum_;
  return static_cast<int>(std::clamp<long long>(value, minimum_, maximum_));
}

void SpinEdit::SetValue(int value) {
  const int kept = std::clamp(value, minimum_, maximum_);
  edit_.SetText(std::to_wstring(kept));
  ::SendMessageW(arrows_.Handle(), UDM_SETPOS32, 0, kept);
}

ui::Box SpinEdit::Layout() { return ui::Row({edit_, arrows_}, 0); }

}  // namespace lumora
