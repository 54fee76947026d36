// SHA-256 and Ed25519 signatures, through libgcrypt: what proves that a downloaded file comes from the publisher.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/bytes.h"

namespace formats {

using Sha256Digest = std::array<uint8_t, 32>;
using Ed25519Key = std::array<uint8_t, 32>;
using Ed25519Signature = std::array<uint8_t, 64>;

// For content that arrives in pieces.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  void Update(ByteView bytes);
  // Leaves the object to be thrown away.
  Sha256Digest Finish();

 private:
  void* handle_ = nullptr;
};

Sha256Digest HashSha256(ByteView bytes);
// Lower-case hex digits.
std::wstring HexText(ByteView bytes);
// Exactly 2 x N hex digits, blanks around them allowed; nothing otherwise.
std::optional<Sha256Digest> ParseSha256(std::wstring_view hex);
std::optional<Ed25519Key> ParsePublicKey(std::wstring_view hex);

// Whether `signature` over `message` was made with the private half of `key` (pure Ed25519).
bool VerifyEd25519(const Ed25519Key& key, ByteView message, const Ed25519Signature& signature);

// A signed text file is its text followed by a last section that holds the signature of every byte before it:
//   [Signature]
//   Ed25519=<128 hex digits>
// The section must be the file's last, start a line, and hold nothing else. Gives the signed text, which is all
// that a reader may trust; error::InvalidData when the section is missing or malformed, error::Checksum when the
// signature does not hold.
Result<ByteView> VerifySignedText(ByteView file, const Ed25519Key& key);
// The section that ends a signed text, for the tools that make one.
std::string SignatureSection(const Ed25519Signature& signature);

}  // namespace formats
