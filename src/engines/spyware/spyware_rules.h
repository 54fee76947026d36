// The spyware rule lists of the "data" folder: the signature list "xdata.dat" (XML) and the two add-on lists,
// "xb.dat" for browser helper objects and "xt.dat" for toolbars.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/result.h"
#include "formats/strings.h"
#include "foundation/file_status.h"

namespace engines {

// One trace of a signature: its element name ("SERVICE", "REGKEY", ...) and its text.
struct SignatureTrace {
  std::wstring element, value;
};
struct SpywareSignature {
  std::wstring name;
  std::vector<SignatureTrace> traces;
};

// A line "class id=masks=name": the masks are the file names that the add-on's server may have.
struct AddOnRule {
  std::wstring classId;
  formats::Strings masks;
  std::wstring name;
};

struct SpywareRules {
  std::vector<SpywareSignature> signatures;
  std::vector<AddOnRule> helperObjects, toolbars;
};

// The root element holds one element per spyware; the first child of each gives its name, the others its traces.
// Damaged XML fails with error::BadFormat.
Result<std::vector<SpywareSignature>> ParseSignatures(std::wstring_view xml);
// Blank lines, lines starting with ";" and lines without two "=" are skipped.
std::vector<AddOnRule> ParseAddOnRules(const formats::Strings& lines);
// Reads the three lists from the folder; the first one that is missing, unreadable or damaged is named.
foundation::FileStatus LoadSpywareRules(std::wstring_view dataFolder, SpywareRules& rules);

}  // namespace engines
