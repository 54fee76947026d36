#include "ui/action.h"

namespace ui {

void Action::SetCaption(std::wstring caption) {
  caption_ = std::move(caption);
  Update();
}

void Action::Execute() {
  if (Enabled() && execute_) execute_();
}

void Action::Update() {
  const bool enabled = Enabled();
  for (const auto& follower : followers_) follower(enabled, caption_);
}

void Action::Bind(std::function<void(bool, const std::wstring&)> follower) {
  followers_.push_back(std::move(follower));
  followers_.back()(Enabled(), caption_);
}

}  // namespace ui
