#include <fstream>

#include "formats/signature.h"
#include "formats/strings.h"
#include "host/host.h"

namespace formats {
namespace {

const std::string kMakeUpdate = SOURCE_DIR "/scripts/make-update ";

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

Bytes FromHex(std::string_view hex) { return *ParseHexBytes(std::wstring(hex.begin(), hex.end())); }

template <size_t N>
std::array<uint8_t, N> Fixed(std::string_view hex) {
  const Bytes bytes = FromHex(hex);
  std::array<uint8_t, N> fixed;
  std::copy(bytes.begin(), bytes.end(), fixed.begin());
  return fixed;
}

TEST(Sha256, MatchesOpensslWhateverTheFeeding) {
  test::HostFolder folder;
  EXPECT_EQ(Narrow(HexText(HashSha256(AsBytes("abc")))),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  for (const size_t length : {0, 1, 55, 56, 64, 65, 100'000}) {
    const Bytes input = test::RandomBytes(length, static_cast<unsigned>(length));
    test::WriteHostFile(folder / "input", input);
    const std::string openssl = folder.Run("openssl dgst -sha256 -r input | cut -d' ' -f1 | tr -d '\\n'");
    EXPECT_EQ(Narrow(HexText(HashSha256(input))), openssl) << length;
    Sha256 pieces;
    for (size_t at = 0; at < length; at += 63)
      pieces.Update(ByteView(input).subspan(at, std::min<size_t>(63, length - at)));
    EXPECT_EQ(Narrow(HexText(pieces.Finish())), openssl) << length;
  }
}

TEST(Ed25519, AcceptsThePublishedVectorsAndRefusesEveryChangedBit) {
  struct Vector {
    std::string_view key, message, signature;
  };
  // The first two vectors of the standard that defines the scheme: an empty message and a single byte.
  const Vector vectors[] = {
      {"d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
       "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe"
       "24655141438e7a100b"},
      {"3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
       "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302a"
       "eeb00d291612bb0c00"},
  };
  for (const Vector& vector : vectors) {
    const auto key = Fixed<32>(vector.key);
    const Bytes message = FromHex(vector.message);
    const auto signature = Fixed<64>(vector.signature);
    EXPECT_TRUE(VerifyEd25519(key, message, signature)) << vector.key;
    for (size_t bit = 0; bit < signature.size() * 8; bit += 37) {
      auto changed = signature;
      changed[bit / 8] ^= static_cast<uint8_t>(1 << bit % 8);
      EXPECT_FALSE(VerifyEd25519(key, message, changed)) << bit;
    }
    auto otherKey = key;
    otherKey[5] ^= 1;
    EXPECT_FALSE(VerifyEd25519(otherKey, message, signature));
    Bytes longer = message;
    longer.push_back(0);
    EXPECT_FALSE(VerifyEd25519(key, longer, signature));
  }
}

// The script that publishers use, with openssl as the signer: what it makes, we accept; any change, we refuse.
TEST(SignedText, AcceptsWhatThePublishingScriptMakesAndNothingAltered) {
  test::HostFolder folder;
  for (const char* file : {"setup.exe", "data.zip", "languages.zip"}) {
    std::ofstream(folder / file) << file;
  }
  const std::string keyLine = folder.Run(kMakeUpdate + "key keys/update.pem");
  ASSERT_TRUE(keyLine.starts_with("PublicKey="));
  const auto key = ParsePublicKey(std::wstring(keyLine.begin() + 10, keyLine.end()));
  ASSERT_TRUE(key);
  folder.Run(kMakeUpdate + "sign keys/update.pem . http://127.0.0.1:1/u/ 2.0 7 2024-05-01");
  const Bytes file = test::ReadHostFile(folder / "version.ini");

  const auto body = VerifySignedText(file, *key);
  ASSERT_TRUE(body);
  const std::string_view text = AsChars(*body);
  EXPECT_TRUE(text.starts_with("[Version]\r\nProVersion=2.0\r\n"));
  EXPECT_EQ(text.find("[Signature]"), std::string_view::npos);
  const Bytes setup = test::ReadHostFile(folder / "setup.exe");
  EXPECT_NE(text.find("ProSha256=" + Narrow(HexText(HashSha256(setup)))), std::string_view::npos);

  // Each changed byte, whether in the text or in the signature, is refused one way or the other.
  test::ForEachMutation(file, 300, [&](ByteView damaged) {
    if (std::ranges::equal(damaged, file)) return;
    const auto verified = VerifySignedText(damaged, *key);
    // A blank added or dropped after the signature changes nothing that is trusted.
    if (verified) {
      EXPECT_TRUE(std::ranges::equal(*verified, *body));
    }
  });
  const std::string whole(AsChars(file));
  struct Case {
    const char* what;
    std::string file;
    Status expected;
  };
  const Case cases[] = {
      {"a key added after the signature", whole + "ProVersion=9\r\n", error::InvalidData},
      {"a text changed before it", "[Version]\r\nProVersion=2.1" + whole.substr(25), error::Checksum},
      {"no signature", whole.substr(0, whole.find("[Signature]")), error::InvalidData},
      {"a short signature", whole.substr(0, whole.size() - 4) + "\r\n", error::InvalidData},
      {"the section inside a line", "x" + whole, error::Checksum},
      {"empty", "", error::InvalidData},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(VerifySignedText(AsBytes(each.file), *key).Error(), each.expected) << each.what;
  }
  auto otherKey = *key;
  otherKey[0] ^= 0x80;
  EXPECT_EQ(VerifySignedText(file, otherKey).Error(), error::Checksum);
}

}  // namespace
}  // namespace formats
