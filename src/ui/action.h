// Actions: one command that buttons, menu items and tool buttons share, with a rule for when it can run.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {

class Action {
 public:
  explicit Action(std::wstring caption = {}) : caption_(std::move(caption)) {}
  Action(const Action&) = delete;

  void OnExecute(std::function<void()> execute) { execute_ = std::move(execute); }
  // Asked after every command and a few times a second; controls bound to the action follow it.
  void EnabledWhile(std::function<bool()> rule) { rule_ = std::move(rule); }
  void SetCaption(std::wstring caption);
  const std::wstring& Caption() const { return caption_; }
  void SetHint(std::wstring hint) { hint_ = std::move(hint); }
  const std::wstring& Hint() const { return hint_; }

  bool Enabled() const { return !rule_ || rule_(); }
  // Runs the action when its rule allows it.
  void Execute();
  // Tells the bound controls about the caption and the rule.
  void Update();
  // For controls: called with (enabled, caption) whenever either may have changed.
  void Bind(std::function<void(bool, const std::wstring&)> follower);

 private:
  std::wstring caption_, hint_;
  std::function<void()> execute_;
  std::function<bool()> rule_;
  std::vector<std::function<void(bool, const std::wstring&)>> followers_;
};

}  // namespace ui
