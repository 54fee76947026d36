#include "formats/signature.h"

#include <gcrypt.h>

#include <algorithm>

#include "formats/crypto.h"
#include "formats/strings.h"

namespace formats {
namespace {

constexpr std::string_view kSectionHead = "[Signature]";
constexpr std::string_view kSignatureKey = "Ed25519=";

template <size_t N>
std::optional<std::array<uint8_t, N>> ParseFixedHex(std::wstring_view hex) {
  const std::wstring trimmed = Trim(hex);
  if (trimmed.size() != 2 * N) return std::nullopt;
  const auto bytes = ParseHexBytes(trimmed);
  if (!bytes || bytes->size() != N) return std::nullopt;
  std::array<uint8_t, N> fixed;
  std::copy(bytes->begin(), bytes->end(), fixed.begin());
  return fixed;
}

// Owns one S-expression.
struct Sexp {
  gcry_sexp_t value = nullptr;
  ~Sexp() { gcry_sexp_release(value); }
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

Sha256::Sha256() {
  StartCrypto();
  gcry_md_hd_t handle = nullptr;
  gcry_md_open(&handle, GCRY_MD_SHA256, 0);
  handle_ = handle;
}

Sha256::~Sha256() { gcry_md_close(static_cast<gcry_md_hd_t>(handle_)); }

void Sha256::Update(ByteView bytes) { gcry_md_write(static_cast<gcry_md_hd_t>(handle_), bytes.data(), bytes.size()); }

Sha256Digest Sha256::Finish() {
  Sha256Digest digest;
  const unsigned char* value = gcry_md_read(static_cast<gcry_md_hd_t>(handle_), GCRY_MD_SHA256);
  std::copy(value, value + digest.size(), digest.begin());
  return digest;
}

Sha256Digest HashSha256(ByteView bytes) {
  Sha256 hash;
  hash.Update(bytes);
  return hash.Finish();
}

std::wstring HexText(ByteView bytes) {
  static constexpr wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring hex;
  hex.reserve(bytes.size() * 2);
  for (const uint8_t byte : bytes) hex += {kDigits[byte >> 4], kDigits[byte & 15]};
  return hex;
}

std::optional<Sha256Digest> ParseSha256(std::wstring_view hex) { return ParseFixedHex<32>(hex); }
std::optional<Ed25519Key> ParsePublicKey(std::wstring_view hex) { return ParseFixedHex<32>(hex); }

bool VerifyEd25519(const Ed25519Key& key, ByteView message, const Ed25519Signature& signature) {
  StartCrypto();
  Sexp publicKey, signed_, data;
  if (gcry_sexp_build(&publicKey.value, nullptr, "(public-key (ecc (curve Ed25519) (flags eddsa) (q %b)))",
                      static_cast<int>(key.size()), key.data()) ||
      gcry_sexp_build(&signed_.value, nullptr, "(sig-val (eddsa (r %b) (s %b)))", 32, signature.data(), 32,
                      signature.data() + 32)) {
    return false;
  }
  // An empty value would be read as a missing one; a byte that is never looked at stands in for it.
  static const uint8_t kNothing = 0;
  const void* bytes = message.empty() ? &kNothing : message.data();
  if (message.size() > 0x7FFFFFFF ||
      gcry_sexp_build(&data.value, nullptr, "(data (flags eddsa) (hash-algo sha512) (value %b))",
                      static_cast<int>(message.size()), bytes)) {
    return false;
  }
  return gcry_pk_verify(signed_.value, data.value, publicKey.value) == 0;
}

Result<ByteView> VerifySignedText(ByteView file, const Ed25519Key& key) {
  const std::string_view text = AsChars(file);
  // The last section head that starts a line.
  size_t head = text.rfind(kSectionHead);
  while (head != std::string_view::npos && head != 0 && text[head - 1] != '\n')
    head = text.rfind(kSectionHead, head - 1);
  if (head == std::string_view::npos) return error::InvalidData;
  std::string_view rest = text.substr(head + kSectionHead.size());
  size_t line = 0;
  while (line < rest.size() && (rest[line] == '\r' || rest[line] == '\n')) ++line;
  if (line == 0) return error::InvalidData;
  rest.remove_prefix(line);
  if (!rest.starts_with(kSignatureKey)) return error::InvalidData;
  rest.remove_prefix(kSignatureKey.size());
  while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
  const auto signature = ParseFixedHex<64>(std::wstring(rest.begin(), rest.end()));
  if (!signature) return error::InvalidData;
  const ByteView body = file.first(head);
  if (!VerifyEd25519(key, body, *signature)) return error::Checksum;
  return body;
}

std::string SignatureSection(const Ed25519Signature& signature) {
  const std::wstring hex = HexText(signature);
  return std::string(kSectionHead) + "\r\n" + std::string(kSignatureKey) + std::string(hex.begin(), hex.end()) + "\r\n";
}

}  // namespace formats
