// The web page on which the user shares an opinion of a program, and the program's page of the process library.
#pragma once

#include <string>
#include <string_view>

#include "dialogs/views/comment_page.h"
#include "formats/result.h"

namespace dromil {

struct ProgramOpinion {
  std::wstring fileName, product, company, description;
  // 0 optional, 1 needed, 2 should not run, 3 not rated: the order of the comment window's list.
  int opinion = 0;
  std::wstring comment;
};

// The template filled in one pass: every value is escaped for HTML, so that none can add markup or be taken for a
// placeholder, and the chosen opinion is marked selected.
std::wstring FillSubmitPage(std::wstring_view page, const ProgramOpinion& opinion);
// Unpacks "data\procsubmit.dat" beside the program into the temporary folder, fills it for the program at
// `programPath` and returns the page's path.
Result<std::wstring> MakeSubmitPage(std::wstring_view programPath, int opinion, std::wstring_view comment);

// "...processlibrary/process/NAME.html" with the file name of the program encoded for a web address.
std::wstring ProcessLibraryAddress(std::wstring_view programPath);

// The escaping of the comment window's page serves this page too.
using dialogs::HtmlEscape;
using dialogs::UrlEncode;

}  // namespace dromil
