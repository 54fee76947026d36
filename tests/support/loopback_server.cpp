#include "support/loopback_server.h"

#include <winsock2.h>

#include <algorithm>

namespace test {
namespace {

bool SendAll(SOCKET socket, const char* data, size_t size) {
  while (size > 0) {
    const int sent = ::send(socket, data, static_cast<int>(std::min<size_t>(size, 1 << 16)), 0);
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

const char* Reason(int status) { return status == 200 ? "OK" : status == 404 ? "Not Found" : "Error"; }

}  // namespace

LoopbackServer::LoopbackServer() {
  WSADATA data;
  ::WSAStartup(MAKEWORD(2, 2), &data);
  const SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::listen(listener, 16);
  int size = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
  port_ = ::ntohs(address.sin_port);
  listener_ = listener;
  acceptor_ = std::thread([this] { Accept(); });
}

LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard hold(lock_);
    ending_ = true;
  }
  released_.notify_all();
  ::closesocket(static_cast<SOCKET>(listener_));
  acceptor_.join();
  for (std::thread& connection : connections_) connection.join();
  ::WSACleanup();
}

void LoopbackServer::Serve(const std::string& path, struct Answer answer) {
  std::lock_guard hold(lock_);
  answers_[path] = std::make_shared<const struct Answer>(std::move(answer));
  // A new stall waits for a new release.
  release_ = false;
}

std::wstring LoopbackServer::Url(const std::string& path) const {
  return L"http://127.0.0.1:" + std::to_wstring(port_) + std::wstring(path.begin(), path.end());
}

int LoopbackServer::Requests(const std::string& path) const {
  std::lock_guard hold(lock_);
  const auto found = requests_.find(path);
  return found == requests_.end() ? 0 : found->second;
}

int LoopbackServer::AllRequests() const {
  std::lock_guard hold(lock_);
  int all = 0;
  for (const auto& [path, count] : requests_) all += count;
  return all;
}

bool LoopbackServer::Stalled() const {
  std::lock_guard hold(lock_);
  return stalled_ > 0;
}

void LoopbackServer::Release() {
  {
    std::lock_guard hold(lock_);
    release_ = true;
  }
  released_.notify_all();
}

void LoopbackServer::Accept() {
  for (;;) {
    const SOCKET socket = ::accept(static_cast<SOCKET>(listener_), nullptr, nullptr);
    if (socket == INVALID_SOCKET) return;
    std::lock_guard hold(lock_);
    if (ending_) {
      ::closesocket(socket);
      return;
    }
    connections_.emplace_back([this, socket] { Respond(socket); });
  }
}

void LoopbackServer::Respond(uintptr_t handle) {
  const auto socket = static_cast<SOCKET>(handle);
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    const int got = ::recv(socket, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<size_t>(got));
  }
  const size_t start = request.find(' ') + 1, end = request.find(' ', start);
  const std::string path = start == 0 || end == std::string::npos ? "" : request.substr(start, end - start);
  std::shared_ptr<const struct Answer> answer;
  {
    std::lock_guard hold(lock_);
    ++requests_[path];
    if (const auto found = answers_.find(path); found != answers_.end()) answer = found->second;
  }
  if (!answer) answer = std::make_shared<const struct Answer>(404, "<html><body>Not found</body></html>");

  const std::string length =
      answer->declareLength ? "\r\nContent-Length: " + std::to_string(answer->body.size()) : std::string();
  const std::string head = "HTTP/1.1 " + std::to_string(answer->status) + " " + Reason(answer->status) + length +
                           "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
  size_t send = answer->body.size();
  if (answer->cutAfter) send = std::min(send, *answer->cutAfter);
  if (answer->stallAfter) send = std::min(send, *answer->stallAfter);
  bool sent = SendAll(socket, head.data(), head.size()) && SendAll(socket, answer->body.data(), send);
  if (sent && answer->stallAfter) {
    std::unique_lock hold(lock_);
    ++stalled_;
    released_.wait(hold, [this] { return release_ || ending_; });
    --stalled_;
    const bool ending = ending_;
    hold.unlock();
    sent = !ending && SendAll(socket, answer->body.data() + send, answer->body.size() - send);
  }
  ::shutdown(socket, SD_SEND);
  ::closesocket(socket);
}

}  // namespace test
