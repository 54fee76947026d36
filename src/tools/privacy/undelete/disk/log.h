// The engine's log: every line so far, kept in memory, and handed to whoever listens. The engine writes no file.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace undelete {

enum class LogType { Debug, Information, Warning, Error };

class Logger {
 public:
  using Subscriber = std::function<void(LogType type, const std::wstring& line)>;

  // `now` gives the date and time that begin each line, as the user reads them.
  explicit Logger(std::function<std::wstring()> now) : now_(std::move(now)) {}

  // Any thread may log; subscribers are called on the thread that logs, outside the lock.
  void Log(LogType type, std::wstring_view message);
  size_t Subscribe(Subscriber subscriber);
  void Unsubscribe(size_t id);
  std::vector<std::wstring> Lines() const;

 private:
  std::function<std::wstring()> now_;
  mutable std::mutex mutex_;
  std::vector<std::wstring> lines_;
  std::vector<std::pair<size_t, Subscriber>> subscribers_;
  size_t nextId_ = 1;
};

}  // namespace undelete
