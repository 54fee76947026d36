// The label of a volume, for the drive lists of the tools.
#pragma once

#include <string>
#include <string_view>

namespace foundation {

// The label of the drive with this root ("C:\"); empty when it has none or cannot be read, as with no medium.
std::wstring GetVolumeLabel(std::wstring_view root);

}  // namespace foundation
