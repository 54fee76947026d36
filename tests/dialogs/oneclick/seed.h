// A prefix with something to find in every area of the one-click pass, and a way to tell afterwards what is still
// there, exactly as it was.
#pragma once

#include <string>
#include <vector>

#include "formats/bytes.h"

namespace test {

struct SeededItem {
  // What the area's result list calls it, so that a test can untick it.
  std::wstring area, name;
  // "file" items compare by their bytes, "value" items by their registry text.
  std::wstring where;
  formats::Bytes before;
};

// Writes a counted shared library that is gone, two broken shortcuts, an unwanted startup entry with its rule, an old
// temp file, a run-history track with its one-click selection, and a spyware key with its signature. The rules go to
// the program folder's data files.
std::vector<SeededItem> SeedProblems();
// The item's bytes now; empty when it is gone.
formats::Bytes Current(const SeededItem& item);
bool StillThere(const SeededItem& item);

}  // namespace test
