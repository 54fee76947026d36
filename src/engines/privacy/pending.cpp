#include "engines/privacy/pending.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace engines::privacy {
namespace {

constexpr std::wstring_view kSessionManager = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";

bool IsSectionLine(std::wstring_view line) { return line.starts_with(L'[') && line.ends_with(L']'); }
bool IsRenameSection(std::wstring_view line) {
  return IsSectionLine(line) && formats::SameText(formats::Trim(line.substr(1, line.size() - 2)), L"rename");
}

std::wstring WininitFile(const PendingPlace& place) { return platform::JoinPath(place.windowsDir, L"wininit.ini"); }

// The old systems read this file in their own code page.
formats::Bytes ToCodePage(std::wstring_view text) {
  const int size =
      ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  formats::Bytes bytes(static_cast<size_t>(size), 0);
  ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), reinterpret_cast<char*>(bytes.data()),
                        size, nullptr, nullptr);
  return bytes;
}

}  // namespace

formats::Strings WininitDeletions(std::wstring_view text) {
  formats::Strings files;
  bool inRename = false;
  for (const std::wstring& raw : formats::SplitLines(text)) {
    const std::wstring line = formats::Trim(raw);
    if (IsSectionLine(line)) {
      inRename = IsRenameSection(line);
      continue;
    }
    const size_t equals = line.find(L'=');
    if (inRename && equals != line.npos && formats::SameText(formats::Trim(line.substr(0, equals)), L"NUL")) {
      files.push_back(formats::Trim(line.substr(equals + 1)));
    }
  }
  return files;
}

std::wstring AddWininitDeletion(std::wstring_view text, std::wstring_view file) {
  formats::Strings lines = formats::SplitLines(text);
  const std::wstring entry = L"NUL=" + std::wstring(file);
  auto section =
      std::ranges::find_if(lines, [](const std::wstring& line) { return IsRenameSection(formats::Trim(line)); });
  if (section == lines.end()) {
    if (!lines.empty() && !formats::Trim(lines.back()).empty()) lines.emplace_back();
    lines.push_back(L"[rename]");
    lines.push_back(entry);
    return formats::JoinLines(lines);
  }
  // After the section's last entry, so that the deletions keep their order.
  auto end = std::find_if(section + 1, lines.end(),
                          [](const std::wstring& line) { return IsSectionLine(formats::Trim(line)); });
  while (end != section + 1 && formats::Trim(*(end - 1)).empty()) --end;
  lines.insert(end, entry);
  return formats::JoinLines(lines);
}

NameSet PendingDeletions(const PendingPlace& place) {
  NameSet files;
  if (place.UsesWininit()) {
    if (const auto text = platform::ReadTextFile(WininitFile(place))) {
      for (const std::wstring& file : WininitDeletions(*text)) files.insert(platform::LongPath(file));
    }
    return files;
  }
  const auto key = platform::RegKey::Open(HKEY_LOCAL_MACHINE, kSessionManager);
  if (!key) return files;
  const auto value = key->Read(L"PendingFileRenameOperations");
  if (!value) return files;
  const std::wstring raw = formats::FromUtf16(value->data);
  for (const std::wstring& name : formats::Split(raw, L'\0')) {
    // Each name starts with "\??\".
    if (name.size() > 4) files.insert(platform::LongPath(name.substr(4)));
  }
  return files;
}

Status ScheduleDelete(std::wstring_view file, const PendingPlace& place) {
  if (!place.UsesWininit()) {
    if (::MoveFileExW(std::wstring(file).c_str(), nullptr, MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT)) {
      return {};
    }
    return platform::LastError();
  }
  const std::wstring path = WininitFile(place);
  auto text = platform::ReadTextFile(path);
  if (!text && !text.Error().NotFound()) return text.Error();
  return platform::WriteWholeFile(path, ToCodePage(AddWininitDeletion(text.Or(L""), file)));
}

}  // namespace engines::privacy
