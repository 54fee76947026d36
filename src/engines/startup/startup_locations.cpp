#include "engines/startup/startup_locations.h"

#include "formats/strings.h"
#include "foundation/globals.h"
#include "foundation/paths.h"
#include "foundation/shell_services.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/walk.h"

namespace engines {
namespace {

using foundation::StartupKind;

// Not constexpr: the predefined keys are casts of numbers.
const StartupLocation kLocations[] = {
    {1, HKEY_LOCAL_MACHINE, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"Registry\\All Users\\Run",
     L"Registry: Local Machine...Run", false},
    {2, HKEY_LOCAL_MACHINE, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\Run",
     L"Registry\\All Users\\Run", L"Registry: Local Machine...Policies\\Explorer\\Run", false},
    {3, HKEY_LOCAL_MACHINE, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce", L"Registry\\All Users\\RunOnce",
     L"Registry: Local Machine...RunOnce", false},
    {4, HKEY_LOCAL_MACHINE, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnceEx",
     L"Registry\\All Users\\RunOnceEx", L"Registry: Local Machine...RunOnceEx", false},
    {5, HKEY_LOCAL_MACHINE, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\RunServices",
     L"Registry\\All Users\\RunServices", L"Registry: Local Machine...RunServices", false},
    {6, HKEY_LOCAL_MACHINE, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\RunServicesOnce",
     L"Registry\\All Users\\RunServicesOnce", L"Registry: Local Machine...RunServicesOnce", false},
    {7, HKEY_USERS, L".DEFAULT\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"Registry\\Default User\\Run",
     L"Registry: Default User...Run", false},
    {8, HKEY_CURRENT_USER, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"Registry\\Current User\\Run",
     L"Registry: Current User...Run", false},
    {9, HKEY_CURRENT_USER, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\Run",
     L"Registry\\Current User\\Run", L"Registry: Current User...Policies\\Explorer\\Run", false},
    {10, HKEY_CURRENT_USER, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
     L"Registry\\Current User\\RunOnce", L"Registry: Current User...RunOnce", false},
    {11, HKEY_CURRENT_USER, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnceEx",
     L"Registry\\Current User\\RunOnceEx", L"Registry: Current User...RunOnceEx", false},
    {12, HKEY_CURRENT_USER, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\RunServices",
     L"Registry\\Current User\\RunServices", L"Registry: Current User...RunServices", false},
    {13, HKEY_CURRENT_USER, L"\\Software\\Microsoft\\Windows\\CurrentVersion\\RunServicesOnce",
     L"Registry\\Current User\\RunServicesOnce", L"Registry: Current User...RunServicesOnce", false},
    {14, nullptr, L"", L"StartUp Folder\\All Users", L"StartUp Folder: All Users", true},
    {15, nullptr, L"", L"StartUp Folder\\Current User", L"StartUp Folder: Current User", false},
};

bool IsAbsolute(std::wstring_view path) { return path.size() >= 3 && path[1] == L':' && path[2] == L'\\'; }

std::wstring LongForm(std::wstring_view path) {
  return path.find(L'~') == std::wstring_view::npos ? std::wstring(path) : foundation::GetLongPath(path);
}

// The text as a whole, then cut back at its last blank again and again; files only once it has been cut.
std::optional<std::wstring> FindCutBack(std::wstring_view text) {
  const std::wstring whole = LongForm(text);
  if (foundation::PathExists(whole, false)) return whole;
  std::wstring cut(text);
  for (size_t blank; (blank = cut.find_last_of(L' ')) != std::wstring::npos;) {
    cut = formats::Trim(std::wstring_view(cut).substr(0, blank));
    if (cut.empty()) break;
    if (foundation::PathExists(cut, true)) return cut;
  }
  return std::nullopt;
}

std::wstring CutBefore(std::wstring_view text, wchar_t mark) {
  return formats::Trim(text.substr(0, std::min(text.find(mark), text.size())));
}

}  // namespace

std::span<const StartupLocation> StartupLocations() { return kLocations; }

std::wstring_view GetStartupKindLabel(int kind) {
  return kind >= 1 && kind <= 15 ? kLocations[kind - 1].label : kLocations[7].label;
}

std::wstring StartupLocationPath(const StartupLocation& location) {
  if (!location.IsFolder()) return std::wstring(location.key);
  const foundation::GlobalVars& vars = foundation::Globals();
  std::wstring folder = location.commonFolder ? vars.commonStartupDir : vars.startupDir;
  const std::wstring& profile = location.commonFolder ? vars.allUsersDir : vars.userProfileDir;
  if (folder.empty() && !profile.empty()) folder = profile + L"Start Menu\\Programs\\StartUp";
  return platform::ExcludeTrailingSlash(folder);
}

std::wstring DisabledTwin(std::wstring_view location) {
  return platform::ExcludeTrailingSlash(location) + L"-Disabled";
}

std::optional<std::wstring> SplitStartupCommand(std::wstring_view command) {
  const std::wstring text = formats::Trim(platform::ExpandEnvironment(command));
  if (text.empty()) return std::nullopt;
  const formats::Strings& searchPaths = foundation::Globals().searchPaths;
  if (text.front() == L'"') {
    const size_t close = text.find(L'"', 1);
    const std::wstring quoted = formats::Trim(text.substr(1, close == std::wstring::npos ? close : close - 1));
    if (quoted.empty()) return std::nullopt;
    if (IsAbsolute(quoted)) {
      const std::wstring found = LongForm(quoted);
      if (foundation::PathExists(found, false)) return found;
      return std::nullopt;
    }
    for (const std::wstring& folder : searchPaths) {
      const std::wstring candidate = platform::JoinPath(folder, quoted);
      if (foundation::PathExists(candidate, false)) return candidate;
    }
    return std::nullopt;
  }
  const std::wstring plain = CutBefore(CutBefore(text, L'"'), L'/');
  if (plain.empty()) return std::nullopt;
  if (IsAbsolute(plain)) return FindCutBack(plain);
  for (const std::wstring& folder : searchPaths) {
    if (auto found = FindCutBack(platform::JoinPath(folder, plain))) return found;
  }
  return std::nullopt;
}

ProgramAndArguments SplitCommandLine(std::wstring_view command) {
  const auto program = engines::SplitStartupCommand(command);
  if (!program) return {std::wstring(formats::Trim(command)), {}, false};
  const std::wstring text = formats::Trim(platform::ExpandEnvironment(command));
  std::wstring rest;
  if (text.starts_with(L'"')) {
    const size_t close = text.find(L'"', 1);
    if (close != std::wstring::npos) rest = text.substr(close + 1);
  } else if (formats::StartsText(text, *program)) {
    rest = text.substr(program->size());
  } else {
    // Found along the search paths: the arguments follow the program's name as the command gives it.
    const std::wstring name = platform::FileNameOf(*program);
    const size_t at = formats::FindText(text, name);
    const size_t stem = formats::FindText(text, name.substr(0, name.rfind(L'.')));
    if (at != std::wstring::npos) {
      rest = text.substr(at + name.size());
    } else if (stem != std::wstring::npos) {
      rest = text.substr(std::min(text.size(), text.find(L' ', stem)));
    }
  }
  return {*program, formats::Trim(rest), true};
}

void ReadRunValues(const platform::RegKey& key, HKEY root, std::wstring_view location, const StartupVisitor& visit) {
  const auto values = key.Values();
  if (!values) return;
  const size_t count = values->size();
  for (size_t i = 0; i < count; ++i) {
    const formats::RegValue& value = (*values)[i];
    std::wstring command = value.AsString().value_or(L"");
    // The logon program's own value names the shell's starter first; what follows it is started with Windows.
    if (formats::SameText(value.name, L"Userinit")) {
      constexpr std::wstring_view kStarter = L"userinit.exe,";
      const size_t at = formats::FindText(command, kStarter);
      if (at != std::wstring::npos) command = formats::Trim(std::wstring_view(command).substr(at + kStarter.size()));
    }
    if (command.empty()) continue;
    StartupEntry entry{.name = value.name, .command = command, .root = root, .location = std::wstring(location)};
    // Each entry stands on its own: one whose program is not found has no program path.
    entry.filePath = SplitStartupCommand(command).value_or(L"");
    entry.iconIndex =
        entry.filePath.empty() ? platform::TypeIconIndex(L"1.exe") : platform::FileIconIndex(entry.filePath);
    visit(std::move(entry), static_cast<double>(i + 1) / static_cast<double>(count));
  }
}

Status ReadStartupFolder(std::wstring_view folder, std::wstring_view location, const StartupVisitor& visit) {
  const Status walked = platform::Walk(folder, {.recurse = false}, [&](const platform::WalkEntry& found) {
    if (found.IsFolder() || formats::SameText(found.name, L"desktop.ini")) return platform::WalkStep::kContinue;
    StartupEntry entry{
        .kind = StartupKind::kFolder, .location = std::wstring(location), .fileName = std::wstring(found.name)};
    if (formats::SameText(platform::ExtensionOf(found.name), L".lnk")) {
      const auto link = foundation::GetShellLinkInfo(found.path);
      const std::wstring target = link ? link->target : std::wstring();
      entry.name = found.name.substr(0, found.name.size() - 4);
      entry.command = target + L" " + (link ? formats::Trim(link->arguments) : std::wstring());
      entry.filePath = target;
      entry.iconIndex = !target.empty() && foundation::PathExists(target, true) ? platform::FileIconIndex(target)
                                                                                : platform::TypeIconIndex(found.name);
    } else {
      entry.name = found.name;
      entry.command = std::wstring(found.path);
      entry.filePath = entry.command;
      entry.iconIndex = platform::FileIconIndex(entry.command);
    }
    visit(std::move(entry), std::nullopt);
    return platform::WalkStep::kContinue;
  });
  return walked.NotFound() ? Status() : walked;
}

}  // namespace engines
