#include "signing.h"

#include <gcrypt.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "formats/crypto.h"

namespace freshet::publisher {
namespace {

// The value of a token such as "q" or "r" in an S-expression, right-aligned in N bytes.
template <size_t N>
std::array<uint8_t, N> TokenBytes(gcry_sexp_t list, const char* token) {
  std::array<uint8_t, N> bytes{};
  gcry_sexp_t found = gcry_sexp_find_token(list, token, 0);
  size_t size = 0;
  const char* data = found ? gcry_sexp_nth_data(found, 1, &size) : nullptr;
  // A point may come with the byte that says it is compressed.
  if (data && size == N + 1 && static_cast<uint8_t>(data[0]) == 0x40) ++data, --size;
  EXPECT_TRUE(data && size <= N) << token;
  if (data && size <= N) std::copy(data, data + size, bytes.begin() + (N - size));
  gcry_sexp_release(found);
  return bytes;
}

}  // namespace

SigningKey::SigningKey() {
  formats::StartCrypto();
  gcry_sexp_t parameters = nullptr, pair = nullptr;
  EXPECT_EQ(gcry_sexp_build(&parameters, nullptr, "(genkey (ecc (curve Ed25519) (flags eddsa)))"), 0u);
  EXPECT_EQ(gcry_pk_genkey(&pair, parameters), 0u);
  gcry_sexp_t publicKey = gcry_sexp_find_token(pair, "public-key", 0);
  public_ = TokenBytes<32>(publicKey, "q");
  secret_ = gcry_sexp_find_token(pair, "private-key", 0);
  gcry_sexp_release(publicKey);
  gcry_sexp_release(pair);
  gcry_sexp_release(parameters);
}

SigningKey::~SigningKey() { gcry_sexp_release(static_cast<gcry_sexp_t>(secret_)); }

formats::Ed25519Signature SigningKey::Sign(std::string_view message) const {
  static const char kNothing = 0;
  gcry_sexp_t data = nullptr, signature = nullptr;
  EXPECT_EQ(gcry_sexp_build(&data, nullptr, "(data (flags eddsa) (hash-algo sha512) (value %b))",
                            static_cast<int>(message.size()), message.empty() ? &kNothing : message.data()),
            0u);
  EXPECT_EQ(gcry_pk_sign(&signature, data, static_cast<gcry_sexp_t>(secret_)), 0u);
  const auto r = TokenBytes<32>(signature, "r"), s = TokenBytes<32>(signature, "s");
  formats::Ed25519Signature both;
  std::copy(r.begin(), r.end(), both.begin());
  std::copy(s.begin(), s.end(), both.begin() + 32);
  gcry_sexp_release(signature);
  gcry_sexp_release(data);
  return both;
}

std::string SigningKey::SignText(const std::string& text) const { return text + formats::SignatureSection(Sign(text)); }

}  // namespace freshet::publisher
