#include "engines/startup/delay_items.h"

#include <algorithm>
#include <set>

#include "engines/startup/startup_locations.h"
#include "formats/strings.h"
#include "foundation/globals.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "platform/shell.h"

namespace engines {
namespace {

std::optional<int> Number(std::wstring_view text, int64_t highest) {
  const auto number = formats::ParseInt(formats::Trim(text));
  if (!number || *number < 0 || *number > highest) return std::nullopt;
  return static_cast<int>(*number);
}

// The value that holds the item at its place: an unreadable one keeps its type and its bytes.
formats::RegValue StoredValue(const DelayItem& item) {
  const std::wstring name = std::to_wstring(item.order);
  if (!item.unreadable) return formats::RegValue::FromString(name, FormatDelayItem(item));
  formats::RegValue value = *item.unreadable;
  value.name = name;
  return value;
}

// Windows hands these to the command processor or starts them itself; anything else opens with its program.
bool IsProgramFile(std::wstring_view path) {
  const std::wstring_view extension = platform::ExtensionOf(path);
  for (const std::wstring_view program : {L".exe", L".com", L".bat", L".cmd"}) {
    if (formats::SameText(extension, program)) return true;
  }
  return false;
}

}  // namespace

std::wstring DelayItemsKey() { return std::wstring(foundation::kSettingsRoot) + L"\\startup\\DelayItems"; }

std::wstring FormatDelayItem(const DelayItem& item) {
  std::wstring name;
  for (const wchar_t c : item.name) {
    name += c;
    if (c == L'|') name += c;
  }
  return std::wstring(item.enabled ? L"1" : L"0") + L"|" + std::to_wstring(item.kind) + L"|" +
         std::to_wstring(item.delay) + L"|" + name + L"|" + item.command;
}

std::optional<DelayItem> ParseDelayItem(std::wstring_view valueName, std::wstring_view data) {
  DelayItem item;
  const auto order = Number(valueName, INT32_MAX);
  if (!order) return std::nullopt;
  item.order = *order;
  std::wstring_view fields[3];
  for (std::wstring_view& field : fields) {
    const size_t bar = data.find(L'|');
    if (bar == std::wstring_view::npos) return std::nullopt;
    field = data.substr(0, bar);
    data.remove_prefix(bar + 1);
  }
  item.enabled = fields[0] == L"1";
  const auto kind = Number(fields[1], INT32_MAX);
  const auto delay = Number(fields[2], kLongestDelay);
  if (!kind || !delay) return std::nullopt;
  item.kind = *kind;
  item.delay = *delay;
  // The name ends at the first "|" that is not doubled; everything after it is the command.
  size_t at = 0;
  for (; at < data.size(); ++at) {
    if (data[at] != L'|') {
      item.name += data[at];
    } else if (at + 1 < data.size() && data[at + 1] == L'|') {
      item.name += L'|';
      ++at;
    } else {
      break;
    }
  }
  if (at < data.size()) item.command = std::wstring(data.substr(at + 1));
  return item;
}

Result<std::vector<DelayItem>> ReadDelayItems() {
  std::vector<DelayItem> items;
  const auto key = platform::RegKey::Open(HKEY_CURRENT_USER, DelayItemsKey());
  if (!key) {
    if (key.Error().NotFound()) return items;
    return key.Error();
  }
  const auto values = key->Values();
  if (!values) return values.Error();
  for (const formats::RegValue& value : *values) {
    const auto data = value.AsString();
    auto item = data ? ParseDelayItem(value.name, *data) : std::nullopt;
    if (!item) {
      // Shown for what it holds and kept, so that a save never drops what the user cannot see.
      DelayItem kept{.order = Number(value.name, INT32_MAX).value_or(INT32_MAX),
                     .enabled = false,
                     .delay = 0,
                     .name = value.name,
                     .command = data.value_or(L""),
                     .unreadable = value};
      const formats::Strings fields = formats::Split(kept.command, L'|');
      if (fields.size() >= 5) {
        kept.name = fields[3];
        kept.command =
            kept.command.substr(fields[0].size() + fields[1].size() + fields[2].size() + fields[3].size() + 4);
      }
      items.push_back(std::move(kept));
      continue;
    }
    if (formats::Trim(item->command).empty()) continue;
    items.push_back(std::move(*item));
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const DelayItem& a, const DelayItem& b) { return a.order < b.order; });
  return items;
}

Status WriteDelayItem(const DelayItem& item) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, DelayItemsKey());
  if (!key) return key.Error();
  return key->Write(StoredValue(item));
}

Status SaveDelayItems(std::span<DelayItem> items) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, DelayItemsKey());
  if (!key) return key.Error();
  std::set<std::wstring> kept;
  for (size_t i = 0; i < items.size(); ++i) {
    items[i].order = static_cast<int>(i);
    const formats::RegValue value = StoredValue(items[i]);
    if (Status written = key->Write(value); !written) return written;
    kept.insert(value.name);
  }
  const auto names = key->ValueNames();
  if (!names) return names.Error();
  Status result;
  for (const std::wstring& name : *names) {
    if (!kept.contains(name)) result.Merge(key->DeleteValue(name));
  }
  return result;
}

Status DeleteDelayItem(int order) {
  auto key = platform::RegKey::Open(HKEY_CURRENT_USER, DelayItemsKey(), KEY_READ | KEY_WRITE);
  if (!key) return key.Error().NotFound() ? Status() : key.Error();
  const Status deleted = key->DeleteValue(std::to_wstring(order));
  return deleted.NotFound() ? Status() : deleted;
}

DelayRunner DelayRunner::System() {
  return {.wait = [](int milliseconds) { ::Sleep(static_cast<DWORD>(milliseconds)); },
          .start = [](std::wstring_view command) { Ignore(StartDelayedCommand(command)); }};
}

size_t RunDelayItems(const DelayRunner& runner) {
  const auto items = ReadDelayItems();
  if (!items) return 0;
  size_t started = 0;
  for (const DelayItem& item : *items) {
    if (!item.enabled || item.unreadable) continue;
    runner.wait(item.delay * 1000);
    runner.start(item.command);
    ++started;
  }
  return started;
}

Status StartDelayedCommand(std::wstring_view command) {
  const ProgramAndArguments split = SplitCommandLine(command);
  if (split.found && !IsProgramFile(split.program)) {
    // Some handlers of the open verb are COM objects.
    const platform::ComScope com;
    const auto opened =
        platform::ShellRun({.file = split.program,
                            .parameters = split.arguments,
                            .folder = platform::ExcludeTrailingSlash(platform::ParentFolder(split.program)),
                            .verb = L"open",
                            .handOverFirst = true});
    // The process handle, if any, goes with the result.
    return opened ? Status() : opened.Error();
  }
  // The program as the command was read, in quotes: an unquoted path with blanks would otherwise start whatever
  // program first matches a part of it ("C:\Program.exe" for "C:\Program Files\...").
  std::wstring line = split.found
                          ? L"\"" + split.program + L"\"" + (split.arguments.empty() ? L"" : L" ") + split.arguments
                          : formats::Trim(platform::ExpandEnvironment(command));
  if (line.empty()) return error::NotFound;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return platform::LastError();
  }
  const platform::Handle thread(process.hThread), started(process.hProcess);
  return {};
}

}  // namespace engines
