#include "engines/startup/delay_items.h"

#include <algorithm>
#include <set>

#include "formats/strings.h"
#include "foundation/globals.h"
#include "platform/handle.h"
#include "platform/registry.h"

namespace engines {
namespace {

// Longer pauses than this would overflow the wait; no one delays a program by weeks.
constexpr int64_t kLongestDelay = 24 * 60 * 60 * 7;

std::optional<int> Number(std::wstring_view text, int64_t highest) {
  const auto number = formats::ParseInt(formats::Trim(text));
  if (!number || *number < 0 || *number > highest) return std::nullopt;
  return static_cast<int>(*number);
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
    if (!data) continue;
    auto item = ParseDelayItem(value.name, *data);
    if (!item || formats::Trim(item->command).empty()) continue;
    items.push_back(std::move(*item));
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const DelayItem& a, const DelayItem& b) { return a.order < b.order; });
  return items;
}

Status WriteDelayItem(const DelayItem& item) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, DelayItemsKey());
  if (!key) return key.Error();
  return key->WriteString(std::to_wstring(item.order), FormatDelayItem(item));
}

Status SaveDelayItems(std::span<DelayItem> items) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, DelayItemsKey());
  if (!key) return key.Error();
  std::set<std::wstring> kept;
  for (size_t i = 0; i < items.size(); ++i) {
    items[i].order = static_cast<int>(i);
    const std::wstring name = std::to_wstring(i);
    if (Status written = key->WriteString(name, FormatDelayItem(items[i])); !written) return written;
    kept.insert(name);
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
          .start =
              [](std::wstring_view command) {
                std::wstring line(command);
                STARTUPINFOW startup{};
                startup.cb = sizeof startup;
                startup.dwFlags = STARTF_USESHOWWINDOW;
                startup.wShowWindow = SW_SHOWNORMAL;
                PROCESS_INFORMATION process{};
                if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                     &process)) {
                  const platform::Handle thread(process.hThread), started(process.hProcess);
                }
              }};
}

size_t RunDelayItems(const DelayRunner& runner) {
  const auto items = ReadDelayItems();
  if (!items) return 0;
  size_t started = 0;
  for (const DelayItem& item : *items) {
    if (!item.enabled) continue;
    runner.wait(item.delay * 1000);
    runner.start(item.command);
    ++started;
  }
  return started;
}

}  // namespace engines
