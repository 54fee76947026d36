#include "formats/crypto.h"

#include <gcrypt.h>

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
  gcry_randomize(into.data(), into.size(), GCRY_STRONG_RANDOM);
}

}  // namespace formats
