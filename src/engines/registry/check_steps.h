// The loops that most checks share: over the subkeys or the values of one key, with the check's progress.
#pragma once

#include <string>
#include <string_view>

#include "engines/registry/checks.h"
#include "engines/registry/keys.h"
#include "platform/registry.h"

namespace engines::registry {

inline constexpr std::wstring_view kCurrentVersion = L"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

// The path of a subkey, keeping the parent's leading backslash.
inline std::wstring Below(std::wstring_view parent, std::wstring_view name) {
  std::wstring path(parent);
  if (!path.empty() && !path.ends_with(L'\\')) path += L'\\';
  return path.append(name);
}

// A status shows the key without its leading backslash.
inline std::wstring_view StatusOf(std::wstring_view path) { return path.starts_with(L'\\') ? path.substr(1) : path; }

// Calls each(name, path) for every subkey of root\path in the registry's order, moving the part from `from` to `to`.
// Ends between subkeys once the scan is stopped, unless `toTheEnd`.
template <class Each>
void ForEachSubKey(const CheckContext& context, HKEY root, std::wstring_view path, double from, double to, Each each,
                   bool toTheEnd = false) {
  const formats::Strings names = SubKeys(root, path);
  for (size_t i = 0; i < names.size(); ++i) {
    if (!toTheEnd && context.Stopped()) return;
    const std::wstring below = Below(path, names[i]);
    context.Progress(from + (to - from) * i / names.size(), StatusOf(below));
    each(names[i], below);
  }
}

// Calls each(value) for every value of root\path that can be read, moving the part from `from` to `to`.
template <class Each>
void ForEachValue(const CheckContext& context, HKEY root, std::wstring_view path, double from, double to, Each each) {
  const auto key = platform::RegKey::Open(root, path);
  if (!key) return;
  const formats::Strings names = key->ValueNames().Or({});
  for (size_t i = 0; i < names.size() && !context.Stopped(); ++i) {
    const auto value = key->Read(names[i]);
    if (!value) continue;
    context.Progress(from + (to - from) * i / names.size(), Below(StatusOf(path), names[i]));
    each(*value);
  }
}

}  // namespace engines::registry
