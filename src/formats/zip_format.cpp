#include "formats/zip_format.h"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "formats/strings.h"
#include "formats/zip.h"

namespace formats::zip {
namespace detail {
namespace {

constexpr std::array<uint16_t, 128> kOem437 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// 0x80 to 0x9F; the rest of code page 1252 is Latin-1. The five unassigned bytes map to the same code point, as
// Windows maps them.
constexpr std::array<uint16_t, 32> kAnsi1252 = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsUtf8(ByteView bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const uint8_t lead = bytes[i];
    size_t length = 1;
    uint32_t lowest = 0, c = lead;
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, lowest = 0x10000, c = lead & 0x07;
    } else if (lead >= 0xE0) {
      length = 3, lowest = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, lowest = 0x80, c = lead & 0x1F;
    } else if (lead >= 0x80) {
      return false;
    }
    if (lead > 0xF4 || length > bytes.size() - i) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
      c = c << 6 | (bytes[i + k] & 0x3F);
    }
    if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

Cipher::Cipher(std::string_view password) {
  for (const char c : password) Update(static_cast<uint8_t>(c));
}

void Cipher::Update(uint8_t plain) {
  // The cipher's CRC steps are the bare table steps, without the inversions of a whole checksum.
  static const z_crc_t* const table = get_crc_table();
  keys_[0] = table[(keys_[0] ^ plain) & 0xFF] ^ keys_[0] >> 8;
  keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813 + 1;
  keys_[2] = table[(keys_[2] ^ keys_[1] >> 24) & 0xFF] ^ keys_[2] >> 8;
}

void Cipher::Encrypt(std::span<uint8_t> bytes) {
  for (uint8_t& byte : bytes) {
    const uint8_t plain = byte;
    byte ^= StreamByte();
    Update(plain);
  }
}

void Cipher::Decrypt(std::span<uint8_t> bytes) {
  for (uint8_t& byte : bytes) {
    byte ^= StreamByte();
    Update(byte);
  }
}

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

std::wstring DecodeName(ByteView raw, uint16_t flags, uint8_t host) {
  const bool windowsHost = host == kHostDos || host == 6 || host == kHostNtfs || host == 14;
  if (flags & kFlagUtf8 || (!windowsHost && IsUtf8(raw))) return FromUtf8(AsChars(raw));
  std::wstring name;
  name.reserve(raw.size());
  for (const uint8_t byte : raw) {
    if (byte < 0x80) {
      name += static_cast<wchar_t>(byte);
    } else if (windowsHost) {
      name += static_cast<wchar_t>(kOem437[byte - 0x80]);
    } else {
      name += static_cast<wchar_t>(byte < 0xA0 ? kAnsi1252[byte - 0x80] : byte);
    }
  }
  return name;
}

}  // namespace detail

uint32_t DosDateTime(int year, int month, int day, int hour, int minute, int second) {
  year = std::clamp(year, 1980, 2107);
  const uint32_t date = (year - 1980) << 9 | month << 5 | day;
  const uint32_t time = hour << 11 | minute << 5 | second / 2;
  return date << 16 | time;
}

bool IsPlainName(std::wstring_view name) {
  if (name.empty() || name.size() > 255 || name == L"." || name == L"..") return false;
  if (name.back() == L'.' || name.back() == L' ') return false;
  for (const wchar_t c : name) {
    if (c < 0x20 || std::wstring_view(L"<>:\"/\\|?*").find(c) != std::wstring_view::npos) return false;
  }
  // Windows opens a device for these, with any extension and blanks before it.
  std::wstring_view base = name.substr(0, name.find(L'.'));
  while (!base.empty() && base.back() == L' ') base.remove_suffix(1);
  static constexpr std::wstring_view kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
  if (std::ranges::any_of(kDevices, [&](std::wstring_view device) { return SameText(base, device); })) return false;
  if (base.size() == 4 && (StartsText(base, L"COM") || StartsText(base, L"LPT"))) {
    return std::wstring_view(L"0123456789\u00B9\u00B2\u00B3").find(base[3]) == std::wstring_view::npos;
  }
  return true;
}

Result<std::wstring> RelativePath(std::wstring_view name) {
  if (!name.empty() && (name.back() == L'/' || name.back() == L'\\')) name.remove_suffix(1);
  std::wstring path;
  for (size_t start = 0;;) {
    const size_t end = std::min(name.find_first_of(L"/\\", start), name.size());
    if (!IsPlainName(name.substr(start, end - start))) return Status(error::InvalidName);
    path += name.substr(start, end - start);
    if (end == name.size()) return path;
    path += L'\\';
    start = end + 1;
  }
}

}  // namespace formats::zip
