#include <algorithm>
#include <string>

#include "callix/callix.h"
#include "callix/command_line.h"
#include "callix/form_data.h"

namespace {

// Each thread has its own answer, so that two callers never overwrite each other's text.
thread_local char commandLine[4096];

std::string ToCodePage(const std::wstring& text) {
  const int size = static_cast<int>(text.size());
  const int needed = ::WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(std::max(needed, 0)), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, text.data(), size, bytes.data(), needed, nullptr, nullptr);
  return bytes;
}

}  // namespace

char* WINAPI GetCmdLine(DWORD processId, int maxLength) {
  if (maxLength <= 0) return nullptr;
  const auto text = callix::ReadCommandLine(processId);
  if (!text) return nullptr;
  const std::string bytes = ToCodePage(*text);
  const size_t kept = std::min({bytes.size(), static_cast<size_t>(maxLength) - 1, sizeof(commandLine) - 1});
  bytes.copy(commandLine, kept);
  commandLine[kept] = '\0';
  return commandLine;
}

int WINAPI GetCleanCount() {
  const auto store = callix::SystemProtectedStore();
  return callix::CountFormData(HKEY_CURRENT_USER, store.get());
}

void WINAPI Clean() {
  const auto store = callix::SystemProtectedStore();
  static_cast<void>(callix::RemoveFormData(HKEY_CURRENT_USER, store.get()));
}
