// The machine's ANSI code page, in the form that the encrypted file format asks for.
#pragma once

#include "formats/encrypted_file.h"

namespace vaultra {

// A text "fits" only when every character has its own byte: a best-fit or default character never stands in.
formats::CodePage AnsiCodePage();

}  // namespace vaultra
