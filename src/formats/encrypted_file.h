// A file encrypted with a password: a 1,034-byte header, an 8-byte salt, an 8-byte IV, and the ciphertext, exactly as
// long as the plain file. The key is the 256-bit HAVAL (5 passes) of the salt and the password; the cipher is Blowfish
// in CBC mode, fed in chunks of 16,384 bytes.
//
// Header, each field stored with every byte XORed with 0x08: "TFE" padded to 6 bytes; the writing program's major
// version, int32 little-endian; the source path in 512 bytes, the password hint in 256, and the password's check
// value as decimal text in 256, each zero-padded and cut to leave at least one zero.
//
// What the format does not give: the check value lets a guesser test passwords without touching the ciphertext, and
// nothing detects a changed ciphertext. It stays as it is so that files keep opening with every version.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "formats/crypto.h"
#include "formats/streams.h"

namespace formats {

inline constexpr size_t kEncryptedHeaderSize = 1034;
// Header, salt and IV: the size of an encrypted empty file, and where the ciphertext starts.
inline constexpr size_t kCiphertextStart = 1050;
inline constexpr size_t kCipherChunk = 16'384;

// The machine's ANSI code page, as far as the stored texts and the password need it.
struct CodePage {
  // The text in the code page's bytes, or nothing when the code page cannot hold it exactly.
  std::function<std::optional<std::string>(std::wstring_view)> encode;
  std::function<std::wstring(std::string_view)> decode;
};

// h starts at 0; for each byte b, h = (h rotated left by 2 bits) XOR b.
uint32_t PasswordCheckValue(std::string_view password);

// A password's bytes as new files store them: the code page's when it holds the password exactly, otherwise UTF-8,
// so that no character is ever lost to a "?".
std::string PasswordBytes(std::wstring_view password, const CodePage& codePage);
// Every form a password may have been stored in, the code page's first: older files only know that one.
std::vector<std::string> PasswordForms(std::wstring_view password, const CodePage& codePage);

struct EncryptedHeader {
  int32_t version = 0;
  std::wstring sourcePath;
  std::wstring hint;
  std::wstring check;  // the check value's decimal text, as stored
  bool operator==(const EncryptedHeader&) const = default;
};

// Texts go in the code page's bytes when it holds them, otherwise in UTF-8.
Bytes FormatEncryptedHeader(const EncryptedHeader& header, const CodePage& codePage);
// error::EndOfFile when there are fewer bytes than a header, error::BadFormat when the magic is not "TFE".
Result<EncryptedHeader> ParseEncryptedHeader(ByteView bytes, const CodePage& codePage);
// Refuses a file too short to hold the header, salt and IV (error::EndOfFile).
Result<EncryptedHeader> ReadEncryptedHeader(Source& file, const CodePage& codePage);

// The password's form whose check value the header holds, or error::WrongPassword. Two passwords may share a check
// value; the one that is not the right one then passes here and decrypts into noise.
Result<std::string> MatchPassword(const EncryptedHeader& header, std::wstring_view password, const CodePage& codePage);

// The decrypted file's name: the encrypted file's name without its last 4 characters.
std::wstring DecryptedFileName(std::wstring_view encryptedFileName);

struct EncryptRequest {
  std::wstring sourcePath;  // stored in the header, so that decryption can offer its folder
  std::wstring password;
  std::wstring hint;
  int32_t version = 0;  // the major number of the writing program's file version
};

using RandomFill = std::function<void(std::span<uint8_t>)>;

// Writes the whole encrypted file. `random` gives the salt and the IV; tests alone pass another one.
Status EncryptFile(Source& source, Sink& output, const EncryptRequest& request, const CodePage& codePage,
                   const Progress& progress, std::stop_token stop, const RandomFill& random = StrongRandom);

// Checks the password against the header before it writes anything; error::WrongPassword when it does not match.
Status DecryptFile(Source& file, Sink& output, std::wstring_view password, const CodePage& codePage,
                   const Progress& progress, std::stop_token stop);

// Decrypts `file` and compares it with `original` byte for byte, writing nothing; error::Checksum on a difference.
// The source is deleted only after this has passed.
Status VerifyEncrypted(Source& file, Source& original, std::wstring_view password, const CodePage& codePage,
                       std::stop_token stop);

// A self-decrypting program: the decrypting program, the encrypted file, and the encrypted file's length as int64.
Status WriteSelfDecrypting(Source& program, Source& encrypted, Sink& output, std::stop_token stop);

// Where the encrypted file lies inside a self-decrypting program; error::BadFormat when its last 8 bytes cannot say.
struct EmbeddedFile {
  uint64_t offset = 0;
  uint64_t size = 0;
};
Result<EmbeddedFile> FindEmbeddedEncrypted(Source& program);

}  // namespace formats
