// The fixed single-byte code pages that stored names come in, where the machine's own setting must not decide.
#pragma once

#include <cstdint>

namespace formats {

// Code page 437, the OEM characters of MS-DOS: FAT short names, and ZIP names written on DOS and Windows.
wchar_t FromOem437(uint8_t byte);

// Code page 1252, Western ANSI. Its five unassigned bytes map to the same code point, as Windows maps them.
wchar_t FromAnsi1252(uint8_t byte);

}  // namespace formats
