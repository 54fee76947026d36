#include "languages.h"

#include "formats/ini.h"
#include "platform/files.h"
#include "platform/walk.h"

namespace integrator {

std::vector<LanguageFile> ListLanguages(std::wstring_view programFolder) {
  const std::wstring folder = std::wstring(programFolder) + L"languages\\";
  std::vector<LanguageFile> files;
  Ignore(platform::Walk(folder, {.recurse = false, .fileMask = L"*.lng"}, [&](const platform::WalkEntry& entry) {
    if (entry.IsFolder()) return platform::WalkStep::kContinue;
    if (auto text = platform::ReadTextFile(entry.path, 8 << 20)) {
      files.push_back({std::wstring(entry.name), formats::Ini(*text).String(L"Language", L"Description")});
    }
    return platform::WalkStep::kContinue;
  }));
  return files;
}

}  // namespace integrator
