// Shows a worker's Progress in a label and a bar, sampled a few times a second.
#pragma once

#include "platform/progress.h"
#include "ui/controls.h"

namespace ui {

using platform::StatusRule;
// `charsPerLine` is how many "A"s fit the label.
std::wstring ShortenStatus(std::wstring_view text, int charsPerLine, StatusRule rule);
int CharsPerLine(const Label& label);

class ProgressView {
 public:
  // Either control may be absent. The view samples until it is destroyed; Show() samples at once.
  ProgressView(Window& owner, platform::Progress& progress, Label* label, ProgressBar* bar, StatusRule rule,
               UINT timerId = 0x7A10);
  ~ProgressView();
  ProgressView(const ProgressView&) = delete;
  void Show();

 private:
  Window& owner_;
  platform::Progress& progress_;
  Label* label_;
  ProgressBar* bar_;
  StatusRule rule_;
  UINT timerId_;
  unsigned shown_ = ~0u;
};

}  // namespace ui
