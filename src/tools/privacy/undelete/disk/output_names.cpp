#include "disk/output_names.h"

#include "formats/strings.h"

namespace undelete {
namespace {

bool IsDeviceName(std::wstring_view name) {
  // The part before the first dot is what the system takes for a device.
  std::wstring stem = formats::Lower(name.substr(0, name.find(L'.')));
  while (!stem.empty() && stem.back() == L' ') stem.pop_back();
  for (const wchar_t* device : {L"con", L"prn", L"aux", L"nul", L"conin$", L"conout$"}) {
    if (stem == device) return true;
  }
  return stem.size() == 4 && (stem.starts_with(L"com") || stem.starts_with(L"lpt")) &&
         ((stem[3] >= L'1' && stem[3] <= L'9') || stem[3] == 0xB9 || stem[3] == 0xB2 || stem[3] == 0xB3);
}

}  // namespace

std::wstring SafeFileName(std::wstring_view name) {
  std::wstring safe;
  for (const wchar_t c : name) {
    const bool bad = c < 0x20 || std::wstring_view(L"\\/:*?\"<>|").find(c) != std::wstring_view::npos;
    safe += bad ? L'_' : c;
  }
  // The system drops trailing dots and blanks, so "a." would land on "a" and ".." on the folder itself.
  while (!safe.empty() && (safe.back() == L'.' || safe.back() == L' ')) safe.back() = L'_';
  if (safe.empty()) safe = L"_";
  if (IsDeviceName(safe)) safe.insert(0, L"_");
  return safe;
}

OutputNames::OutputNames(std::wstring folder, std::function<bool(const std::wstring&)> exists)
    : folder_(std::move(folder)), exists_(std::move(exists)) {
  if (!folder_.empty() && !folder_.ends_with(L'\\')) folder_ += L'\\';
}

std::wstring OutputNames::PathFor(std::wstring_view diskName) {
  const std::wstring name = SafeFileName(diskName);
  if (used_.insert(formats::Lower(name)).second) return folder_ + name;
  const size_t dot = name.rfind(L'.');
  const std::wstring stem = dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot);
  const std::wstring extension = stem.size() == name.size() ? L"" : name.substr(dot);
  for (uint64_t n = 2;; ++n) {
    const std::wstring candidate = stem + L" (" + std::to_wstring(n) + L")" + extension;
    if (used_.contains(formats::Lower(candidate))) continue;
    if (exists_ && exists_(folder_ + candidate)) continue;
    used_.insert(formats::Lower(candidate));
    return folder_ + candidate;
  }
}

std::wstring OutputNames::StreamPath(std::wstring_view path, std::wstring_view streamName) {
  return std::wstring(path) + L":" + SafeFileName(streamName);
}

}  // namespace undelete
