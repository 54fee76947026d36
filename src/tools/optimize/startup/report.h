// The text report of every entry and delayed item, which the user saves from the window.
#pragma once

#include <string>
#include <string_view>

#include "formats/result.h"
#include "startup_item.h"

namespace startup {

// Lines joined by CR LF, with the date the caller gives.
std::wstring StartupReport(const StartupLists& lists, std::wstring_view date);
// ".txt" is added when the name has another extension; the file is replaced only once it is whole.
std::wstring ReportFileName(std::wstring_view chosen);
Status SaveReport(std::wstring_view file, std::wstring_view report);

}  // namespace startup
