// The registry: keys that close themselves, values exactly as stored, and the names of the roots.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/registry_text.h"
#include "formats/strings.h"
#include "platform/handle.h"

namespace platform {

using formats::RegValue;

// An open key. Paths may start with a backslash, as the settings code writes them.
class RegKey {
 public:
  static Result<RegKey> Open(HKEY root, std::wstring_view path, REGSAM access = KEY_READ);
  static Result<RegKey> Create(HKEY root, std::wstring_view path, REGSAM access = KEY_READ | KEY_WRITE);

  HKEY Handle() const { return key_.Get(); }

  // error::NotFound when the value is absent.
  Result<RegValue> Read(std::wstring_view name) const;
  bool HasValue(std::wstring_view name) const;
  // A string or expandable string, unexpanded; nothing for other types or an absent value.
  std::optional<std::wstring> ReadString(std::wstring_view name) const;
  // A 32-bit number; also a 4-byte binary value, as some programs store their flags.
  std::optional<uint32_t> ReadInt(std::wstring_view name) const;
  // A number other than 0, or the text "1"/"true".
  std::optional<bool> ReadBool(std::wstring_view name) const;

  Status Write(const RegValue& value);
  Status WriteString(std::wstring_view name, std::wstring_view text, uint32_t type = REG_SZ);
  Status WriteInt(std::wstring_view name, uint32_t number);
  Status WriteBool(std::wstring_view name, bool flag) { return WriteInt(name, flag ? 1 : 0); }
  Status DeleteValue(std::wstring_view name);

  Result<formats::Strings> SubKeyNames() const;
  Result<formats::Strings> ValueNames() const;
  // All values in the order the registry lists them.
  Result<std::vector<RegValue>> Values() const;

 private:
  explicit RegKey(HKEY key) : key_(key) {}
  KeyHandle key_;
};

// Path without its leading backslashes, as the registry wants it.
std::wstring_view KeyPath(std::wstring_view path);
bool KeyExists(HKEY root, std::wstring_view path);
// Deletes the key with everything below it. An empty path is refused: it would name the root itself.
Status DeleteKeyTree(HKEY root, std::wstring_view path);

// "HKEY_LOCAL_MACHINE" and so on; unknown handles give "HKEY_CURRENT_USER".
std::wstring RootKeyToName(HKEY root);
// The long name in exact case; anything else is HKEY_CURRENT_USER.
HKEY NameToRootKey(std::wstring_view name);
// The short name ("HKLM") in any case; anything else is HKEY_CURRENT_USER.
HKEY ShortNameToRootKey(std::wstring_view name);
// A long or short name in any case; nothing for an unknown one.
std::optional<HKEY> FindRootKey(std::wstring_view name);

}  // namespace platform
