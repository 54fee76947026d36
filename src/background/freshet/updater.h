// One check for updates, and what follows from it: the installer that waits, the packages that are unpacked, and the
// values under the settings root that remember them. Knows no window: the caller shows the status and the progress
// and decides when to stop.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "download.h"
#include "formats/signature.h"
#include "platform/files.h"
#include "version_file.h"

namespace freshet {

// The result of one check, by the numbers that the windows have always used.
enum State : int {
  kUndecided = -1,  // a download was cancelled
  kUpToDate = 0,
  kFailed = 1,  // a download failed, or the version file is missing or not the publisher's
  kInstallerReady = 2,
  kDataUpdated = 3,
  kLanguagesUpdated = 9,
  kNotSetUp = 10,  // no key to check the downloads with: nothing is fetched
};

// The values under the settings root that the updater reads and writes.
struct InstalledVersions {
  std::wstring version, refVersion, lngVersion;
};
InstalledVersions ReadInstalledVersions();
struct WaitingInstaller {
  std::wstring file, version;
};
WaitingInstaller ReadWaitingInstaller();
// Once the suite says that the waiting version is installed, the installer is forgotten, so that it is not offered
// again at the next logon, and removed when it is this program's own download in `tempDir`.
void ForgetInstalledInstaller(std::wstring_view tempDir);

struct UpdateSetup {
  std::wstring programFolder, tempDir;
  // Unscrambled.
  std::wstring updateUrl;
  // From "settings.ini" [Update] PublicKey; nothing until a publisher puts one there.
  std::optional<formats::Ed25519Key> publicKey;
};
// Reads the address and the key from "settings.ini" beside the programs.
UpdateSetup ReadUpdateSetup(std::wstring_view programFolder, std::wstring_view tempDir);

std::wstring VersionFilePath(std::wstring_view tempDir);
// TempDir + "tusetup" + a digit + ".exe".
std::wstring NewInstallerPath(std::wstring_view tempDir, int digit);

struct CheckHooks {
  // The status line, such as "Downloading version 2.0...".
  std::function<void(const std::wstring&)> status;
  // While the version file arrives; false cancels.
  std::function<bool()> wait;
  // While a download that shows progress runs; false cancels it.
  std::function<bool(const TransferState&)> progress;
};

State CheckForUpdates(const UpdateSetup& setup, const std::wstring& installerPath, const CheckHooks& hooks);

// The installer, opened so that nobody can change it, after its bytes were found to be those that the saved version
// file, checked again, names for `version`. error::Checksum otherwise.
Result<platform::File> HoldCheckedInstaller(const UpdateSetup& setup, std::wstring_view file,
                                            std::wstring_view version);

// Ends every program that runs from Freshet's own folder, but Freshet. For the installer, which replaces them.
void EndSuitePrograms();

}  // namespace freshet
