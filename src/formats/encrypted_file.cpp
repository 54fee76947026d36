#include "formats/encrypted_file.h"

#include <algorithm>
#include <bit>
#include <initializer_list>

#include "formats/blowfish.h"
#include "formats/haval.h"
#include "formats/strings.h"

namespace formats {
namespace {

constexpr uint8_t kFieldMask = 0x08;
constexpr size_t kMagicField = 6, kVersionField = 4, kPathField = 512, kHintField = 256, kCheckField = 256;
constexpr size_t kSaltSize = 8;

// Overwrites key material before its memory is given back.
template <class Buffer>
void Wipe(Buffer& bytes) {
  volatile uint8_t* at = reinterpret_cast<volatile uint8_t*>(bytes.data());
  for (size_t i = 0; i < bytes.size(); ++i) at[i] = 0;
}

bool IsAscii(std::string_view bytes) {
  return std::ranges::all_of(bytes, [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

// The bytes a text is stored in: the code page's when it holds the text exactly, otherwise UTF-8.
std::string StoredBytes(std::wstring_view text, const CodePage& codePage) {
  if (auto bytes = codePage.encode(text)) return std::move(*bytes);
  return ToUtf8(text);
}

// Reads what StoredBytes wrote. UTF-8 was only written for a text that the code page cannot hold, so bytes are taken
// as UTF-8 only when they are valid UTF-8 of such a text.
std::wstring TextOfBytes(std::string_view bytes, const CodePage& codePage) {
  if (!IsAscii(bytes)) {
    std::wstring text = FromUtf8(bytes);
    if (ToUtf8(text) == bytes && !codePage.encode(text)) return text;
  }
  return codePage.decode(bytes);
}

void AppendField(Bytes& to, std::string bytes, size_t size) {
  // Cut to leave one zero; never through the middle of a UTF-8 sequence.
  if (bytes.size() > size - 1) {
    size_t keep = size - 1;
    if (!IsAscii(bytes)) {
      while (keep > 0 && (static_cast<uint8_t>(bytes[keep]) & 0xC0) == 0x80) --keep;
    }
    bytes.resize(keep);
  }
  bytes.resize(size, '\0');
  for (const char c : bytes) to.push_back(static_cast<uint8_t>(c) ^ kFieldMask);
}

std::string FieldBytes(ByteReader& reader, size_t size) {
  std::string bytes;
  for (const uint8_t byte : reader.Take(size)) bytes += static_cast<char>(byte ^ kFieldMask);
  return bytes;
}

std::wstring FieldText(ByteReader& reader, size_t size, const CodePage& codePage) {
  return Trim(TextOfBytes(FieldBytes(reader, size), codePage));
}

// The cipher keyed with the HAVAL of the salt and the password's bytes; wipes those bytes and the key.
Result<BlowfishCbc> KeyedCipher(ByteView salt, ByteView iv, std::string& password, BlowfishCbc::Direction direction) {
  Haval256 haval;
  haval.Update(salt);
  haval.Update(AsBytes(password));
  Wipe(password);
  HavalDigest key = haval.Finish();
  auto cipher = BlowfishCbc::Create(key, iv, direction);
  Wipe(key);
  return cipher;
}

// Reads and checks the header, and sets up the cipher with the password's matching form.
Result<BlowfishCbc> OpenCipher(Source& file, std::wstring_view password, const CodePage& codePage) {
  const auto header = ReadEncryptedHeader(file, codePage);
  if (!header) return header.Error();
  auto bytes = MatchPassword(*header, password, codePage);
  if (!bytes) return bytes.Error();
  uint8_t saltAndIv[kCiphertextStart - kEncryptedHeaderSize];
  if (const Status read = file.ReadAt(kEncryptedHeaderSize, saltAndIv); !read) {
    Wipe(*bytes);
    return read;
  }
  const ByteView salt(saltAndIv, kSaltSize), iv(saltAndIv + kSaltSize, kBlowfishBlock);
  return KeyedCipher(salt, iv, *bytes, BlowfishCbc::Direction::Decrypt);
}

}  // namespace

Status DecryptFile(Source& file, Sink& output, std::wstring_view password, const CodePage& codePage,
                   const Progress& progress, std::stop_token stop) {
  auto cipher = OpenCipher(file, password, codePage);
  if (!cipher) return cipher.Error();
  const auto size = file.Size();
  if (!size) return size.Error();
  const uint64_t length = *size - kCiphertextStart;
  Bytes chunk(kCipherChunk);
  for (uint64_t done = 0; done < length;) {
    if (stop.stop_requested()) return error::Cancelled;
    const auto part = std::span(chunk).first(static_cast<size_t>(std::min<uint64_t>(chunk.size(), length - done)));
    if (const Status read = file.ReadAt(kCiphertextStart + done, part); !read) return read;
    if (const Status decrypted = cipher->Process(part); !decrypted) return decrypted;
    if (const Status written = output.Write(part); !written) return written;
    done += part.size();
    if (progress) progress(static_cast<int>(done * 100 / length));
  }
  if (progress) progress(100);
  return {};
}

namespace {

// Compares what it is given with a source, in order.
class ComparingSink final : public Sink {
 public:
  explicit ComparingSink(Source& original) : original_(original) {}
  Status Write(ByteView bytes) override {
    buffer_.resize(bytes.size());
    if (!original_.ReadAt(position_, buffer_) || !std::ranges::equal(buffer_, bytes)) return error::Checksum;
    position_ += bytes.size();
    return {};
  }

 private:
  Source& original_;
  Bytes buffer_;
  uint64_t position_ = 0;
};

}  // namespace

uint32_t PasswordCheckValue(std::string_view password) {
  uint32_t h = 0;
  for (const char c : password) h = std::rotl(h, 2) ^ static_cast<uint8_t>(c);
  return h;
}

std::string PasswordBytes(std::wstring_view password, const CodePage& codePage) {
  return StoredBytes(password, codePage);
}

std::vector<std::string> PasswordForms(std::wstring_view password, const CodePage& codePage) {
  std::vector<std::string> forms;
  if (auto bytes = codePage.encode(password)) forms.push_back(std::move(*bytes));
  if (std::string utf8 = ToUtf8(password); forms.empty() || forms.front() != utf8) forms.push_back(std::move(utf8));
  return forms;
}

Bytes FormatEncryptedHeader(const EncryptedHeader& header, const CodePage& codePage) {
  Bytes bytes;
  AppendField(bytes, "TFE", kMagicField);
  std::string version;
  for (int i = 0; i < 4; ++i) version += static_cast<char>(static_cast<uint32_t>(header.version) >> 8 * i);
  // All four bytes are the number's, with no zero left over.
  for (const char c : version) bytes.push_back(static_cast<uint8_t>(c) ^ kFieldMask);
  AppendField(bytes, StoredBytes(header.sourcePath, codePage), kPathField);
  AppendField(bytes, StoredBytes(header.hint, codePage), kHintField);
  AppendField(bytes, ToUtf8(header.check), kCheckField);
  return bytes;
}

Result<EncryptedHeader> ParseEncryptedHeader(ByteView bytes, const CodePage& codePage) {
  if (bytes.size() < kEncryptedHeaderSize) return error::EndOfFile;
  ByteReader reader(bytes);
  if (!SameText(FieldText(reader, kMagicField, codePage), L"TFE")) return error::BadFormat;
  EncryptedHeader header;
  const std::string version = FieldBytes(reader, kVersionField);
  header.version = static_cast<int32_t>(ByteReader(AsBytes(version)).U32());
  header.sourcePath = FieldText(reader, kPathField, codePage);
  header.hint = FieldText(reader, kHintField, codePage);
  header.check = FieldText(reader, kCheckField, codePage);
  return header;
}

Result<EncryptedHeader> ReadEncryptedHeader(Source& file, const CodePage& codePage) {
  const auto size = file.Size();
  if (!size) return size.Error();
  if (*size < kCiphertextStart) return error::EndOfFile;
  Bytes bytes(kEncryptedHeaderSize);
  if (const Status read = file.ReadAt(0, bytes); !read) return read;
  return ParseEncryptedHeader(bytes, codePage);
}

Result<std::string> MatchPassword(const EncryptedHeader& header, std::wstring_view password, const CodePage& codePage) {
  for (std::string& form : PasswordForms(password, codePage)) {
    if (SameText(header.check, std::to_wstring(PasswordCheckValue(form)))) return std::move(form);
    Wipe(form);
  }
  return error::WrongPassword;
}

std::wstring DecryptedFileName(std::wstring_view encryptedFileName) {
  return std::wstring(
      encryptedFileName.substr(0, encryptedFileName.size() - std::min<size_t>(4, encryptedFileName.size())));
}

Status EncryptFile(Source& source, Sink& output, const EncryptRequest& request, const CodePage& codePage,
                   const Progress& progress, std::stop_token stop, const RandomFill& random) {
  const auto size = source.Size();
  if (!size) return size.Error();
  std::string password = PasswordBytes(request.password, codePage);
  const EncryptedHeader header{request.version, request.sourcePath, request.hint,
                               std::to_wstring(PasswordCheckValue(password))};
  uint8_t salt[kSaltSize], iv[kBlowfishBlock];
  random(salt);
  random(iv);
  auto cipher = KeyedCipher(salt, iv, password, BlowfishCbc::Direction::Encrypt);
  if (!cipher) return cipher.Error();
  const Bytes headerBytes = FormatEncryptedHeader(header, codePage);
  for (const ByteView part : {ByteView(headerBytes), ByteView(salt), ByteView(iv)}) {
    if (const Status written = output.Write(part); !written) return written;
  }
  Bytes chunk(kCipherChunk);
  for (uint64_t done = 0; done < *size;) {
    if (stop.stop_requested()) return error::Cancelled;
    const auto part = std::span(chunk).first(static_cast<size_t>(std::min<uint64_t>(chunk.size(), *size - done)));
    if (const Status read = source.ReadAt(done, part); !read) return read;
    if (const Status encrypted = cipher->Process(part); !encrypted) return encrypted;
    if (const Status written = output.Write(part); !written) return written;
    done += part.size();
    if (progress) progress(static_cast<int>(done * 100 / *size));
  }
  if (progress) progress(100);
  return {};
}

Status VerifyEncrypted(Source& file, Source& original, std::wstring_view password, const CodePage& codePage,
                       std::stop_token stop) {
  const auto encryptedSize = file.Size();
  const auto originalSize = original.Size();
  if (!encryptedSize) return encryptedSize.Error();
  if (!originalSize) return originalSize.Error();
  if (*encryptedSize < kCiphertextStart || *encryptedSize - kCiphertextStart != *originalSize) return error::Checksum;
  ComparingSink compare(original);
  return DecryptFile(file, compare, password, codePage, nullptr, stop);
}

Status WriteSelfDecrypting(Source& program, Source& encrypted, Sink& output, std::stop_token stop) {
  const auto programSize = program.Size();
  const auto encryptedSize = encrypted.Size();
  if (!programSize) return programSize.Error();
  if (!encryptedSize) return encryptedSize.Error();
  Bytes buffer(kCipherChunk * 4);
  for (const auto& [from, size] :
       {std::pair<Source*, uint64_t>{&program, *programSize}, {&encrypted, *encryptedSize}}) {
    if (const CopyFailure copy = CopyBlocks(*from, 0, size, output, buffer, stop, nullptr)) return copy.status;
  }
  Bytes trailer;
  AppendNumber(trailer, *encryptedSize, 8);
  return output.Write(trailer);
}

Result<EmbeddedFile> FindEmbeddedEncrypted(Source& program) {
  const auto size = program.Size();
  if (!size) return size.Error();
  if (*size < 8 + kCiphertextStart) return error::BadFormat;
  uint8_t trailer[8];
  if (const Status read = program.ReadAt(*size - 8, trailer); !read) return read;
  const uint64_t length = ByteReader(trailer).U64();
  if (length < kCiphertextStart || length > *size - 8) return error::BadFormat;
  return EmbeddedFile{*size - 8 - length, length};
}

}  // namespace formats
