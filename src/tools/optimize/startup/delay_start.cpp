#include "delay_start.h"

#include "formats/strings.h"
#include "platform/files.h"

namespace startup {

std::wstring InitializeJobFile(std::wstring_view windowsDir) {
  return platform::JoinPath(platform::JoinPath(windowsDir, L"Tasks"), L"tolvaneinitialize.job");
}

bool ShouldRunDelayed(std::span<const wchar_t* const> arguments, std::wstring_view windowsDir) {
  if (arguments.size() < 2 || !formats::SameText(arguments[1], L"/delaystart")) return false;
  return !platform::FileExists(InitializeJobFile(windowsDir));
}

}  // namespace startup
