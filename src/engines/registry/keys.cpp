#include "engines/registry/keys.h"

#include <algorithm>

namespace engines::registry {
namespace {

// Deeper than the registry itself allows; the bound keeps a linked loop from recursing without end.
constexpr int kDeepest = 512;

struct KeyCounts {
  DWORD subKeys = 0, values = 0;
};

std::optional<KeyCounts> CountsOf(HKEY key) {
  KeyCounts counts;
  if (::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &counts.subKeys, nullptr, nullptr, &counts.values, nullptr,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return counts;
}

bool IsEmpty(HKEY root, std::wstring_view path, bool recursive, int depth) {
  const auto key = platform::RegKey::Open(root, path);
  if (!key) return false;
  const auto counts = CountsOf(key->Handle());
  if (!counts || counts->values > 0) return false;
  if (counts->subKeys == 0) return true;
  if (!recursive || depth >= kDeepest) return false;
  const auto names = key->SubKeyNames();
  if (!names) return false;
  const std::wstring parent(platform::KeyPath(path));
  return std::ranges::all_of(*names, [&](const std::wstring& name) {
    return IsEmpty(root, parent.empty() ? name : parent + L"\\" + name, true, depth + 1);
  });
}

}  // namespace

bool KeyMissing(HKEY root, std::wstring_view path) {
  const auto key = platform::RegKey::Open(root, path);
  return !key && key.Error().NotFound();
}

bool IsKeyEmpty(HKEY root, std::wstring_view path, bool recursive) { return IsEmpty(root, path, recursive, 0); }

bool IsBlankKey(const platform::RegKey& key) {
  const auto counts = CountsOf(key.Handle());
  if (!counts || counts->subKeys > 0 || counts->values > 1) return false;
  if (counts->values == 0) return true;
  const auto value = key.Read(L"");
  if (!value) return false;
  if (value->data.empty()) return true;
  const auto text = value->AsString();
  return text && text->empty();
}

std::wstring DefaultText(const platform::RegKey& key) { return key.ReadString(L"").value_or(L""); }

formats::Strings SubKeys(HKEY root, std::wstring_view path) {
  const auto key = platform::RegKey::Open(root, path);
  if (!key) return {};
  return key->SubKeyNames().Or({});
}

}  // namespace engines::registry
