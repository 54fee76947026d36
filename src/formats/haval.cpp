#include "formats/haval.h"

#include <algorithm>
#include <bit>

namespace formats {
namespace {

// The state starts from the first eight words of the fraction of pi; the constants of passes 2 to 5 are the next 128.
constexpr std::array<uint32_t, 8> kStart = {0x243F6A88, 0x85A308D3, 0x13198A2E, 0x03707344,
                                            0xA4093822, 0x299F31D0, 0x082EFA98, 0xEC4E6C89};

constexpr uint32_t kConstants[4][32] = {
    {0x452821E6, 0x38D01377, 0xBE5466CF, 0x34E90C6C, 0xC0AC29B7, 0xC97C50DD, 0x3F84D5B5, 0xB5470917,
     0x9216D5D9, 0x8979FB1B, 0xD1310BA6, 0x98DFB5AC, 0x2FFD72DB, 0xD01ADFB7, 0xB8E1AFED, 0x6A267E96,
     0xBA7C9045, 0xF12C7F99, 0x24A19947, 0xB3916CF7, 0x0801F2E2, 0x858EFC16, 0x636920D8, 0x71574E69,
     0xA458FEA3, 0xF4933D7E, 0x0D95748F, 0x728EB658, 0x718BCD58, 0x82154AEE, 0x7B54A41D, 0xC25A59B5},
    {0x9C30D539, 0x2AF26013, 0xC5D1B023, 0x286085F0, 0xCA417918, 0xB8DB38EF, 0x8E79DCB0, 0x603A180E,
     0x6C9E0E8B, 0xB01E8A3E, 0xD71577C1, 0xBD314B27, 0x78AF2FDA, 0x55605C60, 0xE65525F3, 0xAA55AB94,
     0x57489862, 0x63E81440, 0x55CA396A, 0x2AAB10B6, 0xB4CC5C34, 0x1141E8CE, 0xA15486AF, 0x7C72E993,
     0xB3EE1411, 0x636FBC2A, 0x2BA9C55D, 0x741831F6, 0xCE5C3E16, 0x9B87931E, 0xAFD6BA33, 0x6C24CF5C},
    {0x7A325381, 0x28958677, 0x3B8F4898, 0x6B4BB9AF, 0xC4BFE81B, 0x66282193, 0x61D809CC, 0xFB21A991,
     0x487CAC60, 0x5DEC8032, 0xEF845D5D, 0xE98575B1, 0xDC262302, 0xEB651B88, 0x23893E81, 0xD396ACC5,
     0x0F6D6FF3, 0x83F44239, 0x2E0B4482, 0xA4842004, 0x69C8F04A, 0x9E1F9B5E, 0x21C66842, 0xF6E96C9A,
     0x670C9C61, 0xABD388F0, 0x6A51A0D2, 0xD8542F68, 0x960FA728, 0xAB5133A3, 0x6EEF0B6C, 0x137A3BE4},
    {0xBA3BF050, 0x7EFB2A98, 0xA1F1651D, 0x39AF0176, 0x66CA593E, 0x82430E88, 0x8CEE8619, 0x456F9FB4,
     0x7D84A5C3, 0x3B8B5EBE, 0xE06F75D8, 0x85C12073, 0x401A449F, 0x56C16AA6, 0x4ED3AA62, 0x363F7706,
     0x1BFEDF72, 0x429B023D, 0x37D0D724, 0xD00A1248, 0xDB0FEAD3, 0x49F1C09B, 0x075372C9, 0x80991B7B,
     0x25D479D8, 0xF6E8DEF7, 0xE3FE501A, 0xB6794C3B, 0x976CE0BD, 0x04C006BA, 0xC1A94FB6, 0x409F60C4},
};

// The order in which each pass takes the 32 words of a block.
constexpr uint8_t kWordOrder[5][32] = {
    {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
     16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31},
    {5,  14, 26, 18, 11, 28, 7,  16, 0,  23, 20, 22, 1, 10, 4,  8,
     30, 3,  21, 9,  17, 24, 29, 6,  19, 12, 15, 13, 2, 25, 31, 27},
    {19, 9,  4, 20, 28, 17, 8,  22, 29, 14, 25, 12, 24, 30, 16, 26,
     31, 15, 7, 3,  1,  0,  18, 27, 13, 6,  21, 10, 23, 11, 5,  2},
    {24, 4,  0,  14, 2, 7,  28, 23, 26, 6,  30, 20, 18, 25, 19, 3,
     22, 11, 31, 21, 8, 27, 12, 9,  1,  29, 5,  15, 17, 10, 16, 13},
    {27, 3, 21, 26, 17, 11, 20, 29, 19, 0,  12, 7,  13, 8, 31, 10,
     5,  9, 14, 30, 18, 6,  28, 24, 2,  23, 16, 22, 4,  1, 25, 15},
};

// With five passes, each pass feeds its function the seven other words in this order (x6 first, x0 last).
constexpr uint8_t kPermutation[5][7] = {
    {3, 4, 1, 0, 5, 2, 6}, {6, 2, 1, 0, 3, 4, 5}, {2, 6, 0, 4, 3, 1, 5}, {1, 5, 3, 2, 0, 4, 6}, {2, 5, 0, 6, 4, 3, 1},
};

// The boolean function of each pass, over x6 ... x0 as a[6] ... a[0].
uint32_t PassFunction(int pass, const uint32_t* a) {
  switch (pass) {
    case 0: return (a[1] & (a[0] ^ a[4])) ^ (a[2] & a[5]) ^ (a[3] & a[6]) ^ a[0];
    case 1:
      return (a[2] & ((a[1] & ~a[3]) ^ (a[4] & a[5]) ^ a[6] ^ a[0])) ^ (a[4] & (a[1] ^ a[5])) ^ (a[3] & a[5]) ^ a[0];
    case 2: return (a[3] & ((a[1] & a[2]) ^ a[6] ^ a[0])) ^ (a[1] & a[4]) ^ (a[2] & a[5]) ^ a[0];
    case 3:
      return (a[4] & ((a[5] & ~a[2]) ^ (a[3] & ~a[6]) ^ a[1] ^ a[6] ^ a[0])) ^ (a[3] & ((a[1] & a[2]) ^ a[5] ^ a[6])) ^
             (a[2] & a[6]) ^ a[0];
    default: return (a[0] & ((a[1] & a[2] & a[3]) ^ ~a[5])) ^ (a[1] & a[4]) ^ (a[2] & a[5]) ^ (a[3] & a[6]);
  }
}

uint32_t LittleEndian(const uint8_t* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

Haval256::Haval256() : state_(kStart) {}

void Haval256::Compress(const uint8_t* block) {
  uint32_t w[32];
  for (int i = 0; i < 32; ++i) w[i] = LittleEndian(block + 4 * i);
  std::array<uint32_t, 8> t = state_;
  for (int pass = 0; pass < 5; ++pass) {
    for (int step = 0; step < 32; ++step) {
      // The words take turns: in step i, x7 is t[7 - i], x0 is t[-i], all modulo 8.
      const auto x = [&](int k) -> uint32_t& { return t[(k - step + 64) % 8]; };
      uint32_t a[7];
      for (int k = 0; k < 7; ++k) a[6 - k] = x(kPermutation[pass][k]);
      const uint32_t constant = pass == 0 ? 0 : kConstants[pass - 1][step];
      x(7) = std::rotr(PassFunction(pass, a), 7) + std::rotr(x(7), 11) + w[kWordOrder[pass][step]] + constant;
    }
  }
  for (int i = 0; i < 8; ++i) state_[i] += t[i];
}

void Haval256::Update(ByteView bytes) {
  length_ += bytes.size();
  while (!bytes.empty()) {
    const size_t take = std::min(bytes.size(), block_.size() - filled_);
    std::copy_n(bytes.begin(), take, block_.begin() + filled_);
    filled_ += take;
    bytes = bytes.subspan(take);
    if (filled_ == block_.size()) {
      Compress(block_.data());
      filled_ = 0;
    }
  }
}

HavalDigest Haval256::Finish() {
  const uint64_t bits = length_ * 8;
  // A one bit, zeros up to 118 bytes into a block, then the version (1), the passes (5), the digest length in bits
  // (256) and the message length in bits.
  Bytes tail = {0x01};
  while ((filled_ + tail.size()) % 128 != 118) tail.push_back(0);
  tail.push_back((256 & 3) << 6 | 5 << 3 | 1);
  tail.push_back(static_cast<uint8_t>(256 >> 2));
  AppendNumber(tail, bits, 8);
  Update(tail);
  HavalDigest digest;
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 4; ++j) digest[4 * i + j] = static_cast<uint8_t>(state_[i] >> 8 * j);
  }
  return digest;
}

HavalDigest HashHaval256(ByteView bytes) {
  Haval256 haval;
  haval.Update(bytes);
  return haval.Finish();
}

}  // namespace formats
