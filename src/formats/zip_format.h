// What the ZIP reader and writer share: the record layouts' constants, the classic cipher and the name encodings.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "formats/bytes.h"

namespace formats::zip::detail {

inline constexpr uint32_t kLocalSignature = 0x04034B50;
inline constexpr uint32_t kDescriptorSignature = 0x08074B50;
inline constexpr uint32_t kCentralSignature = 0x02014B50;
inline constexpr uint32_t kZip64EndSignature = 0x06064B50;
inline constexpr uint32_t kZip64LocatorSignature = 0x07064B50;
inline constexpr uint32_t kEndSignature = 0x06054B50;

inline constexpr size_t kLocalSize = 30;
inline constexpr size_t kCentralSize = 46;
inline constexpr size_t kZip64EndSize = 56;
inline constexpr size_t kZip64LocatorSize = 20;
inline constexpr size_t kEndSize = 22;

inline constexpr uint16_t kFlagEncrypted = 0x0001;
inline constexpr uint16_t kFlagDescriptor = 0x0008;
inline constexpr uint16_t kFlagStrongEncryption = 0x0040;
inline constexpr uint16_t kFlagUtf8 = 0x0800;

inline constexpr uint16_t kExtraZip64 = 0x0001;
inline constexpr uint16_t kExtraNtfs = 0x000A;
inline constexpr uint16_t kExtraUnixTime = 0x5455;
inline constexpr uint16_t kExtraUnicodePath = 0x7075;

// A 32-bit field with this value, or a 16-bit count with 0xFFFF, says that the large record holds the value.
inline constexpr uint32_t kSaturated = 0xFFFFFFFF;
inline constexpr uint16_t kSaturatedCount = 0xFFFF;

// The "made by" systems whose attributes are those of Windows.
inline constexpr uint8_t kHostDos = 0;
inline constexpr uint8_t kHostUnix = 3;
inline constexpr uint8_t kHostNtfs = 11;

inline constexpr uint16_t kVersionDefault = 20;
inline constexpr uint16_t kVersionZip64 = 45;

inline constexpr size_t kEncryptionHeaderSize = 12;
inline constexpr size_t kBlockSize = 64 * 1024;

// FILETIME of the Unix epoch, and its steps per second.
inline constexpr uint64_t kUnixEpoch = 116444736000000000;
inline constexpr uint64_t kFileTimeSecond = 10000000;

// The classic cipher: three keys driven by the plain text, and a key stream byte taken from the third.
class Cipher {
 public:
  explicit Cipher(std::string_view password);
  void Encrypt(std::span<uint8_t> bytes);
  void Decrypt(std::span<uint8_t> bytes);

 private:
  uint8_t StreamByte() const {
    const uint32_t t = (keys_[2] | 2) & 0xFFFF;
    return static_cast<uint8_t>((t * (t ^ 1)) >> 8);
  }
  void Update(uint8_t plain);

  uint32_t keys_[3] = {0x12345678, 0x23456789, 0x34567890};
};

// The last byte of the encryption header, which tells a wrong password: the checksum's high byte, or the high byte
// of the DOS time when the checksum was not known before the data was written.
inline uint8_t CheckByte(uint16_t flags, uint32_t crc, uint32_t dosTime) {
  return static_cast<uint8_t>(flags & kFlagDescriptor ? dosTime >> 8 : crc >> 24);
}

// A stored name: UTF-8 when the flag says so; otherwise the OEM code page 437 for archives made on MS-DOS and
// Windows file systems, and for the others UTF-8 where the bytes are that, else the ANSI code page 1252.
std::wstring DecodeName(ByteView raw, uint16_t flags, uint8_t host);
bool IsAscii(std::string_view text);

}  // namespace formats::zip::detail
