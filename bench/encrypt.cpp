// Encrypting a 512 MiB file against libgcrypt's Blowfish-CBC over the same bytes in memory plus a flushed plain copy of
// the file, in the same run, and the peak working set against that of a 32 MiB file.
#include <gcrypt.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "formats/crypto.h"
#include "platform/files.h"
// After <windows.h>, which it needs.
#include <psapi.h>
#include "vaultra/encrypting.h"

namespace {

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void MakeFile(const std::wstring& path, uint64_t size) {
  auto file = platform::File::Open(path, platform::File::kCreate);
  std::mt19937_64 random(7);
  std::vector<uint64_t> block(1 << 17);
  for (uint64_t done = 0; file && done < size; done += block.size() * 8) {
    for (uint64_t& word : block) word = random();
    Ignore(file->Write({reinterpret_cast<const uint8_t*>(block.data()), block.size() * 8}));
  }
}

// The system's copy, flushed to the disk as the program's own output files are before they take their names.
void DurableCopy(const std::wstring& from, const std::wstring& to) {
  ::CopyFileW(from.c_str(), to.c_str(), FALSE);
  if (auto copied = platform::File::Open(to, platform::File::kReadWrite)) Ignore(copied->Flush());
}

size_t PeakWorkingSet() {
  PROCESS_MEMORY_COUNTERS counters{sizeof counters};
  ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
  return counters.PeakWorkingSetSize;
}

// The cipher alone, over the same number of bytes in the same chunks, in memory.
double BareCipher(uint64_t size) {
  formats::StartCrypto();
  gcry_cipher_hd_t cipher = nullptr;
  gcry_cipher_open(&cipher, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_CBC, 0);
  const uint8_t key[32] = {1, 2, 3}, iv[8] = {4, 5, 6};
  gcry_cipher_setkey(cipher, key, sizeof key);
  gcry_cipher_setiv(cipher, iv, sizeof iv);
  std::vector<uint8_t> chunk(16'384, 0x5A);
  const double seconds = Seconds([&] {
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
  MakeFile(folder + L"small.bin", 32 << 20);
  if (vaultra::EncryptSource({folder + L"small.bin", L"benchmark"}, nullptr, {}).step != vaultra::Outcome::kDone) {
    return std::puts("the small encryption failed"), 1;
  }
  const size_t smallPeak = PeakWorkingSet();

  const uint64_t size = uint64_t{512} << 20;
  MakeFile(folder + L"large.bin", size);
  const double copy = Seconds([&] { DurableCopy(folder + L"large.bin", folder + L"copy.bin"); });
  const double cipher = BareCipher(size);
  vaultra::Outcome outcome;
  const double encrypt = Seconds([&] {
    outcome = vaultra::EncryptSource({folder + L"large.bin", L"benchmark"}, nullptr, {});
  });
  if (outcome.step != vaultra::Outcome::kDone) return std::puts("the encryption failed"), 1;
  const size_t largePeak = PeakWorkingSet();
  std::printf(
      "encryption of 512 MiB vs Blowfish-CBC plus a flushed plain copy: %.2f (limit 1.2; %.2f s vs %.2f + %.2f s)\n",
      encrypt / (cipher + copy), encrypt, cipher, copy);
  std::printf("peak working set, 512 MiB vs 32 MiB file: %.2f (limit 1.1; %zu vs %zu KiB)\n",
              static_cast<double>(largePeak) / static_cast<double>(smallPeak), largePeak >> 10, smallPeak >> 10);
  return 0;
}
