#include <algorithm>
#include <map>

#include "formats/blowfish.h"
#include "formats/encrypted_file.h"
#include "formats/haval.h"
#include "formats/strings.h"
#include "host/host.h"

namespace formats {
namespace {

const std::string kReference = "python3 " SOURCE_DIR "/tests/formats/reference.py ";
const size_t kLengths[] = {0, 1, 8, 9, 16'385};

std::string HexOf(ByteView bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (const uint8_t byte : bytes) hex += {digits[byte >> 4], digits[byte & 15]};
  return hex;
}

// Windows' code page 1252, as the machines that made most old files had it.
CodePage Cp1252() {
  static const std::map<wchar_t, uint8_t> beyondLatin1 = {
      {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86}, {0x2021, 0x87},
      {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91},
      {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98},
      {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F}};
  return {
      [](std::wstring_view text) -> std::optional<std::string> {
        std::string bytes;
        for (const wchar_t c : text) {
          if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes += static_cast<char>(c);
          } else if (const auto found = beyondLatin1.find(c); found != beyondLatin1.end()) {
            bytes += static_cast<char>(found->second);
          } else {
            return std::nullopt;
          }
        }
        return bytes;
      },
      [](std::string_view bytes) {
        std::wstring text;
        for (const char c : bytes) {
          const auto byte = static_cast<uint8_t>(c);
          const auto found = std::ranges::find_if(beyondLatin1, [&](const auto& each) { return each.second == byte; });
          text += found != beyondLatin1.end() ? found->first : static_cast<wchar_t>(byte);
        }
        return text;
      },
  };
}

// Salt and IV in turn, as a test chooses them.
RandomFill Fixed(Bytes saltAndIv) {
  return [bytes = std::move(saltAndIv), at = size_t{0}](std::span<uint8_t> into) mutable {
    std::copy_n(bytes.begin() + at, into.size(), into.begin());
    at += into.size();
  };
}

Bytes Encrypt(ByteView plain, const EncryptRequest& request, const Bytes& saltAndIv) {
  MemorySource source(plain);
  MemorySink sink;
  EXPECT_TRUE(EncryptFile(source, sink, request, Cp1252(), nullptr, {}, Fixed(saltAndIv)));
  return sink.bytes;
}

Result<Bytes> Decrypt(ByteView file, std::wstring_view password) {
  MemorySource source(file);
  MemorySink sink;
  if (const Status done = DecryptFile(source, sink, password, Cp1252(), nullptr, {}); !done) return done;
  return sink.bytes;
}

TEST(Haval, MatchesPhpWhateverTheFeeding) {
  test::HostFolder folder;
  for (const size_t length : {0, 1, 3, 117, 118, 127, 128, 129, 1000}) {
    const Bytes input = test::RandomBytes(length, static_cast<unsigned>(length));
    test::WriteHostFile(folder / "input", input);
    const std::string php =
        folder.Run("php -r 'echo bin2hex(hash(\"haval256,5\", file_get_contents(\"input\"), true));'");
    EXPECT_EQ(HexOf(HashHaval256(input)), php) << length;
    Haval256 pieces;
    for (size_t at = 0; at < length; at += 7)
      pieces.Update(ByteView(input).subspan(at, std::min<size_t>(7, length - at)));
    EXPECT_EQ(HexOf(pieces.Finish()), php) << length;
  }
}

// Runs our cipher over `input` in the chunk sizes given, the last one taking the rest.
Bytes RunCipher(ByteView key, ByteView iv, ByteView input, BlowfishCbc::Direction direction,
                std::initializer_list<size_t> chunks) {
  auto cipher = BlowfishCbc::Create(key, iv, direction);
  EXPECT_TRUE(cipher);
  Bytes bytes(input.begin(), input.end());
  size_t at = 0;
  for (const size_t chunk : chunks) {
    const size_t take = std::min(chunk, bytes.size() - at);
    EXPECT_TRUE(cipher->Process(std::span(bytes).subspan(at, take)));
    at += take;
  }
  EXPECT_TRUE(cipher->Process(std::span(bytes).subspan(at)));
  return bytes;
}

TEST(Blowfish, CarriesTheChainAcrossChunksAndKeepsTheLength) {
  test::HostFolder folder;
  // The second key is one that libgcrypt calls weak; files made with such a key must still open.
  const Bytes weakKey = *ParseHexBytes(L"c6e16ced3e69e5e81c24cedf82359b0c43fc22fbb3b75b48e474a73f517d7204");
  const Bytes iv = test::RandomBytes(8, 2);
  for (const Bytes& key : {test::RandomBytes(32, 1), weakKey, test::RandomBytes(5, 3)}) {
    for (const size_t length : kLengths) {
      const Bytes plain = test::RandomBytes(length, static_cast<unsigned>(length) + 10);
      test::WriteHostFile(folder / "plain", plain);
      folder.Run(kReference + "blowfish-cbc " + HexOf(key) + " " + HexOf(iv) + " plain cipher encrypt");
      const Bytes expected = test::ReadHostFile(folder / "cipher");
      const auto encrypt = BlowfishCbc::Direction::Encrypt, decrypt = BlowfishCbc::Direction::Decrypt;
      EXPECT_EQ(RunCipher(key, iv, plain, encrypt, {16'384}), expected) << length;
      EXPECT_EQ(RunCipher(key, iv, plain, encrypt, {8, 0, 24}), expected) << length;
      EXPECT_EQ(RunCipher(key, iv, expected, decrypt, {16'384}), plain) << length;
      EXPECT_EQ(RunCipher(key, iv, expected, decrypt, {16}), plain) << length;
    }
  }
  auto cipher = BlowfishCbc::Create(test::RandomBytes(16, 4), iv, BlowfishCbc::Direction::Encrypt);
  Bytes bytes(5);
  EXPECT_TRUE(cipher->Process(bytes));
  EXPECT_EQ(cipher->Process(bytes), error::InvalidArgument);
  EXPECT_EQ(BlowfishCbc::Create(Bytes(3), iv, BlowfishCbc::Direction::Encrypt).Error(), error::InvalidArgument);
  EXPECT_EQ(BlowfishCbc::Create(Bytes(57), iv, BlowfishCbc::Direction::Encrypt).Error(), error::InvalidArgument);
}

TEST(EncryptedFile, MatchesTheReferenceByteForByteAndComesBack) {
  test::HostFolder folder;
  const struct {
    std::wstring password;
    std::string storedPassword;  // the bytes that the file is keyed with
    Bytes saltAndIv;
  } cases[] = {
      {L"Paßwort€", "Pa\xDFwort\x80", test::RandomBytes(16, 5)},
      // Beyond the code page: UTF-8, never "?".
      {L"пароль-1", "\xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C-1", test::RandomBytes(16, 6)},
      // This salt turns the password into a key that libgcrypt calls weak.
      {L"password", "password",
       *ParseHexBytes(L"b50b000000000000"
                      "0102030405060708")},
  };
  const EncryptRequest request{L"C:\\Ünterlagen\\brief.doc", L"", L"das Übliche – wie immer", 1};
  for (const auto& c : cases) {
    for (const size_t length : kLengths) {
      const Bytes plain = test::RandomBytes(length, static_cast<unsigned>(length) + 20);
      EncryptRequest withPassword = request;
      withPassword.password = c.password;
      const Bytes ours = Encrypt(plain, withPassword, c.saltAndIv);
      test::WriteHostFile(folder / "plain", plain);
      const auto hexOf = [&](std::wstring_view text) { return HexOf(AsBytes(*Cp1252().encode(text))); };
      folder.Run(kReference + "encrypt plain reference " + HexOf(AsBytes(c.storedPassword)) + " " +
                 HexOf(ByteView(c.saltAndIv).first(8)) + " " + HexOf(ByteView(c.saltAndIv).subspan(8)) + " 1 " +
                 hexOf(request.sourcePath) + " " + hexOf(request.hint));
      const Bytes reference = test::ReadHostFile(folder / "reference");
      ASSERT_EQ(ours, reference) << ToUtf8(c.password) << " " << length;
      EXPECT_EQ(ours.size(), kCiphertextStart + length);
      EXPECT_EQ(*Decrypt(reference, c.password), plain);
      MemorySource file(reference);
      const auto header = ReadEncryptedHeader(file, Cp1252());
      EXPECT_EQ(*header, (EncryptedHeader{1, request.sourcePath, request.hint,
                                          std::to_wstring(PasswordCheckValue(c.storedPassword))}));
    }
  }
}

TEST(EncryptedFile, RefusesWrongPasswordsShortFilesAndOthersBeforeWriting) {
  const Bytes plain = test::RandomBytes(100, 7);
  const Bytes file = Encrypt(plain, {L"C:\\a.txt", L"secret", L"", 1}, test::RandomBytes(16, 8));
  MemorySink untouched;
  MemorySource source(file);
  EXPECT_EQ(DecryptFile(source, untouched, L"Secret", Cp1252(), nullptr, {}), error::WrongPassword);
  EXPECT_TRUE(untouched.bytes.empty());
  // The check value cannot tell these two apart: the wrong one passes it and yields noise, as the format has it.
  EXPECT_EQ(PasswordCheckValue("secret"), PasswordCheckValue("secru4"));
  EXPECT_NE(*Decrypt(file, L"secru4"), plain);

  for (const size_t cut : {size_t{0}, size_t{100}, kEncryptedHeaderSize, kCiphertextStart - 1}) {
    EXPECT_EQ(Decrypt(ByteView(file).first(cut), L"secret").Error(), error::EndOfFile) << cut;
  }
  EXPECT_EQ(Decrypt(ByteView(file).first(kCiphertextStart), L"secret")->size(), 0u);
  Bytes foreign = file;
  foreign[2] ^= 1;
  EXPECT_EQ(Decrypt(foreign, L"secret").Error(), error::BadFormat);
  // The magic is compared as text: any case, blanks and zeros around it.
  Bytes lower = file;
  lower[0] = ' ' ^ 8, lower[1] = 't' ^ 8, lower[2] = 'f' ^ 8, lower[3] = 'e' ^ 8;
  EXPECT_EQ(*Decrypt(lower, L"secret"), plain);
}

TEST(EncryptedFile, ReadsPasswordsInEitherFormAndCutsLongTexts) {
  // A file keyed with the UTF-8 bytes of a password that the code page could hold, as another machine's code page
  // would have made it: the second form is tried.
  const Bytes plain = test::RandomBytes(40, 9);
  test::HostFolder folder;
  test::WriteHostFile(folder / "plain", plain);
  folder.Run(kReference + "encrypt plain utf8 " +
             HexOf(AsBytes("gr\xC3\xBC\xC3\x9F"
                           "e!")) +
             " 0000000000000000 0000000000000000 1 00 00");
  EXPECT_EQ(*Decrypt(test::ReadHostFile(folder / "utf8"), L"grüße!"), plain);

  const std::wstring longPath = L"C:\\" + std::wstring(600, L'é');
  const std::wstring longHint(300, L'я');
  const Bytes header = FormatEncryptedHeader({7, longPath, longHint, L"12345"}, Cp1252());
  ASSERT_EQ(header.size(), kEncryptedHeaderSize);
  const auto back = ParseEncryptedHeader(header, Cp1252());
  EXPECT_EQ(back->version, 7);
  EXPECT_EQ(back->sourcePath, longPath.substr(0, 511));
  // 255 bytes of two-byte UTF-8 hold 127 whole characters; no half one is left at the end.
  EXPECT_EQ(back->hint, longHint.substr(0, 127));
  EXPECT_EQ(back->check, L"12345");
  EXPECT_EQ(header[kEncryptedHeaderSize - 1], 0x08);
}

TEST(EncryptedFile, VerifiesAgainstTheSourceAndStops) {
  const Bytes plain = test::RandomBytes(50'000, 10);
  const Bytes file = Encrypt(plain, {L"C:\\a", L"secret", L"", 1}, test::RandomBytes(16, 11));
  MemorySource encrypted(file), original(plain);
  EXPECT_TRUE(VerifyEncrypted(encrypted, original, L"secret", Cp1252(), {}));
  Bytes changed = plain;
  changed[40'000] ^= 1;
  MemorySource changedSource(changed), shorter(ByteView(plain).first(49'999));
  EXPECT_EQ(VerifyEncrypted(encrypted, changedSource, L"secret", Cp1252(), {}), error::Checksum);
  EXPECT_EQ(VerifyEncrypted(encrypted, shorter, L"secret", Cp1252(), {}), error::Checksum);

  std::vector<int> seen;
  MemorySink sink;
  EXPECT_TRUE(DecryptFile(encrypted, sink, L"secret", Cp1252(), [&](int percent) { seen.push_back(percent); }, {}));
  EXPECT_TRUE(std::ranges::is_sorted(seen));
  EXPECT_EQ(seen.size(), 5u);  // four chunks, then the end
  EXPECT_EQ(seen.back(), 100);
  std::stop_source stop;
  MemorySource source(plain);
  MemorySink partial;
  const Status stopped = EncryptFile(
      source, partial, {L"C:\\a", L"secret", L"", 1}, Cp1252(), [&](int) { stop.request_stop(); }, stop.get_token());
  EXPECT_EQ(stopped, error::Cancelled);
  EXPECT_EQ(partial.bytes.size(), kCiphertextStart + kCipherChunk);
}

TEST(EncryptedFile, DrawsAFreshSaltAndIvEachTime) {
  const Bytes plain = test::RandomBytes(10, 18);
  Bytes files[2];
  for (Bytes& file : files) {
    MemorySource source(plain);
    MemorySink sink;
    ASSERT_TRUE(EncryptFile(source, sink, {L"C:\\a", L"secret", L"", 1}, Cp1252(), nullptr, {}));
    file = sink.bytes;
    EXPECT_EQ(*Decrypt(file, L"secret"), plain);
  }
  const auto saltAndIv = [](const Bytes& file) { return Bytes(file.begin() + kEncryptedHeaderSize, file.end() - 10); };
  EXPECT_NE(saltAndIv(files[0]), saltAndIv(files[1]));
}

TEST(EncryptedFile, FailsWhenTheOutputCannotBeWritten) {
  const Bytes plain = test::RandomBytes(40'000, 12);
  MemorySource source(plain);
  for (const size_t room : {size_t{0}, size_t{1040}, size_t{20'000}}) {
    MemorySink full(room);
    EXPECT_EQ(EncryptFile(source, full, {L"C:\\a", L"secret", L"", 1}, Cp1252(), nullptr, {}), error::TooLarge);
  }
}

// Zeros with the self-decrypting program's tail at the very end, as if the program were 5 GiB long.
class HugeProgram final : public Source {
 public:
  explicit HugeProgram(ByteView tail) : tail_(tail) {}
  Result<uint64_t> Size() override { return kSize; }
  Status ReadAt(uint64_t offset, std::span<uint8_t> into) override {
    if (offset > kSize || into.size() > kSize - offset) return error::EndOfFile;
    for (size_t i = 0; i < into.size(); ++i) {
      const uint64_t at = offset + i;
      into[i] = at >= kSize - tail_.size() ? tail_[at - (kSize - tail_.size())] : 0;
    }
    return {};
  }
  static constexpr uint64_t kSize = uint64_t{5} << 30;

 private:
  ByteView tail_;
};

TEST(SelfDecrypting, FindsTheFileInsideAProgramOfAnySize) {
  const Bytes plain = test::RandomBytes(20'000, 13);
  const Bytes file = Encrypt(plain, {L"C:\\a", L"secret", L"", 1}, test::RandomBytes(16, 14));
  const Bytes stub = test::RandomBytes(3000, 15);
  MemorySource program(stub), encrypted(file);
  MemorySink joined;
  ASSERT_TRUE(WriteSelfDecrypting(program, encrypted, joined, {}));
  ASSERT_EQ(joined.bytes.size(), stub.size() + file.size() + 8);
  EXPECT_TRUE(std::ranges::equal(ByteView(joined.bytes).first(stub.size()), stub));

  MemorySource whole(joined.bytes);
  const auto found = FindEmbeddedEncrypted(whole);
  EXPECT_EQ(found->offset, stub.size());
  EXPECT_EQ(found->size, file.size());

  HugeProgram huge(ByteView(joined.bytes).subspan(stub.size()));
  const auto far = FindEmbeddedEncrypted(huge);
  ASSERT_TRUE(far);
  EXPECT_EQ(far->offset, HugeProgram::kSize - 8 - file.size());
  SourceSlice inside(huge, far->offset, far->size);
  MemorySink out;
  EXPECT_TRUE(DecryptFile(inside, out, L"secret", Cp1252(), nullptr, {}));
  EXPECT_EQ(out.bytes, plain);

  for (const uint64_t length : {uint64_t{0}, uint64_t{kCiphertextStart - 1}, uint64_t{joined.bytes.size()}}) {
    Bytes damaged = joined.bytes;
    damaged.resize(damaged.size() - 8);
    AppendNumber(damaged, length, 8);
    MemorySource source(damaged);
    EXPECT_EQ(FindEmbeddedEncrypted(source).Error(), error::BadFormat) << length;
  }
}

TEST(EncryptedFile, DamagedHeadersGiveClearErrors) {
  const Bytes plain = test::RandomBytes(30, 16);
  const Bytes file = Encrypt(plain, {L"C:\\Ordner\\a.txt", L"secret", L"Hinweis", 1}, test::RandomBytes(16, 17));
  test::ForEachMutation(ByteView(file).first(kCiphertextStart + 30), 3000, [&](ByteView bytes) {
    MemorySource source(bytes);
    MemorySink sink;
    const Status done = DecryptFile(source, sink, L"secret", Cp1252(), nullptr, {});
    if (done) {
      EXPECT_EQ(sink.bytes.size(), bytes.size() - kCiphertextStart);
    } else {
      EXPECT_THAT(done.Code(),
                  testing::AnyOf(error::EndOfFile.Code(), error::BadFormat.Code(), error::WrongPassword.Code()));
      EXPECT_TRUE(sink.bytes.empty());
    }
  });
}

}  // namespace
}  // namespace formats
