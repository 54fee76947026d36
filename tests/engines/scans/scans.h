// What the scan tests share: files with an age, shortcuts, and a place to collect what a scan hands on.
#pragma once

#include <string>
#include <vector>

#include "formats/result.h"
#include "platform/win.h"

namespace test {

// Gives a file or folder this last-write time, `days` before now.
void Age(const std::wstring& path, double days);
FILETIME DaysAgo(double days);

}  // namespace test
