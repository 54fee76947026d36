#include "foundation/data_files.h"

#include "formats/data_container.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace foundation {
namespace {

Result<formats::Bytes> Unpack(std::wstring_view file) {
  // A container is far smaller than what it may inflate to.
  auto container = platform::ReadWholeFile(file, formats::kLargestDataFile);
  if (!container) return container.Error();
  return formats::UnpackContainer(*container);
}

// Rule lists are written as UTF-8 with a byte-order mark, or in the code page of old systems.
std::wstring Decode(const formats::Bytes& bytes) {
  const formats::ByteView view = bytes;
  if (view.size() >= 3 && view[0] == 0xEF && view[1] == 0xBB && view[2] == 0xBF) {
    return formats::FromUtf8(formats::AsChars(view.subspan(3)));
  }
  if (view.empty()) return {};
  const char* chars = reinterpret_cast<const char*>(view.data());
  const int size = static_cast<int>(view.size());
  std::wstring text(static_cast<size_t>(::MultiByteToWideChar(CP_ACP, 0, chars, size, nullptr, 0)), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, chars, size, text.data(), static_cast<int>(text.size()));
  return text;
}

}  // namespace

Result<formats::Strings> LoadDataList(std::wstring_view file) {
  auto bytes = Unpack(file);
  if (!bytes) return bytes.Error();
  return formats::SplitLines(Decode(*bytes));
}

Status UnpackDataFile(std::wstring_view dataFile, std::wstring_view destFile) {
  auto bytes = Unpack(dataFile);
  if (!bytes) return bytes.Error();
  return platform::WriteWholeFile(destFile, *bytes);
}

FileStatus LoadRegistryExclusions(RegistryExclusions& lists, std::wstring_view programFolder) {
  // A list whose source cannot be read keeps what it held: an empty one would let a scan report, and a repair
  // change, what the user or the rule list told it to leave alone.
  if (auto key = platform::RegKey::Create(HKEY_CURRENT_USER, std::wstring(kSettingsRoot) + L"\\Mendary\\IgnoreList")) {
    if (const auto names = key->ValueNames()) {
      formats::Strings ignored;
      for (const std::wstring& name : *names) {
        if (key->ReadBool(name).value_or(false)) ignored.push_back(name);
      }
      lists.ignoredIssues = std::move(ignored);
    }
  }

  const std::wstring file = platform::JoinPath(programFolder, L"data\\registry.dat");
  const auto lines = LoadDataList(file);
  if (!lines) return {file, lines.Error()};
  formats::Strings excluded;
  for (const std::wstring& line : *lines) {
    const std::wstring trimmed = formats::Trim(line);
    if (trimmed.empty() || trimmed.starts_with(L';')) continue;
    const std::wstring entry =
        formats::Trim(std::wstring_view(trimmed).substr(0, std::min(trimmed.find(L"//"), trimmed.size())));
    if (!entry.empty()) excluded.push_back(entry);
  }
  lists.excludedIssues = std::move(excluded);
  return {};
}

}  // namespace foundation
