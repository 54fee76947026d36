// The language files that the user can choose from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace integrator {

struct LanguageFile {
  // The file name, as the "Language" value holds it, and the [Language] "Description" that the user sees.
  std::wstring file, description;
};
// The "languages\*.lng" files of the program folder, in the folder's order; a file that cannot be read is left out.
std::vector<LanguageFile> ListLanguages(std::wstring_view programFolder);

}  // namespace integrator
