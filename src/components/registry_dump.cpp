#include "components/registry_dump.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <optional>

#include "formats/registry_text.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "ui/message_box.h"

namespace components {
namespace {

using formats::Strings;
using platform::RegKey;

constexpr std::array<std::wstring_view, 7> kRootTexts = {L"HKEY_CLASSES_ROOT",
                                                         L"HKEY_CURRENT_USER",
                                                         L"HKEY_LOCAL_MACHINE",
                                                         L"HKEY_USERS",
                                                         L"HKEY_CURRENT_CONFIG",
                                                         L"HKEY_DYN_DATA",
                                                         L""};

// Dumps can be large: a whole class registration runs to tens of megabytes.
constexpr size_t kLargestDump = size_t{256} << 20;

// The text in the ANSI code page, when it comes back unchanged from there.
std::optional<std::string> InAnsiCodePage(std::wstring_view text) {
  if (text.empty()) return std::string();
  if (text.size() > INT32_MAX / 4) return std::nullopt;
  const int size = static_cast<int>(text.size());
  const int length = ::WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::nullopt;
  std::string ansi(length, '\0');
  ::WideCharToMultiByte(CP_ACP, 0, text.data(), size, ansi.data(), length, nullptr, nullptr);
  std::wstring back(::MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, back.data(), static_cast<int>(back.size()));
  if (back != text) return std::nullopt;
  return ansi;
}

// Appends the paths of the keys below `key`: its children together first, then, when `deep`, each child's own
// subtree in turn.
Status ListSubKeys(HKEY root, const std::wstring& key, bool deep, Strings& paths) {
  auto opened = RegKey::Open(root, key);
  if (!opened) return opened.Error();
  auto names = opened->SubKeyNames();
  if (!names) return names.Error();
  const size_t first = paths.size();
  for (const std::wstring& name : *names) paths.push_back(key + L"\\" + name);
  if (!deep) return {};
  const size_t last = paths.size();
  for (size_t i = first; i < last; ++i) {
    // Copied, as the list grows under it.
    const std::wstring child = paths[i];
    if (Status listed = ListSubKeys(root, child, true, paths); !listed) return listed;
  }
  return {};
}

// A key line as the import opens it. A root name alone opens that root.
Result<RegKey> OpenForImport(const formats::RegKeyName& name) {
  const bool knownRoot = std::ranges::find(kRootTexts, name.root) != kRootTexts.end() && !name.root.empty();
  if (name.path.empty() && !knownRoot) return RegKey::Create(HKEY_CURRENT_USER, name.root);
  return RegKey::Create(platform::NameToRootKey(name.root), name.path);
}

std::wstring_view WithoutLeadingBlanks(std::wstring_view line) {
  return line.substr(std::min(line.find_first_not_of(L" \t"), line.size()));
}

std::wstring ProgramTitle() {
  const std::wstring name = platform::FileNameOf(platform::ProgramFile());
  return name.substr(0, name.size() - platform::ExtensionOf(name).size());
}

// Only a 32-bit number counts, as a value of another type is not one.
std::optional<uint32_t> ReadNumber(HKEY root, std::wstring_view key, std::wstring_view name) {
  const auto opened = RegKey::Open(root, key);
  if (!opened) return std::nullopt;
  const auto value = opened->Read(name);
  return value ? value->AsInt() : std::nullopt;
}

void ServeMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

// The keys of a dump in their order, each with the lines that follow it up to the next key or empty line. A key that
// occurs twice keeps its first block.
struct KeyBlocks {
  Strings keys;
  std::map<std::wstring, Strings> blocks;
};

}  // namespace

std::wstring_view RootKeyText(TRootKeys root) {
  return static_cast<size_t>(root) < kRootTexts.size() ? kRootTexts[root] : L"";
}

Status SaveRegistryDump(std::wstring_view fileName, const formats::Strings& lines) {
  const std::wstring text = formats::JoinLines(lines);
  if (const auto ansi = InAnsiCodePage(text)) return platform::WriteWholeFile(fileName, formats::AsBytes(*ansi));
  formats::Bytes bytes = {0xFF, 0xFE};
  const formats::Bytes utf16 = formats::ToUtf16(text);
  bytes.insert(bytes.end(), utf16.begin(), utf16.end());
  return platform::WriteWholeFile(fileName, bytes);
}

HKEY TIORegistry::Root() const { return platform::NameToRootKey(RootKeyText(RootKey)); }

Status TIORegistry::ExportRegistry() { return ExportKey(RootKeyText(RootKey), KeyToGet, Filename, IncludeSubKeys); }

Status TIORegistry::ExportRegistry(std::wstring_view root, std::wstring_view key) {
  return ExportKey(root, key, Filename, IncludeSubKeys);
}

Status TIORegistry::ExportRegistry(std::wstring_view root, std::wstring_view key, std::wstring_view fileName,
                                   bool includeSubKeys) {
  return ExportKey(root, key, fileName, includeSubKeys);
}

Status TIORegistry::ExportKey(std::wstring_view root, std::wstring_view key, std::wstring_view fileName,
                              bool includeSubKeys) {
  if (key.starts_with(KeyLevelDelim)) key.remove_prefix(1);
  const HKEY handle = platform::NameToRootKey(root);
  const std::wstring rootName = platform::RootKeyToName(handle);
  const std::wstring top(key);
  Strings paths = {top};
  // The children of the key are listed also when its subtree is not.
  if (Status listed = ListSubKeys(handle, top, includeSubKeys, paths); !listed) return listed;
  Strings lines;
  if (ExportDestination == eiFile) lines.emplace_back(formats::kRegHeader);
  for (const std::wstring& path : paths) {
    const auto opened = RegKey::Open(handle, path);
    if (!opened) return opened.Error();
    const auto values = opened->Values();
    if (!values) return values.Error();
    lines.emplace_back();
    lines.push_back(formats::FormatKeyLine(rootName, path));
    for (const formats::RegValue& value : *values) lines.push_back(formats::FormatValueLine(value));
  }
  return Deliver(std::move(lines), fileName);
}

Status TIORegistry::ExportRegistry(std::wstring_view root, std::wstring_view key, std::wstring_view valueName,
                                   std::wstring_view fileName, bool) {
  const HKEY handle = platform::NameToRootKey(root);
  const auto opened = RegKey::Open(handle, key);
  if (!opened) return opened.Error();
  // A value that is not there would come back as an empty string.
  const auto value = opened->Read(valueName);
  if (!value) return value.Error();
  Strings lines;
  if (ExportDestination == eiFile) lines.emplace_back(formats::kRegHeader);
  lines.emplace_back();
  lines.push_back(formats::FormatKeyLine(platform::RootKeyToName(handle), key));
  lines.push_back(formats::FormatValueLine(*value));
  return Deliver(std::move(lines), fileName);
}

Status TIORegistry::Deliver(formats::Strings lines, std::wstring_view fileName) {
  if (fileName.empty() || ExportDestination == eiProperty) {
    RegistryData.insert(RegistryData.end(), std::make_move_iterator(lines.begin()),
                        std::make_move_iterator(lines.end()));
    return {};
  }
  return SaveRegistryDump(fileName, lines);
}

Status TIORegistry::ImportRegistry() { return ImportRegistry(Filename); }

Status TIORegistry::ImportRegistry(std::wstring_view fileName, bool) {
  FailedLines.clear();
  Strings fromFile;
  if (ImportSource == eiFile) {
    auto text = platform::ReadTextFile(fileName, kLargestDump);
    if (!text) {
      if (text.Error().NotFound()) {
        ui::MessageBox(nullptr, L"File \"" + std::wstring(fileName) + L"\" not found.", ProgramTitle(), MB_OK);
      }
      return text.Error();
    }
    fromFile = formats::SplitLines(*text);
  }
  const Strings& lines = ImportSource == eiFile ? fromFile : RegistryData;

  std::optional<RegKey> key;
  // Why the lines of the current key cannot be written; before the first key line there is no key to write to.
  Status noKey = error::InvalidData;
  Status outcome;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::wstring& line = lines[i];
    const auto fail = [&](Status reason) {
      FailedLines.push_back({i + 1, line, reason});
      outcome.Merge(reason);
    };
    const std::wstring_view start = WithoutLeadingBlanks(line);
    if (start.empty() || start == RegHeader) continue;
    const formats::TRegLineKind kind = formats::ClassifyRegLine(line);
    if (kind == formats::rlkKEY) {
      key.reset();
      auto name = formats::ParseKeyLine(line);
      auto opened = name ? OpenForImport(*name) : Result<RegKey>(name.Error());
      if (opened) {
        key = std::move(*opened);
      } else {
        noKey = opened.Error();
        fail(noKey);
      }
    } else if (kind == formats::rlkDATA) {
      const auto value = formats::ParseValueLine(line);
      // A line that holds nothing to write, such as "hex:" without bytes, is skipped.
      if (!value && value.Error() == error::NotFound) continue;
      if (!value) {
        fail(value.Error());
      } else if (!key) {
        fail(noKey);
      } else if (Status written = key->Write(*value); !written) {
        fail(written);
      }
    }
  }
  return outcome;
}

int32_t TIORegistry::GetRegistryValue(std::wstring_view key, std::wstring_view name, int32_t fallback) const {
  const auto number = ReadNumber(Root(), key, name);
  return number ? static_cast<int32_t>(*number) : fallback;
}

bool TIORegistry::GetRegistryValue(std::wstring_view key, std::wstring_view name, bool fallback) const {
  const auto number = ReadNumber(Root(), key, name);
  return number ? *number != 0 : fallback;
}

std::wstring TIORegistry::GetRegistryValue(std::wstring_view key, std::wstring_view name,
                                           const std::wstring& fallback) const {
  const auto opened = RegKey::Open(Root(), key);
  if (!opened) return fallback;
  return opened->ReadString(name).value_or(fallback);
}

Status TIORegistry::SetRegistryValue(std::wstring_view key, std::wstring_view name, int32_t value) const {
  auto opened = RegKey::Create(Root(), key);
  if (!opened) return opened.Error();
  return opened->WriteInt(name, static_cast<uint32_t>(value));
}

Status TIORegistry::SetRegistryValue(std::wstring_view key, std::wstring_view name, bool value) const {
  return SetRegistryValue(key, name, int32_t{value ? 1 : 0});
}

Status TIORegistry::SetRegistryValue(std::wstring_view key, std::wstring_view name, const std::wstring& value) const {
  auto opened = RegKey::Create(Root(), key);
  if (!opened) return opened.Error();
  return opened->WriteString(name, value);
}

void TIORegistry::Progress(uint32_t progress, uint32_t level, uint32_t maxprogress) {
  if (OnProgressChange) OnProgressChange(*this, progress, level, maxprogress, 7);
}

void TIORegistry::CompareRegFiles(const formats::Strings& first, const formats::Strings& second) {
  const auto readBlocks = [this](const Strings& lines, uint32_t level) {
    KeyBlocks dump;
    Strings* block = nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::wstring& line = lines[i];
      if (formats::ClassifyRegLine(line) == formats::rlkKEY) {
        const auto [place, added] = dump.blocks.try_emplace(line);
        if (added) dump.keys.push_back(line);
        block = added ? &place->second : nullptr;
      } else if (WithoutLeadingBlanks(line).empty()) {
        block = nullptr;
      } else if (block) {
        block->push_back(line);
      }
      Progress(static_cast<uint32_t>(i + 1), level, static_cast<uint32_t>(lines.size()));
      ServeMessages();
    }
    return dump;
  };
  const KeyBlocks newer = readBlocks(first, 1), older = readBlocks(second, 2);

  Strings onlyNewer, common, onlyOlder;
  for (size_t i = 0; i < newer.keys.size(); ++i) {
    (older.blocks.contains(newer.keys[i]) ? common : onlyNewer).push_back(newer.keys[i]);
    Progress(static_cast<uint32_t>(i + 1), 3, static_cast<uint32_t>(newer.keys.size()));
  }
  for (const std::wstring& key : older.keys) {
    if (!newer.blocks.contains(key)) onlyOlder.push_back(key);
  }

  const auto withBlocks = [this](const Strings& keys, const KeyBlocks& dump, uint32_t level) {
    Strings lines = {RegHeader};
    for (size_t i = 0; i < keys.size(); ++i) {
      lines.push_back(keys[i]);
      const Strings& block = dump.blocks.at(keys[i]);
      lines.insert(lines.end(), block.begin(), block.end());
      Progress(static_cast<uint32_t>(i + 1), level, static_cast<uint32_t>(keys.size()));
    }
    return lines;
  };
  Strings added = withBlocks(onlyNewer, newer, 4), deleted = withBlocks(onlyOlder, older, 5);

  Strings changed = {RegHeader};
  for (size_t i = 0; i < common.size(); ++i) {
    const Strings &now = newer.blocks.at(common[i]), &before = older.blocks.at(common[i]);
    Strings lines;
    for (const std::wstring& line : before) {
      if (std::ranges::find(now, line) == now.end()) lines.push_back(RemovedPrefix + line);
    }
    for (const std::wstring& line : now) {
      if (std::ranges::find(before, line) == before.end()) lines.push_back(AddedPrefix + line);
    }
    if (!lines.empty()) {
      changed.push_back(common[i]);
      changed.insert(changed.end(), lines.begin(), lines.end());
    }
    Progress(static_cast<uint32_t>(i + 1), 6, static_cast<uint32_t>(common.size()));
  }

  NewKeyList = std::move(added);
  Progress(1, 7, 4);
  DeletedKeyList = std::move(deleted);
  Progress(2, 7, 4);
  ExistingKeyList = std::move(changed);
  Progress(3, 7, 4);
  ServeMessages();
  Progress(4, 7, 4);
  if (OnProgressChange) OnProgressChange(*this, 0, 0, 0, 0);
}

}  // namespace components
