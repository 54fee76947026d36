// The version file on the update host: which suite version, reference data and language files are the newest, where
// each is, and its SHA-256, all under the publisher's signature.
#pragma once

#include <string>

#include "formats/bytes.h"
#include "formats/result.h"
#include "formats/signature.h"

namespace freshet {

struct Offer {
  std::wstring version, url;
  formats::Sha256Digest sha256{};
};

struct VersionFile {
  Offer suite, data, languages;
};

// Only the signed part of the file is read. error::Checksum for a signature that does not hold, error::InvalidData
// for a file that is not signed or lacks a key; an unsigned file is never read at all.
Result<VersionFile> ReadVersionFile(formats::ByteView file, const formats::Ed25519Key& key);

}  // namespace freshet
