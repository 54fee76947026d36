// A small HTTP/1.1 server on 127.0.0.1 for tests and benchmarks of downloads: it serves answers that a test sets
// per path, and can send an error page, end a body early, or stall in the middle of one.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace test {

class LoopbackServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    // Bytes of the body that are sent before the connection closes; the whole length is declared all the same.
    std::optional<size_t> cutAfter;
    // Bytes of the body that are sent before the server waits until Release() or its own end.
    std::optional<size_t> stallAfter;
    // Without a declared length the body ends where the connection does.
    bool declareLength = true;
  };

  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;

  // `path` starts with a slash. Paths without an answer get a 404 page.
  void Serve(const std::string& path, Answer answer);
  std::wstring Url(const std::string& path) const;
  int Requests(const std::string& path) const;
  int AllRequests() const;
  // Whether a connection is held in a stall now.
  bool Stalled() const;
  void Release();

 private:
  void Accept();
  void Respond(uintptr_t socket);

  uintptr_t listener_;
  int port_ = 0;
  mutable std::mutex lock_;
  std::condition_variable released_;
  std::map<std::string, std::shared_ptr<const Answer>> answers_;
  std::map<std::string, int> requests_;
  int stalled_ = 0;
  bool release_ = false, ending_ = false;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace test
