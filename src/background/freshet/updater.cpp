#include "updater.h"

#include "platform/win.h"
// After <windows.h>.
#include <psapi.h>
#include <tlhelp32.h>

#include "formats/ini.h"
#include "formats/strings.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "packages.h"
#include "platform/registry.h"
#include "texts.h"

namespace freshet {
namespace {

Result<platform::RegKey> SettingsRoot() {
  return platform::RegKey::Create(HKEY_CURRENT_USER, foundation::kSettingsRoot);
}

std::wstring ReadValue(const Result<platform::RegKey>& key, std::wstring_view name) {
  return key ? formats::Trim(key->ReadString(name).value_or(L"")) : std::wstring();
}

void WriteValue(std::wstring_view name, std::wstring_view value) {
  if (auto key = SettingsRoot()) Ignore(key->WriteString(name, value));
}

// Versions are names: any difference, of whatever kind, makes the offered one the newer.
bool Differs(std::wstring_view installed, std::wstring_view offered) {
  return !formats::SameText(formats::Trim(installed), formats::Trim(offered));
}

std::wstring NowText() {
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  wchar_t text[32];
  swprintf(text, std::size(text), L"%04u-%02u-%02u | %02u:%02u:%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
           now.wMinute, now.wSecond);
  return text;
}

State Outcome(const Downloaded& downloaded) {
  return downloaded.result == DownloadResult::kCancelled ? kUndecided : kFailed;
}

// A package: downloaded under the signed hash, then unpacked whole or not at all; nothing when it is in place.
std::optional<State> FetchPackage(const UpdateSetup& setup, const CheckHooks& hooks, const Offer& offer,
                                  std::wstring_view file, std::wstring_view folder) {
  DownloadOptions options{hooks.progress, offer.sha256};
  const std::wstring path = platform::JoinPath(setup.tempDir, file);
  const Downloaded downloaded = DownloadFile(offer.url, path, options);
  if (downloaded.result != DownloadResult::kDone) return Outcome(downloaded);
  if (!InstallPackage(path, platform::JoinPath(setup.programFolder, folder), offer.sha256)) {
    // A package that was refused is not kept for anything.
    Ignore(platform::DeleteFileOrLink(path));
    return kFailed;
  }
  return std::nullopt;
}

Result<VersionFile> ReadSavedVersionFile(const UpdateSetup& setup) {
  if (!setup.publicKey) return error::NotSupported;
  const auto bytes = platform::ReadWholeFile(VersionFilePath(setup.tempDir), kVersionFileLimit);
  if (!bytes) return bytes.Error();
  return ReadVersionFile(*bytes, *setup.publicKey);
}

}  // namespace

InstalledVersions ReadInstalledVersions() {
  const auto key = SettingsRoot();
  return {ReadValue(key, L"Version"), ReadValue(key, L"RefVersion"), ReadValue(key, L"LngVersion")};
}

WaitingInstaller ReadWaitingInstaller() {
  const auto key = SettingsRoot();
  return {ReadValue(key, L"UpdateFile"), ReadValue(key, L"UpdateVer")};
}

namespace {

bool IsOwnDownload(std::wstring_view tempDir, std::wstring_view file) {
  if (tempDir.empty()) return false;
  const std::wstring path = platform::LongPath(file);
  for (int digit = 0; digit < 10; ++digit) {
    if (formats::SameText(path, platform::LongPath(NewInstallerPath(tempDir, digit)))) return true;
  }
  return false;
}

}  // namespace

void ForgetInstalledInstaller(std::wstring_view tempDir) {
  auto key = SettingsRoot();
  const WaitingInstaller waiting = ReadWaitingInstaller();
  if (!key || waiting.file.empty() || Differs(ReadInstalledVersions().version, waiting.version)) return;
  // The value may have been set by anyone: only a file that this program downloaded is ever deleted.
  if (IsOwnDownload(tempDir, waiting.file)) Ignore(platform::DeleteFileOrLink(waiting.file));
  Ignore(key->DeleteValue(L"UpdateFile"));
  Ignore(key->DeleteValue(L"UpdateVer"));
}

UpdateSetup ReadUpdateSetup(std::wstring_view programFolder, std::wstring_view tempDir) {
  UpdateSetup setup{std::wstring(programFolder), std::wstring(tempDir), {}, {}};
  setup.updateUrl = formats::Trim(foundation::UnscrambleText(foundation::Special().updateUrl).value_or(L""));
  if (const auto text = platform::ReadTextFile(platform::JoinPath(programFolder, L"settings.ini"), kVersionFileLimit)) {
    setup.publicKey = formats::ParsePublicKey(formats::Ini(*text).String(L"Update", L"PublicKey"));
  }
  return setup;
}

std::wstring VersionFilePath(std::wstring_view tempDir) {
  return platform::JoinPath(tempDir, L"~tolvaneutilities-version.dat");
}

std::wstring NewInstallerPath(std::wstring_view tempDir, int digit) {
  return platform::JoinPath(tempDir, L"tusetup" + std::to_wstring(digit % 10) + L".exe");
}

State CheckForUpdates(const UpdateSetup& setup, const std::wstring& installerPath, const CheckHooks& hooks) {
  const auto status = [&hooks](const std::wstring& text) {
    if (hooks.status) hooks.status(text);
  };
  status(foundation::Text(text::Checking));
  if (!setup.publicKey) return kNotSetUp;

  // The new version file takes the old one's place only once it is known to be the publisher's: the waiting
  // installer is checked against the saved one.
  const std::wstring versionPath = VersionFilePath(setup.tempDir);
  const std::wstring arriving = versionPath + L".new";
  DownloadOptions quiet;
  quiet.limit = kVersionFileLimit;
  if (hooks.wait) quiet.wait = [&hooks](const TransferState&) { return hooks.wait(); };
  const Downloaded list = DownloadFile(setup.updateUrl, arriving, quiet);
  if (list.result != DownloadResult::kDone) return Outcome(list);
  const auto bytes = platform::ReadWholeFile(arriving, kVersionFileLimit);
  const auto versions = bytes ? ReadVersionFile(*bytes, *setup.publicKey) : Result<VersionFile>(bytes.Error());
  if (!versions || !platform::MovePath(arriving, versionPath, true)) {
    Ignore(platform::DeleteFileOrLink(arriving));
    return kFailed;
  }

  const InstalledVersions installed = ReadInstalledVersions();
  State state = kUndecided;
  if (Differs(installed.version, versions->suite.version)) {
    status(foundation::Text(text::DownloadingSuite, versions->suite.version));
    const Downloaded installer =
        DownloadFile(versions->suite.url, installerPath, {hooks.progress, versions->suite.sha256});
    if (installer.result != DownloadResult::kDone) return Outcome(installer);
    WriteValue(L"UpdateFile", installerPath);
    WriteValue(L"UpdateVer", versions->suite.version);
    state = kInstallerReady;
  } else {
    const bool newData = Differs(installed.refVersion, versions->data.version);
    const bool newLanguages = Differs(installed.lngVersion, versions->languages.version);
    if (newData) {
      status(foundation::Text(text::DownloadingData, versions->data.version));
      if (const auto failed = FetchPackage(setup, hooks, versions->data, L"~tolvane_ref.dat", L"data")) return *failed;
      // The version is written only after the package is in place.
      WriteValue(L"RefVersion", versions->data.version);
      state = kDataUpdated;
    }
    if (newLanguages) {
      status(foundation::Text(text::DownloadingLanguages, versions->languages.version));
      const auto failed = FetchPackage(setup, hooks, versions->languages, L"~tolvane_lng.dat", L"languages");
      if (!failed) WriteValue(L"LngVersion", versions->languages.version);
      state = failed.value_or(kLanguagesUpdated);
    }
    if (!newData && !newLanguages) state = kUpToDate;
  }
  if (state == kInstallerReady || state == kDataUpdated || state == kLanguagesUpdated) {
    WriteValue(L"UpdateDate", NowText());
  }
  return state;
}

Result<platform::File> HoldCheckedInstaller(const UpdateSetup& setup, std::wstring_view file,
                                            std::wstring_view version) {
  const auto versions = ReadSavedVersionFile(setup);
  if (!versions) return versions.Error();
  if (Differs(versions->suite.version, version)) return error::Checksum;
  // Opened for reading and shared only for reading, so that the bytes that are run are the bytes that were hashed:
  // until the held file is closed, nobody can write, rename or delete it.
  auto held = platform::File::Open(file, platform::File::kReadLocked);
  if (!held) return held.Error();
  formats::Sha256 hash;
  formats::Bytes block(1 << 16);
  for (;;) {
    const auto read = held->ReadSome(block);
    if (!read) return read.Error();
    if (*read == 0) break;
    hash.Update(formats::ByteView(block.data(), *read));
  }
  if (hash.Finish() != versions->suite.sha256) return error::Checksum;
  return held;
}

void EndSuitePrograms() {
  const std::wstring own = platform::ProgramFile();
  const std::wstring folder = platform::ParentFolder(own), name = platform::FileNameOf(own);
  const HANDLE taken = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (taken == INVALID_HANDLE_VALUE) return;
  platform::Handle snapshot(taken);
  PROCESSENTRY32W entry{sizeof entry};
  for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more; more = ::Process32NextW(snapshot.Get(), &entry)) {
    if (entry.th32ProcessID == ::GetCurrentProcessId()) continue;
    platform::Handle process(::OpenProcess(PROCESS_ALL_ACCESS, FALSE, entry.th32ProcessID));
    if (!process) continue;
    std::wstring path(32768, L'\0');
    const DWORD length = ::GetModuleFileNameExW(process.Get(), nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) continue;
    path.resize(length);
    const std::wstring program = platform::LongPath(path);
    if (formats::SameText(platform::ParentFolder(program), folder) &&
        !formats::SameText(platform::FileNameOf(program), name)) {
      ::TerminateProcess(process.Get(), 0);
    }
  }
}

}  // namespace freshet
