#include "download.h"

#include "platform/win.h"
// After <windows.h>.
#include <wininet.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "formats/strings.h"
#include "platform/files.h"
#include "platform/handle.h"

namespace freshet {
namespace {

constexpr wchar_t kAgent[] = L"Tolvane-Web-Update";
// Large enough that the calls cost little beside the bytes; a cancel still takes effect within one block.
constexpr size_t kBlockSize = 64 * 1024;
constexpr DWORD kSampleMs = 100;

// What the reading thread and the waiting thread share.
struct Shared {
  std::atomic<uint64_t> total{0};
  std::atomic<bool> cancelled{false};
  std::mutex lock;
  // Set while open; a cancel closes the session, which ends a read that waits for bytes. Closing the session closes
  // the request with it.
  HINTERNET session = nullptr;
  TransferState state;
  Downloaded outcome;
};

Status LastError() { return Status(::GetLastError()); }

void Close(Shared& shared) {
  std::lock_guard hold(shared.lock);
  if (shared.session) ::InternetCloseHandle(std::exchange(shared.session, nullptr));
}

void Read(Shared& shared, std::wstring url, std::wstring fileName, const DownloadOptions& options) {
  Downloaded& outcome = shared.outcome;
  {
    std::lock_guard hold(shared.lock);
    if (shared.cancelled) return;
    shared.session = ::InternetOpenW(kAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (!shared.session) {
      outcome.why = LastError();
      return;
    }
    DWORD timeout = options.receiveTimeoutMs;
    ::InternetSetOptionW(shared.session, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
    ::InternetSetOptionW(shared.session, INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof timeout);
  }
  HINTERNET session = shared.session;
  // Always the server's answer, never a copy that a cache kept.
  const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;
  HINTERNET request = ::InternetOpenUrlW(session, url.c_str(), nullptr, 0, flags, 0);
  if (!request) {
    outcome.why = shared.cancelled ? error::Cancelled : LastError();
    return;
  }
  DWORD status = 0, size = sizeof status;
  if (!::HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) {
    outcome.why = LastError();
    return;
  }
  outcome.httpStatus = status;
  if (status < 200 || status > 299) {
    outcome.why = error::NotFound;
    return;
  }
  wchar_t lengthText[1024] = {};
  DWORD lengthSize = sizeof lengthText;
  if (::HttpQueryInfoW(request, HTTP_QUERY_CONTENT_LENGTH, lengthText, &lengthSize, nullptr)) {
    if (const auto length = formats::ParseInt(lengthText); length && *length >= 0) {
      std::lock_guard hold(shared.lock);
      shared.state.length = static_cast<uint64_t>(*length);
      shared.state.lengthKnown = true;
    }
  }
  auto file = platform::AtomicFile::Create(fileName);
  if (!file) {
    outcome.why = file.Error();
    return;
  }
  formats::Sha256 hash;
  formats::Bytes block(kBlockSize);
  uint64_t total = 0;
  for (;;) {
    if (shared.cancelled) return;
    DWORD read = 0;
    if (!::InternetReadFile(request, block.data(), static_cast<DWORD>(block.size()), &read)) {
      outcome.why = shared.cancelled ? error::Cancelled : LastError();
      return;
    }
    if (read == 0) break;
    const formats::ByteView piece(block.data(), read);
    if (const Status written = file->Write(piece); !written) {
      outcome.why = written;
      return;
    }
    hash.Update(piece);
    total += read;
    shared.total = total;
  }
  outcome.size = total;
  // A connection that ends early looks like the end of the body; only the declared length tells them apart.
  if (shared.state.lengthKnown && total != shared.state.length) {
    outcome.why = error::EndOfFile;
    return;
  }
  outcome.sha256 = hash.Finish();
  if (options.expected && *options.expected != outcome.sha256) {
    outcome.why = error::Checksum;
    return;
  }
  if (shared.cancelled) return;
  if (const Status committed = file->Commit(); !committed) {
    outcome.why = committed;
    return;
  }
  outcome.result = DownloadResult::kDone;
}

}  // namespace

Downloaded DownloadFile(std::wstring_view url, std::wstring_view fileName, const DownloadOptions& options) {
  Shared shared;
  platform::Handle done(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::thread reader([&shared, &done, &options, url = std::wstring(url), file = std::wstring(fileName)] {
    Read(shared, url, file, options);
    Close(shared);
    ::SetEvent(done.Get());
  });
  const HANDLE event = done.Get();
  if (!options.wait) ::WaitForSingleObject(event, INFINITE);
  while (::MsgWaitForMultipleObjects(1, &event, FALSE, kSampleMs, QS_ALLINPUT) != WAIT_OBJECT_0) {
    if (shared.cancelled) continue;
    TransferState state;
    {
      std::lock_guard hold(shared.lock);
      state = shared.state;
    }
    state.total = shared.total;
    if (!options.wait(state)) {
      shared.cancelled = true;
      Close(shared);
    }
  }
  reader.join();
  if (shared.cancelled) {
    Downloaded cancelled;
    cancelled.result = DownloadResult::kCancelled;
    cancelled.why = error::Cancelled;
    return cancelled;
  }
  return shared.outcome;
}

}  // namespace freshet
