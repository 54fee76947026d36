// The status of a running pass: the worker writes it whenever it likes, the window reads it whenever it likes, and
// neither waits for the other.
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

// How a status text longer than its label is shortened; the worker names its rule and the window applies it.
enum class StatusRule {
  kWhole,  // shown as it is
  kText,   // ".." and the end of the text
  kPath,   // the drive, "\.." and the end of the path
};

class Progress {
 public:
  struct State {
    int position = 0;
    std::wstring status;
    // Grows with every change, so that a reader can tell whether anything is new.
    unsigned version = 0;
  };

  void Set(int position, std::wstring_view status) {
    std::lock_guard hold(lock_);
    if (frozen_) return;
    state_.position = position;
    state_.status = status;
    ++state_.version;
  }
  void SetStatus(std::wstring_view status) {
    std::lock_guard hold(lock_);
    if (frozen_) return;
    state_.status = status;
    ++state_.version;
  }
  void SetPosition(int position) {
    std::lock_guard hold(lock_);
    if (frozen_) return;
    state_.position = position;
    ++state_.version;
  }
  // Moves the position on by `step` while it is below `ceiling`.
  void Advance(int step, int ceiling) {
    std::lock_guard hold(lock_);
    if (frozen_ || state_.position >= ceiling) return;
    state_.position = std::min(ceiling, state_.position + step);
    ++state_.version;
  }
  // From now on nothing changes what is shown: a stopped pass leaves its last status.
  void Freeze() {
    std::lock_guard hold(lock_);
    frozen_ = true;
  }
  State Read() const {
    std::lock_guard hold(lock_);
    return state_;
  }

 private:
  mutable std::mutex lock_;
  State state_;
  bool frozen_ = false;
};

}  // namespace platform
