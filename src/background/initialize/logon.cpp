#include "logon.h"

#include <cwctype>

#include "engines/privacy/threads.h"
#include "formats/ini.h"
#include "formats/strings.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "texts.h"
#include "ui/message_box.h"

namespace initialize {
namespace {

std::wstring SettingsFile(std::wstring_view programFolder) {
  return platform::JoinPath(programFolder, L"settings.ini");
}

// The time of the file's last change as text, or empty when it cannot be read.
std::wstring ChangeTime(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(platform::ExtendedPath(path).c_str(), GetFileExInfoStandard, &data)) return {};
  const uint64_t ticks = uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32 | data.ftLastWriteTime.dwLowDateTime;
  return std::to_wstring(ticks);
}

// Sets one value of an INI file's bytes and keeps every other byte: its mark, its code page and its line ends. The
// section, key and value are plain ASCII, which reads the same in every code page that the file may be kept in.
formats::Bytes SetValueInBytes(formats::ByteView bytes, std::wstring_view section, std::wstring_view key,
                               std::wstring_view value) {
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    formats::Bytes set{0xFF, 0xFE};
    const formats::Bytes text =
        formats::ToUtf16(formats::SetValueInText(formats::FromUtf16(bytes.subspan(2)), section, key, value));
    set.insert(set.end(), text.begin(), text.end());
    return set;
  }
  // Byte for character: the ASCII that marks sections, keys and line ends never occurs inside a longer character.
  const size_t mark = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
  const std::wstring text(bytes.begin() + static_cast<ptrdiff_t>(mark), bytes.end());
  const std::wstring set = formats::SetValueInText(text, section, key, value);
  formats::Bytes result(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(mark));
  for (const wchar_t c : set) result.push_back(static_cast<uint8_t>(c));
  return result;
}

// Read-write when this user may, else read-only; nothing when the key is missing.
std::optional<platform::RegKey> OpenExisting(std::wstring_view path) {
  if (auto key = platform::RegKey::Open(HKEY_CURRENT_USER, path, KEY_READ | KEY_WRITE)) return std::move(*key);
  if (auto key = platform::RegKey::Open(HKEY_CURRENT_USER, path)) return std::move(*key);
  return std::nullopt;
}

}  // namespace

LogonSystem LogonSystem::System() {
  const foundation::GlobalVars& globals = foundation::Globals();
  return {.programFolder = platform::IncludeTrailingSlash(platform::ProgramFolder()),
          .windowsDir = globals.windowsDir,
          .start =
              [](std::wstring_view file, std::wstring_view parameters) {
                // No window of this program exists to own what it starts.
                Ignore(platform::ShellRun(
                    {.file = file, .parameters = parameters, .verb = L"open", .show = SW_SHOWNORMAL}));
              },
          .eraseTracks =
              [] {
                engines::privacy::TPrivacyClean clean(engines::privacy::SelectionStore::kLogon);
                clean.Start();
                // Serves the clean's hand-overs to this thread while it waits, so the two cannot block each other.
                clean.WaitFor();
              },
          .saveLogonTask =
              [] {
                const platform::ComPtr<ITaskScheduler> scheduler = tasks::CreateTaskScheduler();
                return tasks::WriteTask(scheduler.Get(), LogonTask(platform::ProgramFolder()));
              },
          .delays = engines::DelayRunner::System()};
}

bool IsSetupSchedule(int argc, wchar_t** argv) { return argc > 1 && formats::SameText(argv[1], L"/setupschedule"); }

tasks::TaskDefinition LogonTask(std::wstring_view programFolder) {
  tasks::TaskDefinition task = tasks::InitializeTask(platform::IncludeTrailingSlash(programFolder));
  task.name = kLogonTask;
  return task;
}

Status SetupSchedule(const LogonSystem& system) {
  const Status saved = system.saveLogonTask();
  if (saved) return saved;
  auto run = platform::RegKey::Create(HKEY_CURRENT_USER, kRunKey);
  if (!run) return run.Error();
  return run->WriteString(kRunValue, L"\"" + system.programFolder + L"Initialize.exe\"");
}

bool TakeDefragNotice(std::wstring_view programFolder) {
  const std::wstring path = SettingsFile(programFolder);
  formats::Bytes bytes;
  if (Result<formats::Bytes> read = platform::ReadWholeFile(path, 1 << 20)) {
    bytes = std::move(*read);
  } else if (!read.Error().NotFound()) {
    // A file that cannot be read says nothing about the flag.
    return false;
  }
  const Result<std::wstring> text = platform::ReadTextFile(path, 1 << 20);
  const bool success = text && formats::Ini(*text).Bool(L"Compacta", L"Success", false);
  // A flag that could not be cleared at an earlier logon was told then, for this state of the file.
  const std::wstring changed = ChangeTime(path);
  auto root = platform::RegKey::Create(HKEY_CURRENT_USER, foundation::kSettingsRoot);
  const bool told = root && !changed.empty() && root->ReadString(kToldDefragValue) == changed;
  // The file is the user's and the installer's too: only the flag changes, its comments and layout stay.
  if (platform::WriteWholeFile(path, SetValueInBytes(bytes, L"Compacta", L"Success", L"0"))) {
    if (root) Ignore(root->DeleteValue(kToldDefragValue));
    return success && !told;
  }
  if (!success || told) return false;
  if (root) Ignore(root->WriteString(kToldDefragValue, changed));
  return true;
}

void RunLogon(bool setupSchedule, const LogonSystem& system) {
  if (!system.windowsDir.empty()) ::CreateDirectoryW((system.windowsDir + L"temp").c_str(), nullptr);

  std::wstring updateFile;
  if (auto root = platform::RegKey::Create(HKEY_CURRENT_USER, foundation::kSettingsRoot)) {
    updateFile = root->ReadString(L"UpdateFile").value_or(L"");
  }
  if (!updateFile.empty()) system.start(system.programFolder + L"Freshet.exe", L"/initstart");

  bool autoLoad = false, eraseTracks = false;
  const std::wstring settings = std::wstring(foundation::kSettingsRoot) + L"\\Settings";
  if (auto key = OpenExisting(settings)) {
    if (!key->ReadBool(L"AutoLoad")) Ignore(key->WriteBool(L"AutoLoad", false));
    autoLoad = key->ReadBool(L"AutoLoad").value_or(false);
  }
  if (auto key = OpenExisting(settings + L"\\PrivacyTracks"))
    eraseTracks = key->ReadBool(L"EraseTracks").value_or(false);

  if (setupSchedule) {
    Ignore(SetupSchedule(system));
  } else {
    if (eraseTracks) system.eraseTracks();
    if (autoLoad) system.start(system.programFolder + L"Integrator.exe", L"/autostart");
  }

  // Without its texts the notice could say nothing; the flag waits for a logon that can tell it.
  if (system.texts && TakeDefragNotice(system.programFolder)) {
    ui::MessageBox(nullptr, foundation::Text(text::DefragDone), foundation::Text(text::DefragCaption),
                   MB_ICONINFORMATION);
  }

  // Creates the store when it is missing, as the startup manager expects it there.
  Ignore(platform::RegKey::Create(HKEY_CURRENT_USER, engines::DelayItemsKey()));
  engines::RunDelayItems(system.delays);
}

}  // namespace initialize
