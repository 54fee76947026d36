// Copies of registry values and key trees, for moving keys between their live place and a store.
#pragma once

#include <string_view>

#include "formats/result.h"
#include "platform/registry.h"

namespace foundation {

// Copies one value of the source key into the destination key under the same name, with its type and bytes as they
// are. A value already there is overwritten. error::NotFound when the source has no such value.
Status CopyRegValue(const platform::RegKey& source, platform::RegKey& destination, std::wstring_view name);

// Copies the key with its values and all keys below it, creating what is missing at the destination; nothing there
// is deleted. A source that cannot be opened creates nothing. A key or value that fails does not stop the copy of the
// rest; the first failure is returned, so a caller that moves the key knows whether the source may go.
Status CopyRegKey(HKEY sourceRoot, HKEY destinationRoot, std::wstring_view sourcePath,
                  std::wstring_view destinationPath);

}  // namespace foundation
