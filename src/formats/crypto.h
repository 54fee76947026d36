// libgcrypt, set up once for the whole program, and the random bytes that keys and salts are made of.
#pragma once

#include <cstdint>
#include <span>

namespace formats {

// Safe to call from any thread, any number of times; every user of libgcrypt calls it first.
void StartCrypto();

// Bytes from the cryptographic generator, good for salts, IVs and keys.
void StrongRandom(std::span<uint8_t> into);

}  // namespace formats
