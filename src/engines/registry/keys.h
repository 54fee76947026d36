// Small questions about registry keys that the checks ask. A key that cannot be read answers "not missing" and
// "not empty": only a key that is known to be absent counts as missing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/strings.h"
#include "platform/registry.h"

namespace engines::registry {

// Only "not found"; access denied and other failures say nothing about whether the key is there.
bool KeyMissing(HKEY root, std::wstring_view path);

// No values, and no subkeys or, with `recursive`, only subkeys that are empty by the same test. A key that cannot be
// opened or listed is not empty.
bool IsKeyEmpty(HKEY root, std::wstring_view path, bool recursive);

// The default value is empty or absent, there are no subkeys and no other values.
bool IsBlankKey(const platform::RegKey& key);

// The default value as text; empty when it is absent, empty or not text.
std::wstring DefaultText(const platform::RegKey& key);

// The subkey names; none when the key cannot be listed.
formats::Strings SubKeys(HKEY root, std::wstring_view path);

}  // namespace engines::registry
