// Results that a worker hands to the GUI thread in batches, so that neither waits for the other per item.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/thread.h"

namespace platform {

template <class Item>
class Batches {
 public:
  using Deliver = std::function<void(std::vector<Item>&&)>;
  // `deliver` runs on the GUI thread. It must outlive the worker, which Worker::WaitFor ensures for tasks handed
  // over before the worker's end.
  explicit Batches(Deliver deliver, size_t size = 256,
                   std::chrono::milliseconds interval = std::chrono::milliseconds(100))
      : deliver_(std::make_shared<Deliver>(std::move(deliver))), size_(size), interval_(interval) {}
  ~Batches() { Flush(); }
  Batches(const Batches&) = delete;

  void Add(Item item) {
    pending_.push_back(std::move(item));
    const auto now = std::chrono::steady_clock::now();
    if (pending_.size() >= size_ || now - last_ >= interval_) Flush();
  }
  void Flush() {
    last_ = std::chrono::steady_clock::now();
    if (pending_.empty()) return;
    GuiQueue::Post([deliver = deliver_, items = std::move(pending_)]() mutable { (*deliver)(std::move(items)); });
    pending_ = {};
  }

 private:
  std::shared_ptr<Deliver> deliver_;
  size_t size_;
  std::chrono::milliseconds interval_;
  std::vector<Item> pending_;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace platform
