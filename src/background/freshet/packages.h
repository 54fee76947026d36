// Unpacking a downloaded package of data or language files into its folder of the program.
#pragma once

#include <string_view>

#include "formats/result.h"
#include "formats/signature.h"

namespace freshet {

// Checks the package whole before it replaces anything: its SHA-256 must be `sha256`, and every entry must stay
// inside `folder`, be readable and match its checksum. Only then do the new files take the places of the old ones.
// A package that fails leaves the old files as they were; error::Checksum for a package that is not the signed
// one, error::InvalidName for an entry that would leave the folder or appears twice.
Status InstallPackage(std::wstring_view packageFile, std::wstring_view folder, const formats::Sha256Digest& sha256);

}  // namespace freshet
