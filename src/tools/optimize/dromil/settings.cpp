#include "settings.h"

#include "foundation/data_files.h"
#include "foundation/globals.h"
#include "platform/registry.h"

namespace dromil {
namespace {

std::wstring Key(std::wstring_view below = {}) {
  std::wstring key = std::wstring(foundation::kSettingsRoot) + L"\\TasksManager";
  if (!below.empty()) key += L"\\" + std::wstring(below);
  return key;
}

}  // namespace

ColumnSet DefaultColumns() { return {true, true, false, false, false, true, true, true, false, false}; }

std::wstring ColumnText(const ColumnSet& columns) {
  std::wstring text;
  for (int i = 0; i < kColumnCount; ++i) {
    if (!columns[i]) continue;
    text += static_cast<wchar_t>(L'0' + i);
    if (i < 8) text += L',';
  }
  return text;
}

ColumnSet ColumnsOf(std::wstring_view text) {
  if (text.empty()) return DefaultColumns();
  ColumnSet columns{};
  for (int i = 0; i < kColumnCount; ++i) columns[i] = text.find(static_cast<wchar_t>(L'0' + i)) != text.npos;
  return columns;
}

DromilSettings LoadSettings() {
  DromilSettings settings;
  settings.columns = DefaultColumns();
  if (const auto key = platform::RegKey::Open(HKEY_CURRENT_USER, Key(L"Column"))) {
    settings.columns = ColumnsOf(key->ReadString(L"").value_or(L""));
  }
  if (const auto key = platform::RegKey::Open(HKEY_CURRENT_USER, Key())) {
    settings.alwaysOnTop = key->ReadBool(L"Alwaysontop").value_or(false);
  }
  if (const auto key = platform::RegKey::Open(HKEY_CURRENT_USER, Key(L"Blocked"))) {
    if (auto names = key->ValueNames()) {
      // Every value names one program; a blank name (the key's default value) names none.
      std::erase_if(*names, [](const std::wstring& name) { return name.empty(); });
      settings.blocked = BlockList(std::move(*names));
    }
  }
  return settings;
}

Status SaveSettings(const DromilSettings& settings) {
  Status result;
  if (auto key = platform::RegKey::Create(HKEY_CURRENT_USER, Key(L"Column"))) {
    result.Merge(key->WriteString(L"", ColumnText(settings.columns)));
  } else {
    result.Merge(key.Error());
  }
  if (auto key = platform::RegKey::Create(HKEY_CURRENT_USER, Key())) {
    result.Merge(key->WriteBool(L"Alwaysontop", settings.alwaysOnTop));
  } else {
    result.Merge(key.Error());
  }
  // The new list is written beside the old values, and only then are the names no longer listed removed, so that
  // a failure never loses a name.
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, Key(L"Blocked"));
  if (!key) {
    result.Merge(key.Error());
    return result;
  }
  for (const std::wstring& name : settings.blocked.Names()) result.Merge(key->WriteString(name, L"1"));
  if (result) {
    if (const auto names = key->ValueNames()) {
      for (const std::wstring& name : *names) {
        if (!name.empty() && !settings.blocked.Contains(name)) result.Merge(key->DeleteValue(name));
      }
    }
  }
  return result;
}

std::wstring StoredOpinion(std::wstring_view programPath) {
  const auto key = platform::RegKey::Create(HKEY_CURRENT_USER, Key(L"comment"));
  if (!key) return {};
  return formats::Trim(key->ReadString(programPath).value_or(L""));
}

Status StoreOpinion(std::wstring_view programPath, int code, std::wstring_view comment) {
  Result<platform::RegKey> key = platform::RegKey::Create(HKEY_CURRENT_USER, Key(L"comment"));
  if (!key) return key.Error();
  return key->WriteString(programPath, std::to_wstring(code) + L"|" + std::wstring(comment));
}

dialogs::CommentStore OpinionStore(std::wstring programPath) {
  return {.read =
              [programPath] {
                const std::wstring stored = StoredOpinion(programPath);
                const size_t bar = stored.find(L'|');
                if (bar == std::wstring::npos) return dialogs::StoredComment{};
                const auto code = formats::ParseInt(formats::Trim(stored.substr(0, bar)));
                return dialogs::StoredComment{
                    code && *code >= 0 && *code < dialogs::kOpinionCount ? static_cast<int>(*code) : 0,
                    stored.substr(bar + 1)};
              },
          .write =
              [programPath](const dialogs::StoredComment& comment) {
                return StoreOpinion(programPath, comment.opinion, comment.text);
              }};
}

RatingRules LoadRatingRules(std::wstring_view programFolder) {
  const auto lines = foundation::LoadDataList(std::wstring(programFolder) + L"data\\process.dat");
  if (!lines) return {};
  formats::Strings rules;
  for (const std::wstring& line : *lines) {
    const std::wstring trimmed = formats::Trim(line);
    if (!trimmed.empty() && trimmed.front() != L';') rules.push_back(trimmed);
  }
  return RatingRules(std::move(rules));
}

int RatingOf(const RatingRules& rules, std::wstring_view programPath) {
  return RatingWithOpinion(rules.RatingOf(programPath), StoredOpinion(programPath));
}

}  // namespace dromil
