// Version information and sizes of files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win.h"

namespace foundation {

struct FileInfo {
  std::wstring companyName, fileDescription, fileVersion, internalName, legalCopyright, legalTrademarks,
      originalFileName, productName, productVersion, comments;
  // The one extra string that the caller asked for.
  std::wstring extra;
  VS_FIXEDFILEINFO fixed{};
};
// Nothing when the file has no version resource.
std::optional<FileInfo> GetFileInfo(std::wstring_view file, std::wstring_view extraName = {});
// The high 32 bits of the fixed file version (major << 16 | minor); 0 without a version resource.
uint32_t GetFileVersionMS(std::wstring_view file);
// One string of the first translation; empty when absent.
std::wstring GetVersionValue(std::wstring_view file, std::wstring_view name);
// 0 when the file is not there.
int64_t GetFileSize64(std::wstring_view file);

}  // namespace foundation
