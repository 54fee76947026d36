// One download through WinInet into a file, with its SHA-256. The reading runs on a thread of its own, so that a
// stalled connection cannot hold up the window: the caller's thread serves its messages meanwhile, and a cancel
// closes the connection under the read.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "formats/result.h"
#include "formats/signature.h"

namespace freshet {

// The numbers are those that callers of the updater have always seen.
enum class DownloadResult { kFailed = 0, kDone = 1, kCancelled = 2 };

// Assumed when the server does not say how long the body is.
inline constexpr uint64_t kAssumedLength = 7340032;
// The most that a download may bring: far above any installer or package of the suite, far below a full disk.
inline constexpr uint64_t kDownloadLimit = uint64_t{512} << 20;
// The most that the version file may hold, as it arrives and as it is read again.
inline constexpr uint64_t kVersionFileLimit = uint64_t{1} << 20;

struct TransferState {
  uint64_t total = 0;
  // The declared length, or kAssumedLength.
  uint64_t length = kAssumedLength;
  bool lengthKnown = false;
};

struct DownloadOptions {
  // Called on the caller's thread a few times a second while the download runs; false cancels it.
  std::function<bool(const TransferState&)> wait;
  // When given, a body with another SHA-256 is a failure too, and never appears as the file.
  std::optional<formats::Sha256Digest> expected;
  // How long a read may wait for the next bytes before the download fails.
  uint32_t receiveTimeoutMs = 60'000;
  // A body that is declared or grows longer than this fails with error::TooLarge as soon as that is known.
  uint64_t limit = kDownloadLimit;
};

struct Downloaded {
  DownloadResult result = DownloadResult::kFailed;
  // Why it failed: the system's code, error::NotFound for an HTTP error status, error::EndOfFile for a body shorter
  // than declared, error::Checksum for one that is not the expected one, error::TooLarge for one over the limit.
  Status why;
  uint32_t httpStatus = 0;
  uint64_t size = 0;
  formats::Sha256Digest sha256{};
};

// The file appears only whole: a failed or cancelled download leaves what was there before, and no part of the new
// body. An error status of the server is a failure, whatever page it sends along.
Downloaded DownloadFile(std::wstring_view url, std::wstring_view fileName, const DownloadOptions& options);

}  // namespace freshet
