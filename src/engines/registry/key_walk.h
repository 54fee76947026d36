// The registry's one walk: every string value below a key is tested with PathIsValid, and each one that names a
// missing file becomes an issue of its value.
#pragma once

#include <span>
#include <string_view>

#include "engines/registry/checks.h"

namespace engines::registry {

// Locations, in upper case, that the walk leaves out where they occur in the root's long name, the key's path and a
// backslash.
using SkipList = std::span<const std::wstring_view>;

// What the hive walk leaves to the checks of their own, and the system's own store.
SkipList HiveSkipList();

// Walks `keyPath` (with a leading backslash, or empty for the root) and everything below it. A key called
// "Wow6432Node" ends the walk of its parent's remaining subkeys; below a key called "System" only
// "CurrentControlSet" is walked. Keys that cannot be opened are skipped. Every status is shown at `part`.
void ScanKeyTree(CheckContext& context, HKEY root, double part, SkipList skip, std::wstring_view keyPath);

// The whole-hive walk with the skip list: HKEY_USERS hive by hive, any other root as one tree.
void ScanHive(CheckContext& context, HKEY root);

}  // namespace engines::registry
