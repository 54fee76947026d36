// Encrypting a 512 MiB file against libgcrypt's Blowfish-CBC over the same bytes in memory plus a flushed plain copy of
// the file, in the same run, and the peak working set against that of a 32 MiB file.
#include <gcrypt.h>

#include <cstdio>
#include <string>

#include "bench.h"
#include "formats/crypto.h"
#include "platform/files.h"
#include "vaultra/encrypting.h"

namespace {

// The cipher alone, over the same number of bytes in the same chunks, in memory.
double BareCipher(uint64_t size) {
  formats::StartCrypto();
  gcry_cipher_hd_t cipher = nullptr;
  gcry_cipher_open(&cipher, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_CBC, 0);
  const uint8_t key[32] = {1, 2, 3}, iv[8] = {4, 5, 6};
  gcry_cipher_setkey(cipher, key, sizeof key);
  gcry_cipher_setiv(cipher, iv, sizeof iv);
  std::vector<uint8_t> chunk(16'384, 0x5A);
  const double seconds = bench::Seconds([&] {
    for (uint64_t done = 0; done < size; done += chunk.size()) {
      gcry_cipher_encrypt(cipher, chunk.data(), chunk.size(), nullptr, 0);
    }
  });
  gcry_cipher_close(cipher);
  return seconds;
}

}  // namespace

int main() {
  const std::wstring folder = L"C:\\bench_encrypt\\";
  Ignore(platform::CreateFolders(folder));
  bench::MakeRandomFile(folder + L"small.bin", 32 << 20);
  if (vaultra::EncryptSource({folder + L"small.bin", L"benchmark"}, nullptr, {}).step != vaultra::Outcome::kDone) {
    return std::puts("the small encryption failed"), 1;
  }
  const size_t smallPeak = bench::PeakWorkingSet();

  const uint64_t size = uint64_t{512} << 20;
  bench::MakeRandomFile(folder + L"large.bin", size);
  const double copy = bench::Seconds([&] { bench::DurableCopy(folder + L"large.bin", folder + L"copy.bin"); });
  const double cipher = BareCipher(size);
  vaultra::Outcome outcome;
  const double encrypt = bench::Seconds([&] {
    outcome = vaultra::EncryptSource({folder + L"large.bin", L"benchmark"}, nullptr, {});
  });
  if (outcome.step != vaultra::Outcome::kDone) return std::puts("the encryption failed"), 1;
  const size_t largePeak = bench::PeakWorkingSet();
  std::printf(
      "encryption of 512 MiB vs Blowfish-CBC plus a flushed plain copy: %.2f (limit 1.2; %.2f s vs %.2f + %.2f s)\n",
      encrypt / (cipher + copy), encrypt, cipher, copy);
  std::printf("peak working set, 512 MiB vs 32 MiB file: %.2f (limit 1.1; %zu vs %zu KiB)\n",
              static_cast<double>(largePeak) / static_cast<double>(smallPeak), largePeak >> 10, smallPeak >> 10);
  return 0;
}
