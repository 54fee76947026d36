#include "download.h"

#include "platform/win.h"
// After <windows.h>.
#include <wininet.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "formats/strings.h"
#include "platform/files.h"
#include "platform/handle.h"

namespace freshet {
namespace {

constexpr wchar_t kAgent[] = L"Tolvane-Web-Update";
// A read returns only when it has all that it asked for or the body ends, so the progress moves in steps of this
// size. Smaller reads cost more than the bytes under some systems: 1 KiB reads took ten times as long.
constexpr size_t kReadSize = 64 * 1024;
// Reads are handed over in blocks of up to this size, which keeps the hand-overs few.
constexpr size_t kBlockSize = 64 * 1024;
// The reader waits when this much has not been written yet.
constexpr size_t kQueueLimit = 64 * kBlockSize;
constexpr DWORD kSampleMs = 100;

// What the reading thread hands the waiting one. The reader only fetches bytes; the file belongs to the waiting
// thread, so that a cancel can drop it at once even when a read hangs in a stalled connection, which closing the
// session does not end everywhere. The reader then ends on its own, whenever its read returns.
struct Channel {
  std::mutex lock;
  std::condition_variable room;
  std::deque<formats::Bytes> blocks;
  size_t queued = 0;
  bool ended = false;
  Downloaded outcome;
  TransferState state;
  std::atomic<bool> cancelled{false};
  // Closing the session closes the request with it.
  HINTERNET session = nullptr;
  platform::Handle ready{::CreateEventW(nullptr, FALSE, FALSE, nullptr)};

  void End(Status why) {
    {
      std::lock_guard hold(lock);
      outcome.why = why;
      ended = true;
      if (session) ::InternetCloseHandle(std::exchange(session, nullptr));
    }
    ::SetEvent(ready.Get());
  }
  void Cancel() {
    std::lock_guard hold(lock);
    cancelled = true;
    if (session) ::InternetCloseHandle(std::exchange(session, nullptr));
    room.notify_all();
  }
};

Status LastError() { return Status(::GetLastError()); }

void Read(const std::shared_ptr<Channel>& channel, const std::wstring& url, uint32_t receiveTimeout) {
  Channel& shared = *channel;
  HINTERNET session = nullptr;
  {
    std::lock_guard hold(shared.lock);
    if (shared.cancelled) return;
    shared.session = session = ::InternetOpenW(kAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  }
  if (!session) return shared.End(LastError());
  DWORD timeout = receiveTimeout;
  ::InternetSetOptionW(session, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
  ::InternetSetOptionW(session, INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof timeout);
  // Always the server's answer, never a copy that a cache kept.
  const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;
  const HINTERNET request = ::InternetOpenUrlW(session, url.c_str(), nullptr, 0, flags, 0);
  if (!request) return shared.End(LastError());
  DWORD status = 0, size = sizeof status;
  if (!::HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) {
    return shared.End(LastError());
  }
  {
    std::lock_guard hold(shared.lock);
    shared.outcome.httpStatus = status;
  }
  // An error page is the server's way of saying that the file is not there.
  if (status < 200 || status > 299) return shared.End(error::NotFound);
  wchar_t lengthText[1024] = {};
  DWORD lengthSize = sizeof lengthText;
  if (::HttpQueryInfoW(request, HTTP_QUERY_CONTENT_LENGTH, lengthText, &lengthSize, nullptr)) {
    if (const auto length = formats::ParseInt(lengthText); length && *length >= 0) {
      std::lock_guard hold(shared.lock);
      shared.state.length = static_cast<uint64_t>(*length);
      shared.state.lengthKnown = true;
    }
  }
  std::vector<uint8_t> piece(kReadSize);
  for (;;) {
    DWORD read = 0;
    if (!::InternetReadFile(request, piece.data(), kReadSize, &read)) return shared.End(LastError());
    if (read == 0) return shared.End({});
    bool wasEmpty;
    {
      std::unique_lock hold(shared.lock);
      shared.room.wait(hold, [&] { return shared.queued < kQueueLimit || shared.cancelled; });
      if (shared.cancelled) return;
      wasEmpty = shared.blocks.empty();
      if (wasEmpty || shared.blocks.back().size() + read > kBlockSize) {
        shared.blocks.emplace_back().reserve(kBlockSize);
      }
      shared.blocks.back().insert(shared.blocks.back().end(), piece.begin(), piece.begin() + read);
      shared.queued += read;
    }
    // The waiting thread looks again within its sampling time anyway; it is woken only for the first block.
    if (wasEmpty) ::SetEvent(shared.ready.Get());
  }
}

}  // namespace

Downloaded DownloadFile(std::wstring_view url, std::wstring_view fileName, const DownloadOptions& options) {
  auto channel = std::make_shared<Channel>();
  std::thread reader(
      [channel, url = std::wstring(url), timeout = options.receiveTimeoutMs] { Read(channel, url, timeout); });
  std::optional<platform::AtomicFile> file;
  formats::Sha256 hash;
  TransferState state;
  Status written;
  const HANDLE ready = channel->ready.Get();
  for (;;) {
    std::deque<formats::Bytes> blocks;
    bool ended;
    {
      std::lock_guard hold(channel->lock);
      blocks.swap(channel->blocks);
      channel->queued = 0;
      ended = channel->ended;
      const uint64_t total = state.total;
      state = channel->state;
      state.total = total;
    }
    channel->room.notify_all();
    if (!blocks.empty() && !file && written && !(state.lengthKnown && state.length > options.limit)) {
      auto created = platform::AtomicFile::Create(fileName);
      if (created) {
        file.emplace(std::move(*created));
      } else {
        written = created.Error();
      }
    }
    // A declared length over the limit fails before anything is written; an undeclared one as it passes it.
    if (state.lengthKnown && state.length > options.limit) written = error::TooLarge;
    for (const formats::Bytes& block : blocks) {
      if (!written) break;
      if (state.total + block.size() > options.limit) {
        written = error::TooLarge;
        break;
      }
      written = file->Write(block);
      hash.Update(block);
      state.total += block.size();
    }
    if (!written || ended) break;
    if (options.wait) {
      if (!options.wait(state)) {
        channel->Cancel();
        reader.detach();
        Downloaded cancelled;
        cancelled.result = DownloadResult::kCancelled;
        cancelled.why = error::Cancelled;
        return cancelled;
      }
      ::MsgWaitForMultipleObjects(1, &ready, FALSE, kSampleMs, QS_ALLINPUT);
    } else {
      ::WaitForSingleObject(ready, INFINITE);
    }
  }

  Downloaded outcome;
  if (!written) {
    // The reader may still be waiting for room or for the network; it ends on its own.
    channel->Cancel();
    reader.detach();
    outcome.why = written;
    return outcome;
  }
  reader.join();
  outcome = channel->outcome;
  outcome.size = state.total;
  if (!outcome.why) return outcome;
  // A connection that ends early looks like the end of the body; only the declared length tells them apart.
  if (state.lengthKnown && state.total != state.length) {
    outcome.why = error::EndOfFile;
    return outcome;
  }
  outcome.sha256 = hash.Finish();
  if (options.expected && *options.expected != outcome.sha256) {
    outcome.why = error::Checksum;
    return outcome;
  }
  // An empty body still makes a file.
  if (!file) {
    auto created = platform::AtomicFile::Create(fileName);
    if (!created) return outcome.why = created.Error(), outcome;
    file.emplace(std::move(*created));
  }
  if (const Status committed = file->Commit(); !committed) {
    outcome.why = committed;
    return outcome;
  }
  outcome.result = DownloadResult::kDone;
  return outcome;
}

}  // namespace freshet
