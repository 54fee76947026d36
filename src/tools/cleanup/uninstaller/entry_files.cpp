#include "entry_files.h"

#include <algorithm>
#include <cmath>

#include "engines/backup/catalogue.h"
#include "formats/ini.h"
#include "foundation/commands.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "texts.h"

namespace uninstaller {

std::wstring WithExtension(std::wstring_view file, std::wstring_view extension) {
  std::wstring name(file);
  if (!formats::Upper(name).ends_with(formats::Upper(extension))) name += extension;
  return name;
}

Status SaveUninstallKey(std::wstring_view file) {
  components::TIORegistry exporter;
  exporter.ExportDestination = components::eiFile;
  return exporter.ExportRegistry(L"HKEY_LOCAL_MACHINE", kUninstallKey, file, true);
}

Status LoadRegistryFile(std::wstring_view file, std::vector<components::RegLineFailure>& failed) {
  if (!platform::FileExists(file)) return error::NotFound;
  components::TIORegistry importer;
  importer.ImportSource = components::eiFile;
  const Status imported = importer.ImportRegistry(file, true);
  failed = importer.FailedLines;
  return imported;
}

std::wstring ListReportText(const std::vector<Program>& programs, std::wstring_view todayText) {
  const std::wstring rule(70, L'-');
  const std::wstring count = foundation::Text(text::ListCount, std::to_wstring(programs.size()));
  std::wstring report = foundation::Text(text::ListTitle, todayText) + L"\r\n\r\n" + count + L"\r\n" + rule + L"\r\n";
  for (const Program& program : programs) report += program.displayName + L"\r\n";
  return report + rule + L"\r\n" + count + L"\r\n";
}

std::optional<size_t> FindProgram(const std::vector<Program>& programs, std::wstring_view text, size_t from) {
  const std::wstring wanted = formats::Upper(text);
  for (size_t i = from; i < programs.size(); ++i) {
    if (formats::Upper(programs[i].displayName).find(wanted) != std::wstring::npos) return i;
  }
  return std::nullopt;
}

bool IsLinkTarget(std::wstring_view text) {
  const std::wstring upper = formats::Upper(formats::Trim(text));
  return upper.find(L"HTTP://") != upper.npos || upper.find(L"FILE://") != upper.npos || upper.starts_with(L"WWW.") ||
         (upper.size() >= 3 && upper.substr(1, 2) == L":\\");
}

std::vector<SupportRow> SupportRows(std::wstring_view keyName, std::wstring_view installFolder) {
  std::vector<SupportRow> rows;
  const auto key =
      platform::RegKey::Open(HKEY_LOCAL_MACHINE, std::wstring(kUninstallKey) + L"\\" + std::wstring(keyName));
  const auto read = [&key](std::wstring_view name) {
    return key ? formats::Trim(key->ReadString(name).value_or(L"")) : std::wstring();
  };
  const auto add = [&rows](foundation::TextId label, std::wstring value, std::wstring target, bool gap) {
    if (!value.empty()) rows.push_back({label, std::move(value), std::move(target), gap});
  };
  add(text::SupportPublisher, read(L"Publisher"), read(L"URLInfoAbout"), false);
  struct Plain {
    std::wstring_view name;
    foundation::TextId label;
  };
  for (const Plain& plain : {Plain{L"DisplayVersion", text::SupportVersion}, Plain{L"Contact", text::SupportContact},
                             Plain{L"Helplink", text::SupportHelpLink}, Plain{L"Readme", text::SupportReadme},
                             Plain{L"UrlupdateInfo", text::SupportUpdateInfo}}) {
    const std::wstring value = read(plain.name);
    add(plain.label, value, value, false);
  }
  const std::wstring comments = read(L"Comments");
  add(text::SupportComments, comments, comments, true);
  bool group = true;
  for (const Plain& plain : {Plain{L"ProductId", text::SupportProductId}, Plain{L"RegCompany", text::SupportCompany},
                             Plain{L"RegOwner", text::SupportOwner}}) {
    const std::wstring value = read(plain.name);
    if (value.empty()) continue;
    add(plain.label, value, value, group);
    group = false;
  }
  const std::wstring folder = platform::ExcludeTrailingSlash(std::wstring(installFolder));
  add(text::SupportFolder, folder, folder, false);
  return rows;
}

std::vector<size_t> BrokenEntries(const std::vector<Program>& programs) {
  std::vector<size_t> broken;
  for (size_t i = 0; i < programs.size(); ++i) {
    if (!foundation::CommandFileExists(programs[i].uninstallCommand, true)) broken.push_back(i);
  }
  return broken;
}

std::wstring DateTimeText(double days) {
  const double whole = std::floor(days);
  const uint64_t ticks = static_cast<uint64_t>(std::llround((days + 109205) * 864e9));
  const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME stamp;
  if (whole < -109205 || !::FileTimeToSystemTime(&time, &stamp)) return {};
  wchar_t date[80] = {}, clock[80] = {};
  ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &stamp, nullptr, date, 80);
  ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &stamp, nullptr, clock, 80);
  return std::wstring(date) + L" " + clock;
}

namespace {

// A backup file of the older catalogue: a plain name inside its folder, never a way out of it.
Result<std::wstring> OlderFile(std::wstring_view folder, std::wstring_view section) {
  if (section.empty() || section.find_first_of(L"\\/:") != section.npos || section == L"." || section == L"..") {
    return error::InvalidName;
  }
  return platform::IncludeTrailingSlash(folder) + std::wstring(section);
}

}  // namespace

Result<std::vector<OlderBackup>> ReadOlderBackups(std::wstring_view folder) {
  const std::wstring index = platform::IncludeTrailingSlash(folder) + L"index.ini";
  std::vector<OlderBackup> backups;
  if (!platform::FileExists(index)) return backups;
  const auto text = platform::ReadTextFile(index);
  if (!text) return text.Error();
  const formats::Ini ini(*text);
  for (const std::wstring& section : ini.Sections()) {
    const auto days = engines::ParseBackupTime(section);
    backups.push_back({section, ini.String(section, L"DisplyName"), days ? DateTimeText(*days) : std::wstring()});
  }
  std::ranges::stable_sort(backups, [](const OlderBackup& a, const OlderBackup& b) {
    return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, b.section.c_str(), -1, a.section.c_str(), -1) ==
           CSTR_LESS_THAN;
  });
  return backups;
}

Status RestoreOlderBackup(std::wstring_view folder, std::wstring_view section,
                          std::vector<components::RegLineFailure>& failed) {
  const auto file = OlderFile(folder, section);
  if (!file) return file.Error();
  return LoadRegistryFile(*file, failed);
}

Status DeleteOlderBackup(std::wstring_view folder, std::wstring_view section) {
  const auto file = OlderFile(folder, section);
  if (!file) return file.Error();
  if (const Status deleted = platform::DeleteFileOrLink(*file); !deleted && !deleted.NotFound()) return deleted;
  const std::wstring index = platform::IncludeTrailingSlash(folder) + L"index.ini";
  const auto text = platform::ReadTextFile(index);
  if (!text) return text.Error().NotFound() ? Status() : text.Error();
  formats::Ini ini(*text);
  ini.EraseSection(section);
  return platform::WriteWholeFile(index, engines::EncodeText(ini.ToText()));
}

}  // namespace uninstaller
