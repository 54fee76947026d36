// The suite's one mask matcher. A mask covers the whole text, and case is ignored.
#pragma once

#include <string_view>

#include "formats/strings.h"

namespace formats {

// "*" stands for any run of characters, "?" for exactly one.
bool MatchWildcard(std::wstring_view pattern, std::wstring_view text);

// As MatchWildcard, and "[abc]", "[a-z]" and "[!a-z]" stand for one character of a set. Not for masks that are built
// from a real path: a folder may have brackets in its name.
bool MatchesMask(std::wstring_view text, std::wstring_view mask);

bool MatchesAnyMask(std::wstring_view text, const Strings& masks);

// A mask as a folder listing reads it: MatchWildcard, but "*.*" and "name.*" also take names without a dot.
bool MatchesFileMask(std::wstring_view name, std::wstring_view mask);

}  // namespace formats
