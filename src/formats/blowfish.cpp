#include "formats/blowfish.h"

#include <gcrypt.h>

#include <algorithm>

#include "formats/crypto.h"

namespace formats {

struct BlowfishCbc::Handle {
  gcry_cipher_hd_t cipher = nullptr;
  ~Handle() {
    // Closing zeroes the key schedule before the memory is freed.
    if (cipher) gcry_cipher_close(cipher);
  }
};

Result<BlowfishCbc> BlowfishCbc::Create(ByteView key, ByteView iv, Direction direction) {
  if (key.size() < 4 || key.size() > 56 || iv.size() != kBlowfishBlock) return error::InvalidArgument;
  StartCrypto();
  auto handle = std::make_unique<Handle>();
  if (gcry_cipher_open(&handle->cipher, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_CBC, 0)) return error::NotSupported;
  gcry_cipher_ctl(handle->cipher, GCRYCTL_SET_ALLOW_WEAK_KEY, nullptr, 1);
  // With weak keys allowed, setkey still reports a weak one, but the key is set and the cipher works with it.
  const gcry_error_t keyed = gcry_cipher_setkey(handle->cipher, key.data(), key.size());
  if (keyed && gcry_err_code(keyed) != GPG_ERR_WEAK_KEY) return error::InvalidArgument;
  if (gcry_cipher_setiv(handle->cipher, iv.data(), iv.size())) return error::InvalidArgument;
  return BlowfishCbc(std::move(handle), iv, direction);
}

BlowfishCbc::BlowfishCbc(std::unique_ptr<Handle> handle, ByteView iv, Direction direction)
    : handle_(std::move(handle)), direction_(direction) {
  std::ranges::copy(iv, chain_.begin());
}

BlowfishCbc::BlowfishCbc(BlowfishCbc&&) noexcept = default;
BlowfishCbc& BlowfishCbc::operator=(BlowfishCbc&&) noexcept = default;

BlowfishCbc::~BlowfishCbc() { std::ranges::fill(chain_, 0); }

Status BlowfishCbc::Process(std::span<uint8_t> bytes) {
  if (bytes.empty()) return {};
  if (ended_ || !handle_) return error::InvalidArgument;
  const size_t whole = bytes.size() - bytes.size() % kBlowfishBlock;
  if (whole > 0) {
    const auto blocks = bytes.first(whole);
    const auto last = blocks.last(kBlowfishBlock);
    // The chaining value is the last ciphertext block, which decryption overwrites.
    if (direction_ == Direction::Decrypt) std::ranges::copy(last, chain_.begin());
    const gcry_error_t done = direction_ == Direction::Encrypt
                                  ? gcry_cipher_encrypt(handle_->cipher, blocks.data(), whole, nullptr, 0)
                                  : gcry_cipher_decrypt(handle_->cipher, blocks.data(), whole, nullptr, 0);
    if (done) return error::InvalidData;
    if (direction_ == Direction::Encrypt) std::ranges::copy(last, chain_.begin());
  }
  if (whole == bytes.size()) return {};
  // A short last block: encrypting a zero block in CBC mode, chained from our value, encrypts that value alone.
  ended_ = true;
  std::array<uint8_t, kBlowfishBlock> pad{};
  if (gcry_cipher_setiv(handle_->cipher, chain_.data(), chain_.size()) ||
      gcry_cipher_encrypt(handle_->cipher, pad.data(), pad.size(), nullptr, 0)) {
    return error::InvalidData;
  }
  for (size_t i = whole; i < bytes.size(); ++i) bytes[i] ^= pad[i - whole];
  std::ranges::fill(pad, 0);
  return {};
}

}  // namespace formats
