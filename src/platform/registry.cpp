#include "platform/registry.h"

#include <array>

#include "platform/error.h"

namespace platform {
namespace {

using formats::Strings;

struct RootName {
  HKEY root;
  std::wstring_view name, shortName;
};
const std::array<RootName, 6> kRoots = {{
    {HKEY_CLASSES_ROOT, L"HKEY_CLASSES_ROOT", L"HKCR"},
    {HKEY_CURRENT_USER, L"HKEY_CURRENT_USER", L"HKCU"},
    {HKEY_LOCAL_MACHINE, L"HKEY_LOCAL_MACHINE", L"HKLM"},
    {HKEY_USERS, L"HKEY_USERS", L"HKU"},
    {HKEY_CURRENT_CONFIG, L"HKEY_CURRENT_CONFIG", L"HKCC"},
    {HKEY_DYN_DATA, L"HKEY_DYN_DATA", L"HKDD"},
}};

std::wstring Terminated(std::wstring_view text) { return std::wstring(text); }

}  // namespace

std::wstring_view KeyPath(std::wstring_view path) {
  while (path.starts_with(L'\\')) path.remove_prefix(1);
  return path;
}

Result<RegKey> RegKey::Open(HKEY root, std::wstring_view path, REGSAM access) {
  HKEY key = nullptr;
  const LONG code = ::RegOpenKeyExW(root, Terminated(KeyPath(path)).c_str(), 0, access, &key);
  if (code != ERROR_SUCCESS) return Status(code);
  return RegKey(key);
}

Result<RegKey> RegKey::Create(HKEY root, std::wstring_view path, REGSAM access) {
  HKEY key = nullptr;
  const LONG code = ::RegCreateKeyExW(root, Terminated(KeyPath(path)).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      access, nullptr, &key, nullptr);
  if (code != ERROR_SUCCESS) return Status(code);
  return RegKey(key);
}

Result<RegValue> RegKey::Read(std::wstring_view name) const {
  const std::wstring terminated(name);
  DWORD type = 0, size = 0;
  LONG code = ::RegQueryValueExW(Handle(), terminated.c_str(), nullptr, &type, nullptr, &size);
  RegValue value{terminated, 0, {}};
  // The value may grow between the two calls.
  for (int tries = 0; code == ERROR_SUCCESS || code == ERROR_MORE_DATA; ++tries) {
    value.data.resize(size);
    code = ::RegQueryValueExW(Handle(), terminated.c_str(), nullptr, &type, value.data.data(), &size);
    if (code == ERROR_SUCCESS) {
      value.data.resize(size);
      value.type = type;
      return value;
    }
    if (tries > 8) break;
  }
  return Status(code);
}

bool RegKey::HasValue(std::wstring_view name) const {
  return ::RegQueryValueExW(Handle(), std::wstring(name).c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::optional<std::wstring> RegKey::ReadString(std::wstring_view name) const {
  const auto value = Read(name);
  return value ? value->AsString() : std::nullopt;
}

std::optional<uint32_t> RegKey::ReadInt(std::wstring_view name) const {
  const auto value = Read(name);
  if (!value) return std::nullopt;
  if (value->type == REG_BINARY && value->data.size() == 4) return formats::ByteReader(value->data).U32();
  return value->AsInt();
}

std::optional<bool> RegKey::ReadBool(std::wstring_view name) const {
  if (const auto number = ReadInt(name)) return *number != 0;
  if (const auto text = ReadString(name)) return *text == L"1" || formats::SameText(*text, L"true");
  return std::nullopt;
}

Status RegKey::Write(const RegValue& value) {
  if (value.data.size() > UINT32_MAX) return error::TooLarge;
  return Status(::RegSetValueExW(Handle(), value.name.c_str(), 0, value.type, value.data.data(),
                                 static_cast<DWORD>(value.data.size())));
}

Status RegKey::WriteString(std::wstring_view name, std::wstring_view text, uint32_t type) {
  return Write(RegValue::FromString(name, text, type));
}

Status RegKey::WriteInt(std::wstring_view name, uint32_t number) { return Write(RegValue::FromInt(name, number)); }

Status RegKey::DeleteValue(std::wstring_view name) {
  return Status(::RegDeleteValueW(Handle(), std::wstring(name).c_str()));
}

Result<Strings> RegKey::SubKeyNames() const {
  Strings names;
  std::array<wchar_t, 256> name;
  for (DWORD index = 0;; ++index) {
    DWORD length = name.size();
    const LONG code = ::RegEnumKeyExW(Handle(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (code == ERROR_NO_MORE_ITEMS) return names;
    if (code != ERROR_SUCCESS) return Status(code);
    names.emplace_back(name.data(), length);
  }
}

Result<Strings> RegKey::ValueNames() const {
  DWORD longest = 0;
  if (const LONG code = ::RegQueryInfoKeyW(Handle(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           &longest, nullptr, nullptr, nullptr);
      code != ERROR_SUCCESS) {
    return Status(code);
  }
  Strings names;
  std::wstring name(longest + 1, L'\0');
  for (DWORD index = 0;; ++index) {
    DWORD length = name.size();
    LONG code = ::RegEnumValueW(Handle(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (code == ERROR_MORE_DATA) {  // a value was added while we listed
      name.resize(name.size() * 2 + 256);
      --index;
      continue;
    }
    if (code == ERROR_NO_MORE_ITEMS) return names;
    if (code != ERROR_SUCCESS) return Status(code);
    names.emplace_back(name.data(), length);
  }
}

Result<std::vector<RegValue>> RegKey::Values() const {
  auto names = ValueNames();
  if (!names) return names.Error();
  std::vector<RegValue> values;
  for (const std::wstring& name : *names) {
    auto value = Read(name);
    if (!value) return value.Error();
    values.push_back(std::move(*value));
  }
  return values;
}

bool KeyExists(HKEY root, std::wstring_view path) { return static_cast<bool>(RegKey::Open(root, path)); }

Status DeleteKeyTree(HKEY root, std::wstring_view path) {
  path = KeyPath(path);
  while (path.ends_with(L'\\')) path.remove_suffix(1);
  if (path.empty()) return error::InvalidArgument;
  {
    auto key = RegKey::Open(root, path, KEY_READ | DELETE);
    if (!key) return key.Error();
    auto children = key->SubKeyNames();
    if (!children) return children.Error();
    for (const std::wstring& child : *children) {
      if (Status deleted = DeleteKeyTree(root, std::wstring(path) + L"\\" + child); !deleted) return deleted;
    }
  }
  return Status(::RegDeleteKeyW(root, std::wstring(path).c_str()));
}

std::wstring RootKeyToName(HKEY root) {
  for (const RootName& entry : kRoots) {
    if (entry.root == root) return std::wstring(entry.name);
  }
  return L"HKEY_CURRENT_USER";
}

HKEY NameToRootKey(std::wstring_view name) {
  for (const RootName& entry : kRoots) {
    if (entry.name == name) return entry.root;
  }
  return HKEY_CURRENT_USER;
}

HKEY ShortNameToRootKey(std::wstring_view name) {
  for (const RootName& entry : kRoots) {
    if (formats::SameText(entry.shortName, name)) return entry.root;
  }
  return HKEY_CURRENT_USER;
}

std::optional<HKEY> FindRootKey(std::wstring_view name) {
  for (const RootName& entry : kRoots) {
    if (formats::SameText(entry.name, name) || formats::SameText(entry.shortName, name)) return entry.root;
  }
  return std::nullopt;
}

}  // namespace platform
