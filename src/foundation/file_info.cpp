#include "foundation/file_info.h"

#include "platform/files.h"
#include "platform/system.h"

namespace foundation {

std::optional<FileInfo> GetFileInfo(std::wstring_view file, std::wstring_view extraName) {
  const auto version = platform::VersionInfo::Read(file);
  if (!version) return std::nullopt;
  FileInfo info;
  const std::pair<std::wstring*, std::wstring_view> strings[] = {
      {&info.companyName, L"CompanyName"},           {&info.fileDescription, L"FileDescription"},
      {&info.fileVersion, L"FileVersion"},           {&info.internalName, L"InternalName"},
      {&info.legalCopyright, L"LegalCopyright"},     {&info.legalTrademarks, L"LegalTrademarks"},
      {&info.originalFileName, L"OriginalFilename"}, {&info.productName, L"ProductName"},
      {&info.productVersion, L"ProductVersion"},     {&info.comments, L"Comments"},
  };
  for (const auto& [field, name] : strings) *field = version->String(name);
  if (!extraName.empty()) info.extra = version->String(extraName);
  if (const VS_FIXEDFILEINFO* fixed = version->Fixed()) info.fixed = *fixed;
  return info;
}

uint32_t GetFileVersionMS(std::wstring_view file) {
  const auto version = platform::VersionInfo::Read(file);
  const VS_FIXEDFILEINFO* fixed = version ? version->Fixed() : nullptr;
  return fixed ? fixed->dwFileVersionMS : 0;
}

std::wstring GetVersionValue(std::wstring_view file, std::wstring_view name) {
  const auto version = platform::VersionInfo::Read(file);
  return version ? version->String(name) : std::wstring();
}

int64_t GetFileSize64(std::wstring_view file) { return static_cast<int64_t>(platform::FileSize(file).Or(0)); }

}  // namespace foundation
