#include "formats/crypto.h"

#include <gcrypt.h>

#include <algorithm>
#include <mutex>

namespace formats {

void StartCrypto() {
  static std::once_flag started;
  std::call_once(started, [] {
    gcry_check_version(nullptr);
    // Keys live only as long as one file takes; locked memory would be a limit without a gain worth it here.
    gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
    gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
  });
}

void StrongRandom(std::span<uint8_t> into) {
  StartCrypto();
  // Each request of the generator costs about as much as a few kilobytes of output, and a backup archive asks for
  // twelve bytes per file; so small requests are served from one larger draw. A byte is handed out once and wiped.
  static constexpr size_t kPoolSize = 4096;
  static std::mutex lock;
  static uint8_t pool[kPoolSize];
  static size_t left = 0;
  if (into.size() > kPoolSize / 4) {
    gcry_randomize(into.data(), into.size(), GCRY_STRONG_RANDOM);
    return;
  }
  std::lock_guard hold(lock);
  if (left < into.size()) {
    gcry_randomize(pool, kPoolSize, GCRY_STRONG_RANDOM);
    left = kPoolSize;
  }
  uint8_t* from = pool + kPoolSize - left;
  std::copy(from, from + into.size(), into.begin());
  std::fill(from, from + into.size(), uint8_t{0});
  left -= into.size();
}

}  // namespace formats
