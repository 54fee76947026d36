#include "version_file.h"

#include "formats/ini.h"
#include "formats/strings.h"

namespace freshet {
namespace {

struct OfferKeys {
  Offer VersionFile::*offer;
  const wchar_t *section, *version, *url, *sha256;
};
constexpr OfferKeys kOffers[] = {
    {&VersionFile::suite, L"Version", L"ProVersion", L"ProUpdateUrl", L"ProSha256"},
    {&VersionFile::data, L"Version", L"RefVersion", L"RefUpdateUrl", L"RefSha256"},
    {&VersionFile::languages, L"Languages", L"UpdateDate", L"UpdateUrl", L"UpdateSha256"},
};

}  // namespace

Result<VersionFile> ReadVersionFile(formats::ByteView file, const formats::Ed25519Key& key) {
  const auto body = formats::VerifySignedText(file, key);
  if (!body) return body.Error();
  std::string_view text = formats::AsChars(*body);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const formats::Ini ini(formats::FromUtf8(text));
  VersionFile versions;
  for (const OfferKeys& keys : kOffers) {
    Offer& offer = versions.*keys.offer;
    offer.version = formats::Trim(ini.String(keys.section, keys.version));
    offer.url = formats::Trim(ini.String(keys.section, keys.url));
    const auto sha256 = formats::ParseSha256(ini.String(keys.section, keys.sha256));
    if (offer.version.empty() || offer.url.empty() || !sha256) return error::InvalidData;
    offer.sha256 = *sha256;
  }
  return versions;
}

}  // namespace freshet
