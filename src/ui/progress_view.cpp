#include "ui/progress_view.h"

#include "platform/files.h"

namespace ui {

std::wstring ShortenStatus(std::wstring_view text, int charsPerLine, StatusRule rule) {
  const size_t room = charsPerLine > 0 ? static_cast<size_t>(charsPerLine) : 0;
  if (rule == StatusRule::kWhole || text.size() <= room) return std::wstring(text);
  if (rule == StatusRule::kText)
    return L".." + std::wstring(text.substr(text.size() - std::min(text.size(), room - 1)));
  const size_t tail = room > 4 ? room - 4 : 0;
  return platform::DriveOf(text) + L"\\.." + std::wstring(text.substr(text.size() - std::min(text.size(), tail)));
}

int CharsPerLine(const Label& label) {
  const SIZE letter = MeasureText(L"A", label.GetFont());
  return letter.cx > 0 ? static_cast<int>(label.ClientRect().right / letter.cx) : 0;
}

ProgressView::ProgressView(Window& owner, platform::Progress& progress, Label* label, ProgressBar* bar, StatusRule rule,
                           UINT timerId)
    : owner_(owner), progress_(progress), label_(label), bar_(bar), rule_(rule), timerId_(timerId) {
  owner_.StartTimer(timerId_, 100, [this] { Show(); });
}

ProgressView::~ProgressView() { owner_.StopTimer(timerId_); }

void ProgressView::Show() {
  const platform::Progress::State state = progress_.Read();
  if (state.version == shown_) return;
  shown_ = state.version;
  if (label_) label_->SetText(ShortenStatus(state.status, CharsPerLine(*label_), rule_));
  if (bar_) bar_->SetPercent(state.position);
}

}  // namespace ui
