#include "formats/zip_format.h"

#include <zlib.h>

#include <algorithm>

#include "formats/code_pages.h"
#include "formats/strings.h"
#include "formats/zip.h"

namespace formats::zip {
namespace detail {
namespace {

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
      name += FromOem437(byte);
    } else {
      name += FromAnsi1252(byte);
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
