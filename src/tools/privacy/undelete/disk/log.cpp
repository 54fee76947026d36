#include "disk/log.h"

#include <algorithm>

namespace undelete {

void Logger::Log(LogType type, std::wstring_view message) {
  const std::wstring line = L"[" + now_() + L"] " + std::wstring(message);
  std::vector<std::pair<size_t, Subscriber>> subscribers;
  {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
    subscribers = subscribers_;
  }
  for (const auto& [id, subscriber] : subscribers) subscriber(type, line);
}

size_t Logger::Subscribe(Subscriber subscriber) {
  std::lock_guard lock(mutex_);
  subscribers_.emplace_back(nextId_, std::move(subscriber));
  return nextId_++;
}

void Logger::Unsubscribe(size_t id) {
  std::lock_guard lock(mutex_);
  std::erase_if(subscribers_, [&](const auto& entry) { return entry.first == id; });
}

std::vector<std::wstring> Logger::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

}  // namespace undelete
