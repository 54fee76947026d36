#include "engines/startup/startup_rating.h"

#include "foundation/data_files.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace engines {

std::wstring StartupRuleKey(std::wstring_view name, std::wstring_view filePath) {
  return formats::ReplaceText(formats::Lower(std::wstring(name) + L"|" + platform::FileNameOf(filePath)), L"=", L">");
}

StartupRules::StartupRules(const formats::Strings& lines) {
  for (const std::wstring& line : lines) {
    const std::wstring trimmed = formats::Trim(line);
    if (trimmed.empty() || trimmed.starts_with(L';')) continue;
    const size_t equals = trimmed.find(L'=');
    if (equals == std::wstring::npos) continue;
    // The first rule of a key counts, as a name=value list finds it.
    rules_.emplace(formats::Lower(trimmed.substr(0, equals)), formats::Trim(trimmed.substr(equals + 1)));
  }
}

Result<StartupRules> StartupRules::Load(std::wstring_view file) {
  const auto lines = foundation::LoadDataList(file);
  if (lines) return StartupRules(*lines);
  if (lines.Error().NotFound()) return StartupRules();
  return lines.Error();
}

std::optional<int> StartupRules::Find(std::wstring_view key) const {
  const auto found = rules_.find(key);
  if (found == rules_.end()) return std::nullopt;
  const auto value = formats::ParseInt(found->second);
  return value ? static_cast<int>(*value) : 50;
}

int CommentCodeRating(int64_t code) {
  switch (code) {
    case 0: return 50;
    case 1: return 0;
    case 3: return kUnratedByUser;
    default: return 100;
  }
}

std::optional<StartupComment> ReadStartupComment(std::wstring_view name, std::wstring_view command) {
  const auto key =
      platform::RegKey::Open(HKEY_CURRENT_USER, std::wstring(foundation::kSettingsRoot) + L"\\startup\\comment");
  if (!key) return std::nullopt;
  const std::wstring value = key->ReadString(formats::Trim(name) + L"|" + formats::Trim(command)).value_or(L"");
  const size_t bar = value.find(L'|');
  if (bar == std::wstring::npos) return std::nullopt;
  const auto code = formats::ParseInt(formats::Trim(std::wstring_view(value).substr(0, bar)));
  if (!code) return std::nullopt;
  return StartupComment{CommentCodeRating(*code), value.substr(bar + 1)};
}

StartupRating RateStartupEntry(const StartupRules& rules, std::wstring_view name, std::wstring_view command,
                               std::wstring_view filePath) {
  StartupRating rating{rules.Find(StartupRuleKey(name, filePath)).value_or(kUnknownRating), {}};
  if (auto comment = ReadStartupComment(name, command)) {
    rating.rating = comment->rating;
    rating.comment = std::move(comment->text);
  }
  return rating;
}

}  // namespace engines
