#include "programs.h"

#include <cmath>

#include "foundation/paths.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/walk.h"

namespace uninstaller {
namespace {

double DaysOfFileTime(const FILETIME& time) {
  const uint64_t ticks = (uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
  // 100 ns units since 1601; 109205 days from then to 30 December 1899.
  return static_cast<double>(ticks) / 864e9 - 109205;
}

std::optional<double> DaysOfDate(int year, int month, int day) {
  if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  SYSTEMTIME date{};
  date.wYear = static_cast<WORD>(year);
  date.wMonth = static_cast<WORD>(month);
  date.wDay = static_cast<WORD>(day);
  FILETIME time;
  if (!::SystemTimeToFileTime(&date, &time)) return std::nullopt;
  SYSTEMTIME back;
  // SystemTimeToFileTime takes 31 February; a real date comes back as it went in.
  if (!::FileTimeToSystemTime(&time, &back) || back.wDay != date.wDay) return std::nullopt;
  return std::floor(DaysOfFileTime(time) + 0.5);
}

std::optional<FILETIME> FolderCreated(std::wstring_view folder, bool accessed) {
  if (folder.empty()) return std::nullopt;
  WIN32_FILE_ATTRIBUTE_DATA data;
  const std::wstring path = platform::ExcludeTrailingSlash(std::wstring(folder));
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  return accessed ? data.ftLastAccessTime : data.ftCreationTime;
}

bool SameMonth(double first, double second) {
  const auto split = [](double days) {
    const uint64_t ticks = static_cast<uint64_t>((days + 109205) * 864e9);
    const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME date{};
    ::FileTimeToSystemTime(&time, &date);
    return date.wYear * 12 + date.wMonth;
  };
  return split(first) == split(second);
}

std::wstring Read(const platform::RegKey& key, std::wstring_view name) { return key.ReadString(name).value_or(L""); }

std::wstring LargestExe(std::wstring_view folder) {
  std::wstring largest;
  uint64_t size = 0;
  Ignore(platform::Walk(folder, {.recurse = false, .fileMask = L"*.exe"}, [&](const platform::WalkEntry& entry) {
    if (!entry.IsFolder() && (largest.empty() || entry.size > size)) {
      largest = entry.path;
      size = entry.size;
    }
    return platform::WalkStep::kContinue;
  }));
  return largest;
}

}  // namespace

std::wstring ShortDateText(double days) {
  if (days <= 0) return {};
  const uint64_t ticks = static_cast<uint64_t>((days + 109205) * 864e9);
  const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME date;
  if (!::FileTimeToSystemTime(&time, &date)) return {};
  wchar_t text[80];
  const int length = ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text, 80);
  return length > 0 ? std::wstring(text, static_cast<size_t>(length - 1)) : std::wstring();
}

std::wstring InstallFolderOf(std::wstring_view installLocation, std::wstring_view innoAppPath,
                             std::wstring_view uninstallString, std::wstring_view windowsDir) {
  std::wstring folder = formats::Trim(installLocation);
  if (folder.empty()) folder = formats::Trim(innoAppPath);
  if (folder.empty() && !uninstallString.empty()) {
    std::wstring text(uninstallString.substr(0, uninstallString.find(L',')));
    for (size_t at; (at = text.find(L"\\\\")) != text.npos;) text.replace(at, 2, L"\\");
    std::erase(text, L'"');
    const std::wstring upper = formats::Upper(text);
    bool fromArgument = false;
    for (std::wstring_view name : {L"ISUNINST.EXE", L"UNVISE32.EXE", L"UNVISE32QT.EXE"}) {
      if (const size_t at = upper.find(name); at != upper.npos) {
        text.erase(0, at + 1);
        fromArgument = true;
        break;
      }
    }
    if (!fromArgument) {
      if (const size_t at = upper.find(L"DEISL1.ISU"); at != upper.npos) {
        text.resize(at + 10);
        if (const size_t exe = text.rfind(L"uninst.exe"); exe != text.npos) text.erase(0, exe + 9);
        fromArgument = true;
      }
    }
    if (fromArgument) {
      if (const size_t colon = text.find(L':'); colon != text.npos && colon > 0) text.erase(0, colon - 1);
    }
    // A second drive letter starts the arguments.
    if (const size_t colon = text.find(L':', 2); colon != text.npos) text.resize(colon - 1);
    const size_t slash = text.rfind(L'\\');
    folder = slash == text.npos ? std::wstring() : formats::Trim(text.substr(0, slash + 1));
    if (!windowsDir.empty() && formats::Upper(folder).find(formats::Upper(windowsDir)) != std::wstring::npos) {
      folder.clear();
    }
  }
  if (folder.empty()) return {};
  if (!folder.ends_with(L'\\')) folder += L'\\';
  return foundation::GetLongPath(folder);
}

std::optional<double> ParseInstallDate(std::wstring_view text, platform::DateTimeOrder::Order order) {
  const auto digit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
  const std::wstring trimmed = formats::Trim(text);
  if (trimmed.size() == 8 && std::ranges::all_of(trimmed, digit)) {
    const int number = std::stoi(trimmed);
    return DaysOfDate(number / 10000, number / 100 % 100, number % 100);
  }
  // A short date: three numbers, each of at most four digits, with one separator between them and nothing else.
  int numbers[3] = {};
  size_t count = 0, at = 0;
  while (at < trimmed.size()) {
    if (count == 3 || !digit(trimmed[at])) return std::nullopt;
    size_t end = at;
    while (end < trimmed.size() && digit(trimmed[end]) && end - at < 5) ++end;
    if (end - at > 4) return std::nullopt;
    numbers[count++] = std::stoi(trimmed.substr(at, end - at));
    at = end;
    if (at < trimmed.size()) {
      if (digit(trimmed[at]) || ::IsCharAlphaW(trimmed[at])) return std::nullopt;
      ++at;
      if (at == trimmed.size()) return std::nullopt;
    }
  }
  if (count != 3) return std::nullopt;
  // Where year, month and day stand, by the user's order.
  static constexpr int kPositions[3][3] = {{2, 0, 1}, {2, 1, 0}, {0, 1, 2}};
  const auto& place = kPositions[order];
  int year = numbers[place[0]];
  if (year < 100) year += year < 50 ? 2000 : 1900;
  return DaysOfDate(year, numbers[place[1]], numbers[place[2]]);
}

std::wstring InstallShieldFolder(std::wstring_view uninstallString, std::wstring_view programFilesDir) {
  if (programFilesDir.empty()) return {};
  const std::wstring command(uninstallString);
  const size_t from = formats::Upper(command).find(
      formats::Upper(std::wstring(programFilesDir) + L"InstallShield Installation Information"));
  if (from == std::wstring::npos) return {};
  std::wstring folder = command.substr(from);
  const size_t setup = formats::Lower(folder).find(L"setup.exe");
  if (setup == std::wstring::npos) return {};
  folder.resize(setup);
  return folder;
}

std::wstring SizeText(std::optional<uint32_t> estimatedKilobytes, uint64_t folderBytes) {
  double megabytes = 0;
  if (estimatedKilobytes && *estimatedKilobytes != 0) {
    megabytes = *estimatedKilobytes / 1024.0;
  } else {
    megabytes = static_cast<double>(folderBytes) / 1048576.0;
  }
  if (megabytes <= 0) return {};
  wchar_t text[64];
  swprintf(text, 64, L"%.1f", megabytes);
  return std::wstring(text) + L"MB";
}

uint64_t FolderSize(std::wstring_view folder, std::stop_token stop) {
  uint64_t total = 0;
  if (folder.empty()) return 0;
  Ignore(platform::Walk(folder, {.stop = std::move(stop)}, [&total](const platform::WalkEntry& entry) {
    if (!entry.IsFolder()) total += entry.size;
    return platform::WalkStep::kContinue;
  }));
  return total;
}

Status LoadPrograms(const ListOptions& options, std::stop_token stop, platform::Progress& progress,
                    const std::function<void(Program)>& add) {
  const auto root = platform::RegKey::Open(HKEY_LOCAL_MACHINE, kUninstallKey);
  if (!root) return root.Error();
  const auto listed = root->SubKeyNames();
  if (!listed) return listed.Error();
  const formats::Strings& names = *listed;
  // An entry that could not be read is not listed, and the list does not count as whole.
  Status unread;
  for (size_t i = 0; i < names.size(); ++i) {
    if (stop.stop_requested()) return error::Cancelled;
    progress.SetPosition(static_cast<int>(std::lround((i + 1) * 100.0 / names.size())));
    const auto key = platform::RegKey::Open(HKEY_LOCAL_MACHINE, std::wstring(kUninstallKey) + L"\\" + names[i]);
    if (!key) {
      if (!key.Error().NotFound() && unread) unread = key.Error();
      continue;
    }
    if (!key->HasValue(L"DisplayName")) continue;
    Program program;
    program.keyName = names[i];
    program.displayName = Read(*key, L"DisplayName");
    program.uninstallCommand = Read(*key, L"UninstallString");
    program.publisher = Read(*key, L"Publisher");
    const std::wstring release = formats::Upper(Read(*key, L"ReleaseType"));
    program.isUpdate = formats::Upper(program.publisher) == L"MICROSOFT CORPORATION" &&
                       (release == L"SECURITY UPDATE" || release == L"UPDATE");
    if (options.hideUpdates && program.isUpdate) continue;
    if (formats::Trim(program.uninstallCommand).empty()) continue;
    program.installFolder = InstallFolderOf(Read(*key, L"InstallLocation"), Read(*key, L"Inno Setup: App Path"),
                                            program.uninstallCommand, options.windowsDir);
    std::wstring icon = Read(*key, L"DisplayIcon");
    if (icon.empty()) {
      const std::wstring installer = options.windowsDir + L"Installer\\" + program.keyName;
      if (key->HasValue(L"WindowsInstaller") && platform::FolderExists(installer)) {
        icon = LargestExe(installer);
      } else if (!program.installFolder.empty() && platform::FolderExists(program.installFolder)) {
        icon = LargestExe(program.installFolder);
      }
    }
    icon = icon.substr(0, icon.find(L','));
    std::erase(icon, L'"');
    if (!icon.empty() && options.iconIndex) program.iconIndex = options.iconIndex(icon);
    program.installDate = ParseInstallDate(Read(*key, L"InstallDate"), options.dateOrder).value_or(0);
    // Else when its folder was made, or the folder that InstallShield keeps its set-up program in.
    for (const std::wstring& folder :
         {program.installFolder, InstallShieldFolder(program.uninstallCommand, options.programFilesDir)}) {
      if (program.installDate != 0) break;
      if (const auto created = FolderCreated(folder, false)) program.installDate = std::floor(DaysOfFileTime(*created));
    }
    program.installDateText = ShortDateText(program.installDate);
    if (const auto used = FolderCreated(program.installFolder, true)) {
      program.lastUsedText = ShortDateText(std::floor(DaysOfFileTime(*used)));
    }
    program.hasSupportInfo = !program.installFolder.empty();
    for (std::wstring_view name : {L"Publisher", L"DisplayVersion", L"Contact", L"Helplink", L"Readme",
                                   L"UrlupdateInfo", L"Comments", L"ProductId", L"RegCompany", L"RegOwner"}) {
      program.hasSupportInfo = program.hasSupportInfo || !Read(*key, name).empty();
    }
    program.modifyCommand = Read(*key, L"ModifyPath");
    if (!program.modifyCommand.empty()) program.modifyState = ModifyState::kChangeAndRemove;
    if (key->ReadInt(L"NoModify").value_or(0) == 1) program.modifyState = ModifyState::kNoModify;
    program.isNew = !options.lastSeen.empty() && !program.isUpdate &&
                    options.lastSeen.find(L".." + program.keyName + L"..") == std::wstring::npos;
    // Installed this month, at most two days ago.
    if (program.installDate > 0 && options.today > 0) {
      const double age = std::floor(options.today) - program.installDate;
      if (age >= 0 && age <= 2 && SameMonth(program.installDate, options.today)) program.isNew = true;
    }
    add(std::move(program));
  }
  return unread;
}

std::wstring LastSeenText(const std::vector<Program>& programs) {
  std::wstring text;
  for (const Program& program : programs) text += L".." + program.keyName + L"..\r\n";
  return text;
}

}  // namespace uninstaller
