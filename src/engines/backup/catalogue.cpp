#include "engines/backup/catalogue.h"

#include <charconv>
#include <cmath>
#include <cwchar>

#include "formats/zip.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/locale.h"

namespace engines {

namespace {

constexpr std::wstring_view kDefaultPassword = L"tk4817";
// FILETIME counts from 1 January 1601; the catalogue's day count from 30 December 1899.
constexpr double kDaysBefore1899 = 109205;
constexpr double kMillisecondsPerDay = 86400000;
// Two backups in one millisecond take the following milliseconds; a clock that stands still ends the search.
constexpr int kNameTries = 100000;
constexpr size_t kLargestCatalogue = 64 << 20;

// Held by every program while it reads, changes and writes the catalogue.
class CatalogueLock {
 public:
  CatalogueLock() : mutex_(::CreateMutexW(nullptr, FALSE, L"Local\\Tolvane-Backup-Catalogue")) {
    if (!mutex_) {
      failure_ = platform::LastError();
      return;
    }
    const DWORD waited = ::WaitForSingleObject(mutex_.Get(), 60000);
    // An owner that ended without letting go left its change whole or not at all, as the file is replaced whole.
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    if (!held_) failure_ = waited == WAIT_TIMEOUT ? Status(ERROR_TIMEOUT) : platform::LastError();
  }
  ~CatalogueLock() {
    if (held_) ::ReleaseMutex(mutex_.Get());
  }
  CatalogueLock(const CatalogueLock&) = delete;
  Status Failure() const { return failure_; }

 private:
  platform::Handle mutex_;
  bool held_ = false;
  Status failure_;
};

}  // namespace

double NowAsDays() {
  SYSTEMTIME local;
  ::GetLocalTime(&local);
  FILETIME asFileTime;
  // The local time is wanted as it stands, so it is counted as if it were a file time and not converted.
  if (!::SystemTimeToFileTime(&local, &asFileTime)) return 0;
  const uint64_t ticks = uint64_t{asFileTime.dwHighDateTime} << 32 | asFileTime.dwLowDateTime;
  return static_cast<double>(ticks / 10000) / kMillisecondsPerDay - kDaysBefore1899;
}

std::wstring BackupTimeText(double days, wchar_t decimalSeparator) {
  wchar_t buffer[64];
  std::swprintf(buffer, std::size(buffer), L"%.15g", days);
  std::wstring text = buffer;
  for (wchar_t& c : text) {
    if (c == L'.') c = decimalSeparator;
  }
  return text;
}

std::wstring BackupTimeText(double days) {
  const std::wstring separator = platform::UserNumberSeparators().decimal;
  return BackupTimeText(days, separator.empty() ? L'.' : separator[0]);
}

std::optional<double> ParseBackupTime(std::wstring_view text) {
  const std::wstring trimmed = formats::Trim(text);
  std::string ascii;
  bool digits = false, separator = false, exponent = false;
  for (size_t i = 0; i < trimmed.size(); ++i) {
    const wchar_t c = trimmed[i];
    if (c >= L'0' && c <= L'9') {
      digits = true;
    } else if ((c == L'-' || c == L'+') &&
               (i == 0 || (exponent && (trimmed[i - 1] == L'e' || trimmed[i - 1] == L'E')))) {
    } else if ((c == L'.' || c == L',') && !separator && !exponent) {
      separator = true;
    } else if ((c == L'e' || c == L'E') && digits && !exponent) {
      exponent = true;
    } else {
      return std::nullopt;
    }
    ascii.push_back(c == L',' ? '.' : static_cast<char>(c));
  }
  if (!digits) return std::nullopt;
  const char* begin = ascii.data() + (ascii.front() == '+');
  double value = 0;
  const auto [end, failure] = std::from_chars(begin, ascii.data() + ascii.size(), value);
  if (failure != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::wstring ReadBackupPassword(std::wstring_view programFolder) {
  const auto text = platform::ReadTextFile(platform::JoinPath(programFolder, L"settings.ini"), 1 << 20);
  const std::wstring password = text ? formats::Ini(*text).String(L"Backup", L"Password") : std::wstring();
  return password.empty() ? std::wstring(kDefaultPassword) : password;
}

std::vector<std::wstring> RestorePasswords(std::wstring_view current) {
  std::vector<std::wstring> passwords{std::wstring(current)};
  if (current != kDefaultPassword) passwords.emplace_back(kDefaultPassword);
  return passwords;
}

const std::wstring& BackupPassword() {
  static const std::wstring password = ReadBackupPassword(platform::ProgramFolder());
  return password;
}

Result<formats::Ini> Catalogue::Read() const {
  const auto text = platform::ReadTextFile(IndexFile(), kLargestCatalogue);
  if (!text) {
    if (text.Error().NotFound()) return formats::Ini();
    return text.Error();
  }
  return formats::Ini(*text);
}

Status Catalogue::Update(const std::function<void(formats::Ini&)>& change) const {
  const CatalogueLock lock;
  if (!lock.Failure()) return lock.Failure();
  if (Status made = platform::CreateFolders(folder_); !made) return made;
  auto ini = Read();
  if (!ini) return ini.Error();
  change(*ini);
  return platform::WriteWholeFile(IndexFile(), EncodeText(ini->ToText()));
}

Status Catalogue::Set(std::wstring_view section, std::wstring_view key, std::wstring_view value) const {
  return Update([&](formats::Ini& ini) { ini.Set(section, key, value); });
}

Status Catalogue::EraseSection(std::wstring_view section) const {
  return Update([&](formats::Ini& ini) { ini.EraseSection(section); });
}

Result<std::wstring> Catalogue::FileOf(std::wstring_view name) const {
  if (!formats::zip::IsPlainName(name)) return error::InvalidName;
  return folder_ + std::wstring(name);
}

Result<std::wstring> Catalogue::ReserveName() const {
  // Under the lock, so that a section that another program is about to write under a free name is seen here.
  const CatalogueLock lock;
  if (!lock.Failure()) return lock.Failure();
  if (Status made = platform::CreateFolders(folder_); !made) return made;
  const auto ini = Read();
  if (!ini) return ini.Error();
  const double now = NowAsDays();
  for (int step = 0; step < kNameTries; ++step) {
    const std::wstring name = BackupTimeText(now + step / kMillisecondsPerDay);
    if (ini->HasSection(name)) continue;
    platform::FileHandle held(::CreateFileW(platform::ExtendedPath(folder_ + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (held) return name;
    const Status why = platform::LastError();
    if (why.Code() != ERROR_FILE_EXISTS && why.Code() != ERROR_ALREADY_EXISTS) return why;
  }
  return Status(ERROR_FILE_EXISTS);
}

formats::Bytes EncodeText(std::wstring_view text) {
  if (text.empty()) return {};
  if (text.size() < INT32_MAX / 4) {
    const int size = static_cast<int>(text.size());
    BOOL lossy = FALSE;
    const int length =
        ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr, 0, nullptr, &lossy);
    if (length > 0 && !lossy) {
      std::string ansi(static_cast<size_t>(length), '\0');
      ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, ansi.data(), length, nullptr, nullptr);
      // A code page may still map two characters to one byte; only an exact way back keeps the text.
      std::wstring back(static_cast<size_t>(::MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0)), L'\0');
      ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, back.data(), static_cast<int>(back.size()));
      if (back == text) return formats::Bytes(ansi.begin(), ansi.end());
    }
  }
  formats::Bytes bytes = {0xFF, 0xFE};
  formats::Append(bytes, formats::ToUtf16(text));
  return bytes;
}

std::wstring DecodeText(formats::ByteView bytes) {
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    return formats::FromUtf8(formats::AsChars(bytes.subspan(3)));
  }
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return formats::FromUtf16(bytes.subspan(2));
  if (bytes.empty() || bytes.size() > INT32_MAX) return {};
  const int size = static_cast<int>(bytes.size());
  const char* chars = reinterpret_cast<const char*>(bytes.data());
  std::wstring text(static_cast<size_t>(::MultiByteToWideChar(CP_ACP, 0, chars, size, nullptr, 0)), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, chars, size, text.data(), static_cast<int>(text.size()));
  return text;
}

}  // namespace engines
