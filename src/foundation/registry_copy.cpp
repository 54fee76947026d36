#include "foundation/registry_copy.h"

#include <string>

namespace foundation {

using platform::RegKey;

Status CopyRegValue(const RegKey& source, RegKey& destination, std::wstring_view name) {
  const auto value = source.Read(name);
  if (!value) return value.Error();
  return destination.Write(*value);
}

Status CopyRegKey(HKEY sourceRoot, HKEY destinationRoot, std::wstring_view sourcePath,
                  std::wstring_view destinationPath) {
  const auto source = RegKey::Open(sourceRoot, sourcePath);
  if (!source) return source.Error();
  Status outcome;
  const auto children = source->SubKeyNames();
  outcome.Merge(children.Error());
  // Depth first, before the key's own values, as the names were read before anything was created.
  for (const std::wstring& child : children.Or({})) {
    outcome.Merge(CopyRegKey(sourceRoot, destinationRoot, std::wstring(sourcePath) + L"\\" + child,
                             std::wstring(destinationPath) + L"\\" + child));
  }
  auto destination = RegKey::Create(destinationRoot, destinationPath);
  if (!destination) {
    outcome.Merge(destination.Error());
    return outcome;
  }
  const auto names = source->ValueNames();
  outcome.Merge(names.Error());
  for (const std::wstring& name : names.Or({})) outcome.Merge(CopyRegValue(*source, *destination, name));
  return outcome;
}

}  // namespace foundation
